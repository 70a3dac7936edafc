#!/usr/bin/env bash
# Draws the seed's banner pictures and developer avatars (original, simple artwork) into
# supabase/seed/storage/<bucket>/. The results are kept in the repository; run this again
# only to change them. Needs ImageMagick. The animated banner, storage/banners/welcome.json,
# is a small hand-written Lottie file and is not generated here.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/storage"
mkdir -p "$out/banners" "$out/avatars"

banner() {  # file, background, accent, title, subtitle
    convert -size 1200x400 "gradient:$2-#101418" \
        -fill "$3" -draw "roundrectangle 60,300 360,312 6,6" \
        -fill white -font DejaVu-Sans-Bold -pointsize 64 -annotate +60+170 "$4" \
        -fill '#c8d0d8' -font DejaVu-Sans -pointsize 34 -annotate +60+240 "$5" \
        -strip "$out/banners/$1"
}
banner results-published.png '#1b5e20' '#4caf50' 'Results 2026 are out' 'Valmora University · all colleges'
banner student-ranking.png '#0d47a1' '#42a5f5' 'Where do you stand?' 'Open the student rankings'

avatar() {  # file, colour, initials
    convert -size 256x256 xc:none -fill "$2" -draw "circle 128,128 128,4" \
        -fill white -font DejaVu-Sans-Bold -pointsize 96 -gravity center -annotate +0+0 "$3" \
        -strip "$out/avatars/$1"
}
avatar eberly.png '#00897b' 'TE'
avatar marlow.png '#6a1b9a' 'IM'
