# Debian packages the build, the program and the tests need; sourced by run.sh and test.sh.
SNARLWISE_PACKAGES=(
  g++ clang lld cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n qt6-qpa-plugins
  libgl-dev libxkbcommon-dev
  fonts-liberation fonts-dejavu-core fontconfig
  xvfb xauth x11-utils x11-xkb-utils imagemagick xdotool
  dbus at-spi2-core python3-pyatspi
  chromium
  libbenchmark-dev libboost-dev
  shared-mime-info appstream
  librsvg2-bin   # res/src/render.sh, for the ribbon's pictures
  libxlsxwriter-dev python3-openpyxl python3-networkx graphviz poppler-utils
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
