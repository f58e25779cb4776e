# plinkoroll_library(<name> DEPS <targets...>)
#
# Builds the library of one folder from every .cpp under it (tests excluded) and, when tests are on,
# one test executable <name>_tests from every *_test.cpp beside the code. New files are picked up on
# the next build without editing any list.
function(plinkoroll_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB_RECURSE _all CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  set(_src "")
  set(_tests "")
  foreach(f ${_all})
    # Matched on the path inside the project, so a checkout under a folder named "render" works.
    file(RELATIVE_PATH _rel "${CMAKE_SOURCE_DIR}" "${f}")
    if(_rel MATCHES "(^|/)render/")
      # engine/render is its own library (it links the window and GL), tests included.
      continue()
    elseif(_rel MATCHES "_test\\.cpp$")
      list(APPEND _tests ${f})
    else()
      list(APPEND _src ${f})
    endif()
  endforeach()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  target_compile_definitions(${name} PUBLIC PLINKOROLL_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
  if(PLINKOROLL_TESTS AND _tests)
    add_executable(${name}_tests ${_tests})
    target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_options(${name}_tests PRIVATE -Wall -Wextra)
    # GoogleTest's headers cost about 2 s per file; compile them once per test program.
    target_precompile_headers(${name}_tests PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
    gtest_discover_tests(${name}_tests
      WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
      PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy"
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
