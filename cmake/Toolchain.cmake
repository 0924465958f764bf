# Compiler, flags and build accelerators shared by every target.
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
  # The test programs share a precompiled header: ccache takes it only with this sloppiness.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros "${CCACHE_PROGRAM}")
endif()

# Unity builds: each target compiles its sources in batches, one translation unit per batch, so the
# headers (Qt, GoogleTest, the harnesses) are parsed and their inline code generated once per batch
# instead of once per file. A source that cannot share a unit is marked SKIP_UNITY_BUILD_INCLUSION.
option(LUMA_UNITY_BUILD "Compile each target's sources in batches" ON)
set(CMAKE_UNITY_BUILD ${LUMA_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
# GCC takes a source included into a batch for a header and warns about every test fixture in an
# anonymous namespace; in a batch that is harmless, so the warning is off.
if(LUMA_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()

# lld links the hundred-odd test programs several times faster than the default linker.
find_program(LUMA_LLD NAMES ld.lld)
if(LUMA_LLD)
  add_link_options(-fuse-ld=lld)
endif()

add_compile_options(-Wall -Wextra -Wformat -Wformat-security)

# Sanitizers for local runs: -DLUMA_SANITIZE=address (ASan+UBSan) or -DLUMA_SANITIZE=thread.
set(LUMA_SANITIZE "" CACHE STRING "address or thread")
if(LUMA_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(LUMA_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread)
  add_link_options(-fsanitize=thread)
endif()

# Qt's messages carry file, line and function into the log in every build type.
add_compile_definitions(QT_MESSAGELOGCONTEXT)
