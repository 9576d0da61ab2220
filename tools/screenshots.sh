#!/usr/bin/env bash
# Takes every screenshot of the README anew from a build of this tree:
#   tools/screenshots.sh [build folder]       (default: build, a Debug build as test.sh makes it)
# The nine looks, the fifteen-problem graph, its structure and its printed copy
# come from the README pictures' program, tests/pictures (offscreen, the
# tests' fonts); the windows, the report and the end-to-end pictures from one run of the
# end-to-end test on a virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
shots=$PWD/docs/screenshots
# The tests' own fonts, so that the pictures match what the tests compare.
export FONTCONFIG_FILE=$PWD/tests/fonts/fonts.conf
cmake --build "$build" --target snarlwise readme_pictures

(cd "$build/tests" && env QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1 QT_FONT_DPI=96 QT_QPA_PLATFORMTHEME= \
  QT_ACCESSIBILITY=0 ./readme_pictures)
for look in 210 211 212 213 214 215 216 217 218; do
  cp "$build/tests/look-$look.png" "$shots/look-$look.png"
done
# The default look.
cp "$shots/look-216.png" "$shots/main-window.png"
# Fifteen problems before and after «Упорядочить граф», a tooltip, a selection and the context menu.
for shot in before arranged tooltip selected-menu; do
  cp "$build/tests/graph-15-$shot.png" "$shots/graph-15-$shot.png"
done
# A row's menu in the entry window, undo and redo in the quick-access bar.
cp "$build/tests/row-menu.png" "$shots/row-menu.png"
# The structure of the same field: chart and table, loops, a loop on the graph, the graph by levels.
for shot in chart-table loops loop-on-graph levels-graph; do
  cp "$build/tests/structure-$shot.png" "$shots/structure-$shot.png"
done
# A workshop's group table: a dispute settled, the votes in every cell, a disputed cell's tooltip.
for shot in table tooltip; do
  cp "$build/tests/group-$shot.png" "$shots/group-$shot.png"
done
# The printed copy of the fifteen problems as «Экспорт в PDF...» writes it, a picture a page.
rm -f "$shots"/printed-copy-*.png
pdftoppm -png -r 60 "$build/tests/printed-copy.pdf" "$shots/printed-copy"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Started from a scratch folder, which the save dialog then shows.
(cd "$out" && SNARLWISE_README_SHOTS=$shots "$OLDPWD/tests/e2e/run_e2e.sh" "$build/app/snarlwise" "$out")
rm -f "$shots"/e2e/e2e-*.png
cp "$out"/e2e-*.png "$shots/e2e/"
echo "Screenshots in $shots"
