# One helper per kind of target, so that each folder's CMakeLists.txt is a short table.
#
# luma_library(<name> SOURCES ... [INCLUDE <dir>...] [DEPS ...] [PRIVATE_DEPS ...] [AUTOMOC | AUTORCC | QT_PCH])
#   A static library named after its folder. INCLUDE dirs (default: <folder>/include) are public.
#   AUTOMOC: moc and rcc run on its files; AUTORCC: rcc only (resources, no QObject classes); QT_PCH:
#   neither. Each of the three also reuses the precompiled Qt Core headers (LUMA_LIBRARY_PCH).
# luma_test(<name> SOURCES ... [DEPS ...] [QT_MAIN] [LABELS ...] [TIMEOUT s] [COST s] [WAITS]
#           [PARTS <part> <filter> ...])
#   One GoogleTest executable, registered with ctest (luma_add_gtest).
#   QT_MAIN links the shared main that creates a QGuiApplication (offscreen) before the tests run.
#   COST, WAITS and PARTS: see luma_add_gtest.
# luma_add_gtest(<name> COMMAND <executable> TIMEOUT s [LABELS ...] [ENVIRONMENT ...] [COST s] [WAITS]
#                [PARTS <part> <filter> ...])
#   Registers a GoogleTest executable with ctest. Without PARTS: one entry <name>. With PARTS, a long
#   executable becomes entries that ctest runs side by side: <name>.<part> runs the tests that match
#   --gtest_filter=<filter>, and <name>.others runs every test that no part names, so a test added
#   later still runs. COST, the seconds an entry takes, lets ctest start the long entries first when
#   the build tree has no timings of an earlier run yet (a fresh clone, CI). WAITS: every entry
#   mostly waits and runs beside the computing ones (luma_waiting_entries, cmake/LumaTestSlots.cmake;
#   for single parts, call luma_waiting_entries(<name>.<part>) after).
# luma_executable(<name> SOURCES ... [DEPS ...])

include(${CMAKE_CURRENT_LIST_DIR}/LumaTestSlots.cmake)

function(luma_library name)
  cmake_parse_arguments(ARG "AUTOMOC;AUTORCC;QT_PCH" "" "SOURCES;INCLUDE;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  if(NOT ARG_INCLUDE)
    set(ARG_INCLUDE ${CMAKE_CURRENT_SOURCE_DIR}/include)
  endif()
  target_include_directories(${name} PUBLIC ${ARG_INCLUDE})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  if(ARG_AUTOMOC)
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  elseif(ARG_AUTORCC)
    set_target_properties(${name} PROPERTIES AUTORCC ON)
  endif()
  if(LUMA_LIBRARY_PCH AND (ARG_AUTOMOC OR ARG_AUTORCC OR ARG_QT_PCH))
    target_precompile_headers(${name} REUSE_FROM luma_library_pch)
  endif()
endfunction()

function(luma_test name)
  cmake_parse_arguments(ARG "QT_MAIN;AUTOMOC;WAITS" "TIMEOUT;COST" "SOURCES;DEPS;LABELS;PARTS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_QT_MAIN)
    target_link_libraries(${name} PRIVATE testsupport_qtmain)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} testsupport GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE ${LUMA_TEST_COMPILE_FLAGS})
  if(LUMA_TEST_PCH)
    if(LUMA_NO_QT_IN_PCH OR NOT LUMA_QT_IN_TEST_PCH)
      target_precompile_headers(${name} REUSE_FROM luma_test_pch_plain)
    else()
      target_precompile_headers(${name} REUSE_FROM luma_test_pch)
    endif()
  endif()
  if(ARG_AUTOMOC)
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(ARG_WAITS)
    set(ARG_WAITS WAITS)
  else()
    set(ARG_WAITS)
  endif()
  luma_add_gtest(${name} COMMAND ${name} TIMEOUT ${ARG_TIMEOUT} COST ${ARG_COST} ${ARG_WAITS} LABELS ${ARG_LABELS}
    PARTS ${ARG_PARTS}
    # No test reaches the sound server of the user or of the system: tests that need one start
    # their own (testsupport::PrivateSoundServer), everything else finds none.
    ENVIRONMENT QT_QPA_PLATFORM=offscreen LUMA_SOURCE_DIR=${CMAKE_SOURCE_DIR} LUMA_BINARY_DIR=${CMAKE_BINARY_DIR}
      PULSE_SERVER=unix:${CMAKE_BINARY_DIR}/no-sound-server)
endfunction()

# Flags added after the build type's for the test programs' own sources (scripts/test: -O0, which
# compiles GoogleTest's expanded cases in 40 % less time than -Og; the libraries keep -O1).
set(LUMA_TEST_COMPILE_FLAGS "" CACHE STRING "Extra compile flags of the test programs' own sources")

# A test's time-out only catches a hang; a busy or two-core machine runs every test several times
# slower than the one that set it, so each time-out is scaled (LUMA_TEST_TIMEOUT_SCALE, default 2).
set(LUMA_TEST_TIMEOUT_SCALE 2 CACHE STRING "Factor applied to every test's time-out")

function(luma_add_gtest name)
  cmake_parse_arguments(ARG "WAITS" "COMMAND;TIMEOUT;COST" "LABELS;ENVIRONMENT;PARTS" ${ARGN})
  math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * ${LUMA_TEST_TIMEOUT_SCALE}")
  # No test reaches the machine's system bus (its NetworkManager above all): the address names a
  # socket that does not exist, and tests that need a bus start a private one.
  list(PREPEND ARG_ENVIRONMENT DBUS_SYSTEM_BUS_ADDRESS=unix:path=${CMAKE_BINARY_DIR}/no-system-bus)
  # Run from a Wayland desktop, the tests still capture their own X servers (make_screen would take
  # the desktop's portal); tests of the Wayland road start a desktop of their own.
  list(PREPEND ARG_ENVIRONMENT XDG_SESSION_TYPE= WAYLAND_DISPLAY=)
  if(NOT ARG_PARTS)
    add_test(NAME ${name} COMMAND ${ARG_COMMAND})
    set(entries ${name})
  else()
    set(entries)
    set(named)
    while(ARG_PARTS)
      list(POP_FRONT ARG_PARTS part filter)
      if(NOT filter OR filter MATCHES "-")
        message(FATAL_ERROR "luma_add_gtest(${name}): part ${part} needs a positive filter")
      endif()
      add_test(NAME ${name}.${part} COMMAND ${ARG_COMMAND} --gtest_filter=${filter})
      list(APPEND entries ${name}.${part})
      list(APPEND named ${filter})
    endwhile()
    list(JOIN named ":" named)
    add_test(NAME ${name}.others COMMAND ${ARG_COMMAND} --gtest_filter=-${named})
    list(APPEND entries ${name}.others)
  endif()
  set_tests_properties(${entries} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}" ENVIRONMENT "${ARG_ENVIRONMENT}")
  if(ARG_COST)
    set_tests_properties(${entries} PROPERTIES COST ${ARG_COST})
  endif()
  if(ARG_WAITS)
    luma_waiting_entries(${entries})
  endif()
endfunction()

function(luma_executable name)
  cmake_parse_arguments(ARG "AUTOMOC" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  if(ARG_AUTOMOC)
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  endif()
endfunction()

# luma_absolute_sources(<out> <target>): the sources of <target> as absolute paths, for a build that
# compiles a folder's code again with other flags (a sanitized copy, a fuzzer): the list comes from
# the target that owns the files, so that a file added there is compiled here too.
function(luma_absolute_sources out target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(absolute)
  foreach(source IN LISTS sources)
    if(IS_ABSOLUTE "${source}" OR source MATCHES "^\\$<")
      list(APPEND absolute "${source}")
    else()
      list(APPEND absolute "${dir}/${source}")
    endif()
  endforeach()
  set(${out} ${absolute} PARENT_SCOPE)
endfunction()

# luma_bench(<name> SOURCES ... [DEPS ...]): a benchmark program under bench/, built by the target "benches",
#   never run by ctest.
function(luma_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  add_dependencies(benches ${name})
endfunction()

# Precompiled headers. Each is compiled once, in a carrier target of its own, and every target of its
# kind reuses it (REUSE_FROM), so it must be compiled with that kind's flags. Headers parsed once
# instead of once per unit: about two fifths of the test programs' compile time with clang.
# GCC takes a header compiled with other flags for invalid and parses the text instead
# (-Winvalid-pch says so); clang refuses it, so a target built with other flags (a sanitizer) must
# not reuse one.
option(LUMA_TEST_PCH "Precompile GoogleTest, GoogleMock and Qt Core once for every test program" ON)
# GCC gains little from the Qt headers (its own parsing is not where its time goes): it keeps
# GoogleTest and GoogleMock alone.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(luma_clang ON)
else()
  set(luma_clang OFF)
endif()
option(LUMA_LIBRARY_PCH "Precompile Qt Core once for every Qt library (luma_library AUTOMOC, AUTORCC, QT_PCH)" ${luma_clang})
option(LUMA_QT_IN_TEST_PCH "The test programs' shared header holds Qt Core too" ${luma_clang})
# The Qt Core headers most sources include. They define Qt's keywords (signals, slots, emit) as
# macros: a folder whose code uses those words as names sets LUMA_NO_QT_IN_PCH, and its test
# programs take GoogleTest and GoogleMock alone.
set(LUMA_PCH_QT_HEADERS <QString> <QStringList> <QByteArray> <QObject> <QCoreApplication> <QThread>
  <QElapsedTimer> <QTimer> <QJsonDocument> <QJsonObject> <QJsonArray> <QFile> <QDir> <QProcess> <QList>
  <QVariant> <QRegularExpression> <QDateTime> <QMap>)
# ccache takes a clang header only without its build time stamped in.
if(CCACHE_PROGRAM AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(LUMA_PCH_OPTIONS -Xclang -fno-pch-timestamp)
endif()

function(luma_pch_carrier name)
  cmake_parse_arguments(ARG "" "" "HEADERS;DEPS;OPTIONS" ${ARGN})
  add_library(${name} OBJECT ${CMAKE_SOURCE_DIR}/cmake/PchCarrier.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_compile_options(${name} PRIVATE ${ARG_OPTIONS} ${LUMA_PCH_OPTIONS})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

if(LUMA_TEST_PCH AND LUMA_QT_IN_TEST_PCH)
  luma_pch_carrier(luma_test_pch HEADERS <gtest/gtest.h> <gmock/gmock.h> ${LUMA_PCH_QT_HEADERS}
    DEPS GTest::gtest GTest::gmock Qt5::Core OPTIONS ${LUMA_TEST_COMPILE_FLAGS})
endif()
if(LUMA_TEST_PCH)
  luma_pch_carrier(luma_test_pch_plain HEADERS <gtest/gtest.h> <gmock/gmock.h>
    DEPS GTest::gtest GTest::gmock OPTIONS ${LUMA_TEST_COMPILE_FLAGS})
endif()
if(LUMA_LIBRARY_PCH)
  luma_pch_carrier(luma_library_pch HEADERS ${LUMA_PCH_QT_HEADERS} DEPS Qt5::Core)
endif()
