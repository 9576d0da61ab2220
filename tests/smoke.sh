#!/usr/bin/env bash
# Starts the program under Xvfb, waits for its main window and saves a screenshot.
set -euo pipefail
binary=$1
shot=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_STATE_HOME=$home/state TMPDIR=$home
exec xvfb-run -a -s "-screen 0 1280x860x24" bash -c '
  "$0" &
  pid=$!
  for _ in $(seq 1 200); do
    if xwininfo -root -tree 2>/dev/null | grep -q "\"Snarlwise\""; then
      sleep 1
      import -window root "$1"
      kill "$pid"
      wait "$pid" 2>/dev/null || true
      echo "main window up; screenshot in $1"
      exit 0
    fi
    kill -0 "$pid" 2>/dev/null || { echo "snarlwise exited early"; exit 1; }
    sleep 0.1
  done
  kill "$pid"
  echo "no main window within 20 s"
  exit 1
' "$binary" "$shot"
