# Shared by the scripts: configure and build the project in build/ (ccache, Ninja, -j2).
# Usage: source scripts/lib/build.sh; zenmark_build [target...]

ZENMARK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
ZENMARK_BUILD_DIR="${ZENMARK_BUILD_DIR:-$ZENMARK_ROOT/build}"

zenmark_build() {
    export CCACHE_DIR="${CCACHE_DIR:-$ZENMARK_ROOT/.cache/ccache}"
    # Paths relative to the checkout and tolerant of precompiled headers, so that a second
    # checkout of the same sources (a worktree) and the PCH-built targets hit the cache.
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ZENMARK_ROOT}"
    export CCACHE_NOHASHDIR=1
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
    if [ ! -f "$ZENMARK_BUILD_DIR/CMakeCache.txt" ]; then
        cmake -S "$ZENMARK_ROOT" -B "$ZENMARK_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    local targets=()
    local t
    for t in "$@"; do targets+=(--target "$t"); done
    echo "Building in $ZENMARK_BUILD_DIR (${*:-all targets})..."
    # Only one build at a time on this machine's two cores.
    flock /tmp/zenmark-build.lock cmake --build "$ZENMARK_BUILD_DIR" -j2 "${targets[@]}"
}
