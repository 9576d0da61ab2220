#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
snarlwise_install_packages "${SNARLWISE_PACKAGES[@]}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSNARLWISE_WERROR=ON
cmake --build build
ctest --test-dir build --output-on-failure
