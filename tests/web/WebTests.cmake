# The browser tests (tests/web/run.sh) against the web build that ./test makes before ctest.
# WELDRUN_NATIVE: the desktop game, which one test plays the same script on.
add_test(NAME BrowserTests COMMAND ${CMAKE_COMMAND} -E env WELDRUN_NATIVE=$<TARGET_FILE:weldrun>
         ${CMAKE_CURRENT_SOURCE_DIR}/web/run.sh ${CMAKE_SOURCE_DIR}/build-web/site)
set_tests_properties(BrowserTests PROPERTIES TIMEOUT 900 SKIP_RETURN_CODE 77)
# The browser build names no folder of the build machine, has no random id, and links again in
# another folder to the same bytes (scripts/web-reproducible.sh builds twice and compares).
add_test(NAME WebBuild.Reproducible
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/web/reproducible-check.sh ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/build-web/site)
set_tests_properties(WebBuild.Reproducible PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
