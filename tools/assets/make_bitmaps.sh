#!/bin/sh
# Renders the PNG assets from their SVG sources with Qt Svg: the avatar placeholders
# and the shared feature picture (tools/assets/bitmaps/, written by make_icons.py) and
# the app icon at 256 px and smaller (packaging/zenmark.svg). Needs the Qt 6 Gui/Svg
# development files.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=${BUILD_DIR:-$repo/build-render-svg}

cmake -S "$here/render_svg" -B "$build" >/dev/null
cmake --build "$build" -j2 >/dev/null
render() { QT_QPA_PLATFORM=offscreen "$build/render_svg" "$@"; }

fonts="--font $repo/assets/fonts/MPLUSRounded1c-Regular.ttf --font $repo/assets/fonts/MPLUSRounded1c-Bold.ttf"
render "$here/bitmaps/NoImage.svg" "$repo/assets/icons/NoImage.png" 300 300
render "$here/bitmaps/UserProfile@3.svg" "$repo/assets/icons/UserProfile@3.png" 300 300
# shellcheck disable=SC2086  # the font options are meant to split
render $fonts "$here/bitmaps/featureImage.svg" "$repo/assets/icons/featureImage.png" 1080 1080
render "$repo/packaging/zenmark.svg" "$repo/packaging/zenmark.png" 256 256
for size in 16 24 32 48 64 128; do
    render "$repo/packaging/zenmark.svg" "$repo/packaging/icons/zenmark-$size.png" "$size" "$size"
done
ls -l "$repo/assets/icons/"*.png "$repo/packaging/zenmark.png" "$repo/packaging/icons/"*.png
