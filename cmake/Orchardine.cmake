# Build helpers shared by every module.

set(ORCHARDINE_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

if(ORCHARDINE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ORCHARDINE_FUZZ)
  # Coverage for libFuzzer on everything; clang 14 cannot compile coroutines with its function
  # check under coverage ("cannot represent a difference across sections"), so that one is off.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer -O1)
  add_link_options(-fsanitize=address,undefined)
endif()

function(orchardine_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(ORCHARDINE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Adds every direct or nested folder under `root` that holds a CMakeLists.txt.
function(orchardine_add_subdirectories root)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${ORCHARDINE_ROOT}/${root}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(list_file ${lists})
    get_filename_component(dir ${list_file} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()

# orchardine_library(NAME DEPENDS ... [EXCLUDE file.cpp ...]): a static library of the folder's .cpp
# files, less those excluded (a source that belongs to another platform's build).
function(orchardine_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE_DEPENDS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${ORCHARDINE_ROOT}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
    orchardine_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${ORCHARDINE_ROOT}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# orchardine_test(NAME DEPENDS ...): one test executable of the folder's .cpp files, run by CTest.
function(orchardine_test name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A test folder whose first files are still being written must not break everyone's configure.
    message(STATUS "${name}: no test sources yet, skipped")
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} test_support GTest::gmock GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ORCHARDINE_SOURCE_DIR="${ORCHARDINE_ROOT}"
                                              ORCHARDINE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  orchardine_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "ORCHARDINE_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()

# orchardine_benchmark(NAME SOURCES ... DEPENDS ...)
function(orchardine_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE ORCHARDINE_SOURCE_DIR="${ORCHARDINE_ROOT}")
  orchardine_warnings(${name})
endfunction()
