# The client built with -DLUMA_SANITIZE=address (ASan and UBSan) in a build tree of its own, for the
# sanitizer scripts (sanitize-hostile, sanitize-blackhole); sourced from the repository's root, never
# run. It builds that client and the normal build's test peers, and sets
#   asan_client   the sanitized client
#   build_dir     the normal build (its test peers)
#   keep_loaded   what the client is to be started with in LD_PRELOAD (below)
# and exports the sanitizers' options. sanitizer_findings <log>... prints each finding's first line,
# sanitizer_reports <log>... the reports themselves.
#
# Environment: LUMA_ASAN_BUILD_DIR (default build-asan), LUMA_BUILD_DIR (the normal build, default
# build), LUMA_JOBS (default 4).
asan_dir=${LUMA_ASAN_BUILD_DIR:-build-asan}
build_dir=${LUMA_BUILD_DIR:-build}
jobs=${LUMA_JOBS:-4}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/lumaportal-ccache}

sanitized_client_build() { # normal-build targets...
  if [ ! -f "$asan_dir/CMakeCache.txt" ]; then
    cmake -S . -B "$asan_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMA_SANITIZE=address \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g0" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g0" >/dev/null
  fi
  cmake --build "$asan_dir" -j "$jobs" --target lumaportal
  cmake --build "$build_dir" -j "$jobs" --target "$@"
  asan_client=$PWD/$asan_dir/app/lumaportal
}

# Leaks are reported when the client ends.
#
# Two system libraries that the client loads at run time and unloads before it ends keep a little
# memory of their own for the life of the process, 120 bytes in 3 blocks, whatever the cases:
#  - libgomp, the OpenMP runtime that the system's libsoxr pulls in (the client unpacks libsoxr,
#    loads it for audio resampling and unloads it at exit, and libgomp goes with it): 8 bytes;
#  - Mesa's software GL driver swrast_dri.so, which Qt's GLX integration loads on Xvfb and unloads
#    with the platform plugin: two 56-byte blocks pointing at each other.
# Once a library is unmapped, LeakSanitizer no longer sees the pointers in its data and reports the
# blocks as leaked from an "<unknown module>" (no suppression can name a library that is gone). So
# both are loaded ahead, for the client alone, and stay until the report: their memory stays
# reachable, and any real leak, theirs or the client's, is still reported with its frames.
sanitized_client_preload() {
  keep_loaded=$(ldd "$asan_client" | awk '$1 ~ /^libasan\.so/ && !n++ {print $3}') # comes first
  local multiarch gomp swrast library
  multiarch=$(gcc -print-multiarch 2>/dev/null || true)
  gomp=$(ldd "/usr/lib/$multiarch/libsoxr.so.0" 2>/dev/null | awk '$1 == "libgomp.so.1" {print $3}' || true)
  swrast=/usr/lib/$multiarch/dri/swrast_dri.so
  for library in "$gomp" "$swrast"; do
    [ -n "$library" ] && [ -f "$library" ] && keep_loaded="$keep_loaded:$library"
  done
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:halt_on_error=0}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
}

# A leak, an address error or undefined behaviour reported in the logs given: one line each, or the
# reports (their first 200 lines).
sanitizer_findings() { # log...
  grep -h -E 'ERROR: (LeakSanitizer|AddressSanitizer)|runtime error:' "$@" 2>/dev/null || true
}
sanitizer_reports() { # log...
  grep -h -A40 -E 'ERROR: (LeakSanitizer|AddressSanitizer)' "$@" 2>/dev/null | head -n 200 || true
}
