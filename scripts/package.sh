#!/usr/bin/env bash
# Builds the game and its Debian package; prints the package's path. Install it with
#   sudo apt install ./build/krel_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
krel_install "${krel_packages[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
(cd build && cpack -G DEB >/dev/null)
ls "$PWD"/build/krel_*.deb
