# The browser tests (tests/web/run.sh) against the web build that ./test makes before ctest.
# WELDRUN_NATIVE: the desktop game, which one test plays the same script on.
add_test(NAME BrowserTests COMMAND ${CMAKE_COMMAND} -E env WELDRUN_NATIVE=$<TARGET_FILE:weldrun>
         ${CMAKE_CURRENT_SOURCE_DIR}/web/run.sh ${CMAKE_SOURCE_DIR}/build-web/site)
set_tests_properties(BrowserTests PROPERTIES TIMEOUT 900 SKIP_RETURN_CODE 77)
