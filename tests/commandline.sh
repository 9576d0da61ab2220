#!/usr/bin/env bash
# The command line answered without any window or display: help and version
# on standard output with status 0, a wrong option on standard error with 2.
set -euo pipefail
program=$1
version=$2
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for option in --help -h; do
  "$program" "$option" >"$out/help" 2>/dev/null
  grep -q '^Использование: snarlwise' "$out/help"
  grep -q -- '--version' "$out/help"
done
for option in --version -v; do
  [ "$("$program" "$option" 2>/dev/null)" = "snarlwise $version" ]
done

status=0
"$program" --no-such-option >"$out/stdout" 2>"$out/stderr" || status=$?
[ "$status" = 2 ]
[ ! -s "$out/stdout" ]
grep -q 'неизвестный параметр «--no-such-option»' "$out/stderr"
echo "command line: help, version and a wrong option without a display"
