# vextor_platform_piece(NAME DEPS...): one shared library per piece of the platform stand-in, with
# its public headers in include/. Shared, so that the host, the tweak and the tests see one runtime.
function(vextor_platform_piece name)
  cmake_parse_arguments(P "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  if(NOT sources)  # a piece of headers only
    add_library(vextor-${name} INTERFACE)
    add_library(vextor::${name} ALIAS vextor-${name})
    target_include_directories(vextor-${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_link_libraries(vextor-${name} INTERFACE ${P_DEPS})
    return()
  endif()
  add_library(vextor-${name} SHARED ${sources})
  add_library(vextor::${name} ALIAS vextor-${name})
  target_include_directories(vextor-${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(vextor-${name} PUBLIC ${P_DEPS} PRIVATE ${P_PRIVATE_DEPS})
endfunction()

# vextor_test(NAME SOURCES... LIBS ...): one GoogleTest binary per area; each case runs in its own
# process under ctest, since hooks and the device are process-wide.
function(vextor_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
include(GoogleTest)
