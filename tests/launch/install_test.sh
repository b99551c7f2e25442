#!/usr/bin/env bash
# Installs the game into a temporary prefix, checks the game folder, the launcher, the menu
# entry, the icon and the manual pages in both languages, then starts the installed game
# through its launcher.
set -euo pipefail
build=$1
here=$(dirname "$(readlink -f "$0")")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
game="$prefix/lib/krel"
for f in krel krel-lista domande.dom domande-en.dom studio.json supersorteo.json vittoria.json \
         sounds/sigl.mp3 sounds/domdu.mp3 sounds/findu.mp3; do
  [ -e "$game/$f" ] || { echo "missing $game/$f" >&2; exit 1; }
done
[ "$(ls "$game/sounds" | wc -l)" -eq 18 ] || { echo "expected 18 sounds" >&2; exit 1; }
for f in bin/krel share/applications/krel.desktop share/icons/hicolor/scalable/apps/krel.svg \
         share/man/man6/krel.6.gz share/man/man1/krel-lista.1.gz \
         share/man/it/man6/krel.6.gz share/man/it/man1/krel-lista.1.gz; do
  [ -e "$prefix/$f" ] || { echo "missing $prefix/$f" >&2; exit 1; }
done
# The installed list tool reads the installed sample list.
"$game/krel-lista" verifica "$game/domande.dom" >/dev/null
"$game/krel-lista" verifica "$game/domande-en.dom" >/dev/null
echo "installed layout complete"
"$here/launch_test.sh" "$prefix/bin/krel"
