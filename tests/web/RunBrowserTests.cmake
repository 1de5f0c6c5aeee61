# Runs the browser tests when there is a page to test and the means to drive a browser.
if(NOT EXISTS "${PAGE}/index.html")
  message("no web build at ${PAGE} (make web builds it): the browser tests are skipped")
  return()
endif()
if(NOT NODE OR NOT EXISTS "${FOLDER}/node_modules/puppeteer-core")
  message(FATAL_ERROR "node or puppeteer-core missing: run tests/web/install.sh")
endif()
# One at a time: each test drives a browser that takes several cores.
execute_process(COMMAND "${NODE}" --test --test-concurrency=1 .
  WORKING_DIRECTORY "${FOLDER}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the browser tests failed (${result})")
endif()
