# One helper per kind of target, so that each folder's CMakeLists.txt is a short table.
#
# luma_library(<name> SOURCES ... [INCLUDE <dir>...] [DEPS ...] [PRIVATE_DEPS ...] [AUTOMOC])
#   A static library named after its folder. INCLUDE dirs (default: <folder>/include) are public.
# luma_test(<name> SOURCES ... [DEPS ...] [QT_MAIN] [LABELS ...] [TIMEOUT s])
#   One GoogleTest executable, registered with ctest as one ctest entry per executable.
#   QT_MAIN links the shared main that creates a QGuiApplication (offscreen) before the tests run.
# luma_executable(<name> SOURCES ... [DEPS ...])

function(luma_library name)
  cmake_parse_arguments(ARG "AUTOMOC" "" "SOURCES;INCLUDE;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  if(NOT ARG_INCLUDE)
    set(ARG_INCLUDE ${CMAKE_CURRENT_SOURCE_DIR}/include)
  endif()
  target_include_directories(${name} PUBLIC ${ARG_INCLUDE})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  if(ARG_AUTOMOC)
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  endif()
endfunction()

function(luma_test name)
  cmake_parse_arguments(ARG "QT_MAIN;AUTOMOC" "TIMEOUT" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_QT_MAIN)
    target_link_libraries(${name} PRIVATE testsupport_qtmain)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} testsupport GTest::gtest GTest::gmock)
  if(ARG_AUTOMOC)
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${ARG_TIMEOUT}
    LABELS "${ARG_LABELS}"
    # No test reaches the sound server of the user or of the system: tests that need one start
    # their own (testsupport::PrivateSoundServer), everything else finds none.
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LUMA_SOURCE_DIR=${CMAKE_SOURCE_DIR};LUMA_BINARY_DIR=${CMAKE_BINARY_DIR};PULSE_SERVER=unix:${CMAKE_BINARY_DIR}/no-sound-server")
endfunction()

function(luma_executable name)
  cmake_parse_arguments(ARG "AUTOMOC" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  if(ARG_AUTOMOC)
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  endif()
endfunction()

# luma_bench(<name> SOURCES ... [DEPS ...]): a benchmark program under bench/, built but not run by ctest.
function(luma_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()
