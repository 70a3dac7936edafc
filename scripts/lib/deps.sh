# Shared by the scripts: installs Debian packages that are missing, idempotently.
# Usage: source scripts/lib/deps.sh; ensure_packages pkg1 pkg2 ...

# Everything the app, its tests and the local stack need on Debian 12.
ZENMARK_PACKAGES=(
    build-essential cmake ninja-build ccache pkg-config git
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qtkeychain-qt6-dev libsecret-1-0
    librlottie-dev nlohmann-json3-dev libcpp-httplib-dev libpq-dev libssl-dev libgtest-dev
    postgresql postgresql-contrib nginx
    xvfb xauth x11-utils imagemagick fonts-material-design-icons-iconfont
    fonttools python3-fonttools
    dbus dbus-bin at-spi2-core gir1.2-atspi-2.0 python3-gi
    poppler-utils
)

ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

ensure_zenmark_packages() {
    ensure_packages "${ZENMARK_PACKAGES[@]}"
}
