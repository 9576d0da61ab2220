#!/usr/bin/env bash
# Installs the program into a scratch prefix and checks what the desktop reads
# there: the menu entry lists the field file type, and the shared MIME
# database built from the installed package maps *.snarl and a field file's
# first lines to it.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
grep -qx 'MimeType=application/x-snarlwise-field;' "$prefix/share/applications/org.snarlwise.Snarlwise.desktop"
update-mime-database "$prefix/share/mime"
grep -qx '50:application/x-snarlwise-field:\*\.snarl' "$prefix/share/mime/globs2"
grep -aq '"format": "snarlwise-problem-field"' "$prefix/share/mime/magic"
grep -q 'application/x-snarlwise-field' "$prefix/share/mime/subclasses"
appstreamcli validate --no-net "$prefix/share/metainfo/org.snarlwise.Snarlwise.metainfo.xml" >/dev/null
echo "installed: desktop entry, file type and metadata as the desktop reads them"
