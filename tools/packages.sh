# Debian packages, sourced by run.sh and test.sh. The program's own build and
# a first look at it need only the first list, so a newcomer's ./run.sh does
# not wait for the browser, the accessibility bus and the test tools.
SNARLWISE_RUN_PACKAGES=(
  clang lld cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n qt6-qpa-plugins
  libgl-dev libxkbcommon-dev libboost-dev libxlsxwriter-dev
  fonts-liberation fonts-dejavu-core fontconfig
  xvfb xauth x11-utils imagemagick   # the screenshot without a display
)
SNARLWISE_PACKAGES=(
  "${SNARLWISE_RUN_PACKAGES[@]}"
  g++ ccache
  x11-xkb-utils xdotool
  dbus at-spi2-core python3-pyatspi
  chromium
  libbenchmark-dev
  shared-mime-info appstream
  dpkg-dev lintian man-db   # the Debian package and its checks
  librsvg2-bin   # res/src/render.sh, for the ribbon's pictures
  python3-openpyxl python3-networkx graphviz poppler-utils
)

snarlwise_install_packages() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
