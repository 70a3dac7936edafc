#!/bin/sh
# Rebuilds assets/fonts/ from the M PLUS Rounded 1c package on npm (SIL OFL 1.1):
# Latin subsets of the regular and bold faces, with the bold face renamed into the
# regular face's family so that Qt picks it for bold text instead of faking bold.
# Needs npm and fonttools (pyftsubset, python3 -m fontTools).
set -eu

repo=$(cd "$(dirname "$0")/../.." && pwd)
out="$repo/assets/fonts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && npm pack --silent @expo-google-fonts/m-plus-rounded-1c >/dev/null && tar xzf ./*.tgz)
pkg="$work/package"

# The fontTools that pyftsubset uses may belong to another python3 than the first on PATH.
py=
for candidate in ${PYTHON:-} python3 /usr/bin/python3; do
    if "$candidate" -c 'import fontTools' 2>/dev/null; then py=$candidate; break; fi
done
[ -n "$py" ] || { echo "make_fonts.sh: no python3 with fontTools" >&2; exit 1; }

unicodes="U+0000-00FF,U+2013-2026,U+2022,U+2190-21FF"
mkdir -p "$out"
pyftsubset "$pkg/400Regular/MPLUSRounded1c_400Regular.ttf" --unicodes="$unicodes" \
    --layout-features='*' --output-file="$out/MPLUSRounded1c-Regular.ttf"
pyftsubset "$pkg/700Bold/MPLUSRounded1c_700Bold.ttf" --unicodes="$unicodes" \
    --layout-features='*' --output-file="$work/bold.ttf"
"$py" "$(dirname "$0")/rename_family.py" "$work/bold.ttf" "$out/MPLUSRounded1c-Bold.ttf" "Rounded Mplus 1c"
cp "$pkg/LICENSE_FONT" "$out/OFL.txt"
ls -l "$out"
