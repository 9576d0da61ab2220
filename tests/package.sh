#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it as a user
# and the archive would: its control fields, its contents, lintian, and the
# program unpacked into a scratch root answering --version.
set -euo pipefail
build=$1
version=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; exit 1; }
deb=$out/snarlwise_${version}_amd64.deb
[ -f "$deb" ]

[ "$(dpkg-deb -f "$deb" Package)" = snarlwise ]
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ]
[ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ]
# Dependencies come from the program's libraries, not from a typed list.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6svg6 libqt6printsupport6 libxlsxwriter4 libc6; do
  grep -q "$library" <<<"$depends" || { echo "Depends lacks $library: $depends"; exit 1; }
done

dpkg-deb --contents "$deb" | awk '{print $6}' >"$out/contents"
for path in ./usr/bin/snarlwise ./usr/share/applications/org.snarlwise.Snarlwise.desktop \
    ./usr/share/metainfo/org.snarlwise.Snarlwise.metainfo.xml ./usr/share/mime/packages/org.snarlwise.Snarlwise.xml \
    ./usr/share/icons/hicolor/48x48/apps/snarlwise.png ./usr/share/icons/hicolor/scalable/apps/snarlwise.svg \
    ./usr/share/man/man1/snarlwise.1.gz ./usr/share/doc/snarlwise/copyright ./usr/share/doc/snarlwise/changelog.gz; do
  grep -qx "$path" "$out/contents" || { echo "the package lacks $path"; exit 1; }
done

lintian --fail-on error "$deb" >"$out/lintian" 2>&1 || { cat "$out/lintian"; exit 1; }

dpkg -x "$deb" "$out/root"
[ "$(env -u DISPLAY -u QT_QPA_PLATFORM "$out/root/usr/bin/snarlwise" --version 2>/dev/null)" = "snarlwise $version" ]
grep -q "<release version=\"$version\"" "$out/root/usr/share/metainfo/org.snarlwise.Snarlwise.metainfo.xml"
# The manual page renders without a warning.
man --warnings -E UTF-8 -l "$out/root/usr/share/man/man1/snarlwise.1.gz" 2>"$out/man-warnings" >"$out/man"
[ ! -s "$out/man-warnings" ] || { cat "$out/man-warnings"; exit 1; }
grep -q -- '--version' "$out/man"
echo "package: $(basename "$deb"), $(wc -l <"$out/contents") entries, lintian without errors"
