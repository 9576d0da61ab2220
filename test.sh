#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest; then
# runs them once more built with AddressSanitizer and UndefinedBehaviorSanitizer.
# SNARLWISE_SKIP_SANITIZERS=1 skips the second pass.
#
# Both passes build with clang, precompiled headers and lld, which compile
# and link in half the time g++ takes. The sanitized build compiles while the
# first pass's tests run, as those spend much of their time waiting on
# windows and timers.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
snarlwise_install_packages "${SNARLWISE_PACKAGES[@]}"

configure() {
  cmake -S . -B "$1" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DSNARLWISE_WERROR=ON "${@:2}"
}
sanitize=$([ "${SNARLWISE_SKIP_SANITIZERS:-0}" != 1 ] && echo 1 || echo 0)

configure build
[ "$sanitize" = 1 ] && configure build-sanitize -DSNARLWISE_SANITIZE=ON -DSNARLWISE_BENCH=OFF
cmake --build build

if [ "$sanitize" = 1 ]; then
  echo "Building the sanitized pass beside the tests: build-sanitize/build.log"
  cmake --build build-sanitize >build-sanitize/build.log 2>&1 &
  sanitized_build=$!
fi
# Every test has its own temporary folder and its own display.
status=0
ctest --test-dir build --output-on-failure -j3 || status=$?

if [ "$sanitize" = 1 ]; then
  if ! wait "$sanitized_build"; then
    tail -n 60 build-sanitize/build.log
    exit 1
  fi
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j3 || status=$?
fi
exit "$status"
