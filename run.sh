#!/usr/bin/env bash
# Installs what is missing, builds a Release build and starts Snarlwise.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
snarlwise_install_packages "${SNARLWISE_RUN_PACKAGES[@]}"

# clang with lld compiles and links the program in less than half the time g++ takes.
cmake -S . -B build-release -G Ninja -DCMAKE_CXX_COMPILER="${SNARLWISE_CXX:-clang++}" -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=OFF -DSNARLWISE_BENCH=OFF
cmake --build build-release --target snarlwise

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shot="$PWD/build-release/snarlwise-screenshot.png"
  echo "No display here: starting Snarlwise on a virtual X display."
  xvfb-run -a -s "-screen 0 1280x860x24" bash -c '
    ./build-release/app/snarlwise "$@" &
    pid=$!
    for _ in $(seq 1 100); do
      xwininfo -root -tree 2>/dev/null | grep -q "\"Snarlwise\"" && break
      sleep 0.1
    done
    sleep 1
    import -window root "'"$shot"'"
    kill "$pid"
  ' snarlwise "$@"
  echo "Screenshot of the main window: $shot"
  echo "On a desktop with a display, run ./run.sh there (or ./build-release/app/snarlwise) to use the program."
else
  exec ./build-release/app/snarlwise "$@"
fi
