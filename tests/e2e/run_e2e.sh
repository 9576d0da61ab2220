#!/usr/bin/env bash
# Runs the end-to-end test: Xvfb, a private D-Bus session, the accessibility
# bus, then the driver, which starts the program and works it from outside.
set -euo pipefail
binary=$1
out=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$out"
rm -f "$out"/e2e-*.png
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_STATE_HOME=$home/state TMPDIR=$home XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export SNARLWISE_BROWSER_LOG=$home/browser.log
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORMTHEME= QT_SCALE_FACTOR=1
export NO_AT_BRIDGE=0 LANG=C.UTF-8
# A free display from a random start, so that runs in other trees seldom race
# for one; no server reset when a client such as the display probe leaves.
exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x900x24 -noreset" dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  launcher=$!
  sleep 1
  /usr/bin/python3 "$0" "$1" "$2" "$3"
  status=$?
  kill "$launcher" 2>/dev/null || true
  exit $status
' "$source_dir/tests/e2e/e2e.py" "$binary" "$out" "$source_dir"
