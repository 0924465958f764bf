# Where each ctest entry runs: on one of the slots that compute, or beside them.
#
# Most entries compute (compilers' output under test, encoders, X servers drawing, desktops starting);
# some mostly wait (a room's or a desktop's bound to pass, a silent peer, a client's own minutes).
# An entry that waits holds a slot as much as one that computes, and on two cores a run's slots are
# few. So every entry takes one slot of the resource "cpu", and an entry marked as mostly waiting
# takes one of "waits" instead: scripts/test gives ctest a resource file with as many "cpu" slots as
# it ran entries at once before and some "waits" slots beside them (LUMA_TEST_WAIT_JOBS), and a -j
# of both. ctest without that file (a developer's `ctest -R ...`) ignores the slots and runs -j
# entries, as before.
#
# luma_waiting_entries(<entry>...)
#   Marks ctest entries (names as registered: <name> or <name>.<part>) as mostly waiting: less than
#   about a quarter of their time on a processor (client, peers and servers together). Mark an entry
#   only when its time goes to a bound, a peer's silence or a poll, not to drawing or encoding.
#   luma_test/luma_add_gtest take WAITS to mark all their entries.

function(luma_waiting_entries)
  set_property(GLOBAL APPEND PROPERTY LUMA_WAITING_ENTRIES ${ARGN})
endfunction()

function(_luma_tests_below dir out)
  get_property(tests DIRECTORY ${dir} PROPERTY TESTS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _luma_tests_below(${sub} below)
    list(APPEND tests ${below})
  endforeach()
  set(${out} ${tests} PARENT_SCOPE)
endfunction()

# Runs at the end of the top-level CMakeLists.txt (deferred below): every entry of the tree is known.
# The assignment is a file that ctest reads after all entries: the CTestTestfile of cmake/test-slots,
# the top-level's last subdirectory, includes it (properties of other directories' entries cannot be
# set here).
set(LUMA_TEST_SLOTS_FILE ${CMAKE_BINARY_DIR}/luma-test-slots.cmake)
function(_luma_assign_test_slots)
  get_property(subdirs DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
  if(NOT "${CMAKE_SOURCE_DIR}/cmake/test-slots" IN_LIST subdirs)
    return() # a tree without the tests (the fuzz targets' own)
  endif()
  list(GET subdirs -1 last)
  if(NOT last STREQUAL "${CMAKE_SOURCE_DIR}/cmake/test-slots")
    message(FATAL_ERROR "add_subdirectory(cmake/test-slots) must stay the last line of the top-level CMakeLists.txt")
  endif()
  _luma_tests_below(${CMAKE_SOURCE_DIR} all)
  get_property(waiting GLOBAL PROPERTY LUMA_WAITING_ENTRIES)
  list(REMOVE_DUPLICATES waiting)
  foreach(entry ${waiting})
    if(NOT entry IN_LIST all)
      message(FATAL_ERROR "luma_waiting_entries: no ctest entry is named ${entry}")
    endif()
  endforeach()
  set(computing ${all})
  if(waiting)
    list(REMOVE_ITEM computing ${waiting})
  endif()
  set(text "# Written by cmake/LumaTestSlots.cmake: the slot each entry takes (scripts/test's resource file).\n")
  foreach(kind computing waiting)
    if(kind STREQUAL "computing")
      set(group cpu:1)
    else()
      set(group waits:1)
    endif()
    foreach(entry ${${kind}})
      string(APPEND text "set_tests_properties(\"${entry}\" PROPERTIES RESOURCE_GROUPS \"${group}\")\n")
    endforeach()
  endforeach()
  file(WRITE ${LUMA_TEST_SLOTS_FILE} "${text}")
  list(LENGTH waiting n_waiting)
  list(LENGTH computing n_computing)
  message(STATUS "ctest entries: ${n_computing} on the computing slots, ${n_waiting} beside them (mostly waiting)")
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _luma_assign_test_slots)
