# Installs the Debian packages the game, its tests and its tools need, when any is missing.
# Sourced by ./run and ./test.
krel_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-translations-l10n qt6-l10n-tools qt6-tools-dev
  qt6-websockets-dev qt6-httpserver-dev libqrencode-dev
  librlottie-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  fonts-liberation fonts-dejavu-core
  dpkg-dev file  # the Debian package reads its library dependencies from the binaries
)
krel_test_packages=(xvfb xauth xdotool libbenchmark-dev clang libclang-rt-14-dev
  desktop-file-utils appstream man-db chromium)

krel_install() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
}
