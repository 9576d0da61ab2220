#!/bin/sh
# Renders every picture of res/ from the SVG sources beside this script.
# Run by hand after editing a source; the PNGs are committed, the build never runs this.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert.
set -eu
cd "$(dirname "$0")"
out=..
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# 32-bit with alpha, metadata stripped so the bytes only change with the picture.
rgba() { # source.svg target.png [size]
    if [ $# -eq 3 ]; then
        rsvg-convert -w "$3" -h "$3" "$1" -o "$tmp/r.png"
    else
        rsvg-convert "$1" -o "$tmp/r.png"
    fi
    convert "$tmp/r.png" -strip PNG32:"$2"
}

# Opaque, with magenta where the picture is transparent; half-covered pixels
# snap to the picture or the key so no pink fringe is left for the mask.
keyed() { # source.svg
    rsvg-convert "$1" -o "$tmp/r.png"
    convert "$tmp/r.png" -channel A -threshold 50% +channel \
        -background '#ff00ff' -flatten -alpha off "$tmp/k.png"
}

mkdir -p "$out/icons" "$out/nav" "$out/ribbon"

# Application icon: hand-tuned small sizes, the scalable drawing from 32 up.
rgba snarlwise16.svg "$out/icons/snarlwise-16.png"
rgba snarlwise22.svg "$out/icons/snarlwise-22.png"
rgba snarlwise24.svg "$out/icons/snarlwise-24.png"
for size in 32 48 64 128 256; do
    rgba snarlwise.svg "$out/icons/snarlwise-$size.png" "$size"
done
cp snarlwise.svg "$out/icons/snarlwise.svg"
rgba document16.svg "$out/icons/document-16.png"
rgba document32.svg "$out/icons/document-32.png"

# Ribbon strips.
for strip in panel16 appmenu16 appmenu32 home16 home32 style16; do
    rgba "$strip.svg" "$out/ribbon/$strip.png"
done

# Navigation pane: 24-bit strips with the magenta key.
for strip in pages24 pages16; do
    keyed "$strip.svg"
    convert "$tmp/k.png" -strip PNG24:"$out/nav/$strip.png"
done

# List bullets: only the 16 VGA colours (magenta is one of them), stored as a 4-bit palette.
convert xc:'#000000' xc:'#800000' xc:'#008000' xc:'#808000' \
        xc:'#000080' xc:'#800080' xc:'#008080' xc:'#c0c0c0' \
        xc:'#808080' xc:'#ff0000' xc:'#00ff00' xc:'#ffff00' \
        xc:'#0000ff' xc:'#ff00ff' xc:'#00ffff' xc:'#ffffff' +append "$tmp/vga.png"
keyed bullets16.svg
convert "$tmp/k.png" +dither -remap "$tmp/vga.png" -strip \
    -define png:bit-depth=4 -define png:color-type=3 "$out/nav/bullets16.png"
