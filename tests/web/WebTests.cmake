# The browser tests (tests/web/run.sh) against the web build that ./test makes before ctest.
add_test(NAME BrowserTests COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/web/run.sh ${CMAKE_SOURCE_DIR}/build-web/site)
set_tests_properties(BrowserTests PROPERTIES TIMEOUT 900 SKIP_RETURN_CODE 77)
