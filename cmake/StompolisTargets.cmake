# Shared settings for every target of the project, and the content pipeline's hooks.

add_library(stompolis_options INTERFACE)
target_compile_options(stompolis_options INTERFACE -Wall -Wextra -Wpedantic)
if(STOMPOLIS_WERROR)
  target_compile_options(stompolis_options INTERFACE -Werror)
endif()
if(STOMPOLIS_SANITIZE)
  # float-cast-overflow: a number out of an integer's range (a file's value, say) converted
  # to it is undefined too, and GCC leaves that check out of "undefined".
  target_compile_options(stompolis_options INTERFACE -fsanitize=address,undefined,float-cast-overflow
                                                     -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(stompolis_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
if(STOMPOLIS_FUZZ)
  # Coverage for libFuzzer in every library; only the fuzzers link libFuzzer itself.
  target_compile_options(stompolis_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                     -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(stompolis_options INTERFACE -fsanitize=address,undefined)
endif()

# stompolis_add_library(<name> SOURCES <files…> [PUBLIC_DEPS <targets…>] [PRIVATE_DEPS <targets…>])
# A static library of one engine module or game subsystem; includes are rooted at ROOT
# (the project root by default, so that an include names its layer: "engine/scene/Node.h").
function(stompolis_add_library name)
  cmake_parse_arguments(ARG "" "ROOT" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  if(NOT ARG_ROOT)
    set(ARG_ROOT "${PROJECT_SOURCE_DIR}")
  endif()
  target_include_directories(${name} PUBLIC "${ARG_ROOT}")
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE stompolis_options ${ARG_PRIVATE_DEPS})
  # An override without `override`, or a function that hides a base class's virtual of the
  # same name, is a mistake waiting to happen in a class hierarchy this deep.
  target_compile_options(${name} PRIVATE -Wsuggest-override -Woverloaded-virtual)
  if(STOMPOLIS_SANITIZE OR STOMPOLIS_FUZZ)
    # The sanitizer flags must reach everything linked with the library.
    target_link_libraries(${name} INTERFACE stompolis_options)
  endif()
endfunction()

# stompolis_add_test(<name> SOURCES <files…> DEPS <targets…> [LABELS <labels…>])
# One GoogleTest executable per module, registered with CTest.
function(stompolis_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE stompolis_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  set(environment "")
  if("render" IN_LIST ARG_LABELS)
    # Tests on a real GL context keep every AddressSanitizer check but the leak check: the
    # leak checker crashes reading the dynamic thread-local storage of Mesa's software
    # driver. The same code is leak-checked by the null-device tests.
    set(environment ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
    PROPERTIES LABELS "${ARG_LABELS}" ${environment}
    DISCOVERY_TIMEOUT 60)
  # The whole binary in one process as well, in its written order and shuffled twice (a fixed
  # seed, and one from the commit): each case must leave nothing behind that another trips
  # over. Labelled `whole`; started first, as each runs as long as all its cases together.
  foreach(order default fixed commit)
    add_test(NAME ${name}.whole.${order}
      COMMAND ${CMAKE_COMMAND} -DTEST=$<TARGET_FILE:${name}> -DORDER=${order} "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
              -P "${PROJECT_SOURCE_DIR}/cmake/RunWholeTest.cmake"
      WORKING_DIRECTORY "${CMAKE_BINARY_DIR}")
    set_tests_properties(${name}.whole.${order} PROPERTIES LABELS "whole;${ARG_LABELS}" COST 1000 ${environment})
  endforeach()
  add_dependencies(${name} content)
  if(TARGET game_tests AND CMAKE_CURRENT_SOURCE_DIR MATCHES "/tests/game/")
    add_dependencies(game_tests ${name})
  endif()
endfunction()

# Content producers (bakers, copies) register their targets here; `content` builds them all.
add_custom_target(content)
function(stompolis_add_content_target target)
  set_property(GLOBAL APPEND PROPERTY STOMPOLIS_CONTENT_TARGETS ${target})
endfunction()

# Once every producer has run, the folder's index is written (the game checks the folder
# against it at start-up).
function(stompolis_finish_content)
  get_property(targets GLOBAL PROPERTY STOMPOLIS_CONTENT_TARGETS)
  add_custom_target(content_index
    COMMAND contentindex ${STOMPOLIS_CONTENT_DIR} content.index
    DEPENDS contentindex
    COMMENT "Indexing the content folder"
    VERBATIM)
  if(targets)
    add_dependencies(content_index ${targets})
  endif()
  add_dependencies(content content_index)
endfunction()
