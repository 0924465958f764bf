# The date of the build's source, for a build that must come out the same every time (the Debian
# package): -DLUMA_SOURCE_DATE_EPOCH=<seconds> (scripts/package passes SOURCE_DATE_EPOCH, else the
# commit's date). The compiler's __DATE__ and __TIME__ (clang 14 does not read SOURCE_DATE_EPOCH
# itself) and the package's dates (string(TIMESTAMP) does) then come from it, and the build folders'
# paths are left out of the programs.
set(LUMA_SOURCE_DATE_EPOCH "" CACHE STRING "Seconds since 1970 of the source's date (empty: the build's own time)")
if(NOT LUMA_SOURCE_DATE_EPOCH STREQUAL "")
  if(NOT LUMA_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "LUMA_SOURCE_DATE_EPOCH is no number of seconds: ${LUMA_SOURCE_DATE_EPOCH}")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${LUMA_SOURCE_DATE_EPOCH})
  # __DATE__ pads a one-digit day with a space ("Jan  2 1970").
  string(TIMESTAMP luma_source_month "%b" UTC)
  string(TIMESTAMP luma_source_day "%d" UTC)
  string(TIMESTAMP luma_source_year "%Y" UTC)
  string(TIMESTAMP luma_source_time "%H:%M:%S" UTC)
  string(REGEX REPLACE "^0" " " luma_source_day "${luma_source_day}")
  add_compile_options(-Wno-builtin-macro-redefined
    "-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=" "-ffile-prefix-map=${CMAKE_BINARY_DIR}/=")
  add_compile_definitions("__DATE__=\"${luma_source_month} ${luma_source_day} ${luma_source_year}\""
    "__TIME__=\"${luma_source_time}\"")
endif()
