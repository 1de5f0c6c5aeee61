# Runs one GoogleTest executable whole, every case in one process, the way `make test` runs
# each binary besides its one-process-per-case runs: a case that leans on what an earlier one
# left behind, or trips over it, fails here.
#
#   cmake -DTEST=<executable> -DORDER=<default|fixed|commit> [-DSOURCE_DIR=<repository>] -P RunWholeTest.cmake
#
# ORDER default: the cases in their written order. fixed: shuffled with a seed that never
# changes. commit: shuffled with a seed taken from the commit checked out in SOURCE_DIR (a
# fixed one outside git), so every commit tries another order and the same commit always
# tries the same one. The seed is printed with the command that repeats the run.

set(kFixedSeed 1)
set(kSeedOutsideGit 4099)

if(NOT TEST)
  message(FATAL_ERROR "RunWholeTest: TEST names no executable")
endif()

set(arguments "")
if(ORDER STREQUAL "default")
  set(seed "")
elseif(ORDER STREQUAL "fixed")
  set(seed ${kFixedSeed})
elseif(ORDER STREQUAL "commit")
  set(seed ${kSeedOutsideGit})
  find_package(Git QUIET)
  if(GIT_FOUND AND SOURCE_DIR)
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse HEAD
                    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE gitResult ERROR_QUIET)
    if(gitResult EQUAL 0 AND commit MATCHES "^[0-9a-f]+$")
      # GoogleTest takes seeds from 1 to 99999.
      string(SUBSTRING "${commit}" 0 8 head)
      math(EXPR seed "0x${head} % 99999 + 1")
    endif()
  endif()
else()
  message(FATAL_ERROR "RunWholeTest: ORDER is default, fixed or commit, not '${ORDER}'")
endif()

if(seed)
  list(APPEND arguments --gtest_shuffle --gtest_random_seed=${seed})
  message(STATUS "shuffled with seed ${seed}; repeat with: ${TEST} --gtest_shuffle --gtest_random_seed=${seed}")
else()
  message(STATUS "in the written order: ${TEST}")
endif()

execute_process(COMMAND "${TEST}" ${arguments} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  if(seed)
    message(FATAL_ERROR "the whole run failed (${result}), shuffled with seed ${seed}; repeat with: "
                        "${TEST} --gtest_shuffle --gtest_random_seed=${seed}")
  endif()
  message(FATAL_ERROR "the whole run failed (${result}) in the written order: ${TEST}")
endif()
