#!/usr/bin/env bash
# Builds the Debian package from a built tree and checks it as a player gets it: its control
# fields, its exact file list with owners and modes, the desktop entry, the store metadata and
# the manual pages in English and Italian; then unpacks it and starts the unpacked game to its
# main window.
set -euo pipefail
build=$1 source=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
arch=$(dpkg --print-architecture)
deb="$work/out/krel_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $deb; made: $(ls "$work/out")"
echo "built $(basename "$deb"), $(stat -c %s "$deb") bytes"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = krel ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] && [ -n "$(field Installed-Size)" ] || fail "no Maintainer or Installed-Size"
[ "$(field Description | head -n 1)" != "" ] || fail "no Description"
depends=$(field Depends)
echo "Depends: $depends"
# Every dependency names a real package (this machine has them all, it runs the game), and
# the libraries and the run-time pieces the game loads by name are all there.
names=$(echo "$depends" | tr ',|' '\n\n' | sed 's/(.*)//; s/ //g' | sort -u)
for name in $names; do
  # A virtual package (a library's ABI name) counts when an installed package provides it.
  dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed' ||
    dpkg-query -W -f='${db:Status-Abbrev} ${Provides}\n' 2>/dev/null |
    grep '^ii' | tr ',' '\n' | sed 's/(.*)//; s/ //g; s/^ii//' | grep -x "$name" >/dev/null ||
    fail "Depends names $name, which is not an installed package"
done
for need in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 libqt6svg6 \
            librlottie0-1 gstreamer1.0-plugins-base gstreamer1.0-plugins-good fonts-liberation \
            fonts-dejavu-core qt6-translations-l10n; do
  echo "$names" | grep -qx "$need" || fail "Depends lacks $need"
done

# The file list: exactly these files, owned by root, executables 755 and the rest 644.
dpkg-deb -c "$deb" >"$work/contents"
game=usr/lib/krel
{
  printf '%s\n' usr/bin/krel usr/bin/krel-lista "$game/krel" "$game/krel-lista" "$game/domande.dom" \
    "$game/domande-en.dom" \
    "$game/studio.json" "$game/supersorteo.json" "$game/vittoria.json" \
    usr/share/applications/krel.desktop usr/share/metainfo/io.github.krel.Krel.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/krel.svg usr/share/icons/hicolor/256x256/apps/krel.png \
    usr/share/man/man1/krel-lista.1.gz usr/share/man/man6/krel.6.gz \
    usr/share/man/it/man1/krel-lista.1.gz usr/share/man/it/man6/krel.6.gz usr/share/doc/krel/copyright
  for sound in "$source"/assets/sounds/*.mp3; do echo "$game/sounds/$(basename "$sound")"; done
} | sort >"$work/expected"
awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' "$work/contents" | sort >"$work/actual"
diff -u "$work/expected" "$work/actual" >&2 || fail "file list differs (- expected, + packaged)"
while read -r mode owner _ _ _ path rest; do
  [ "$owner" = root/root ] || fail "$path owned by $owner"
  case "$path" in
    ./usr/bin/krel-lista) want="lrwxrwxrwx -> ../lib/krel/krel-lista" ;;
    */) want=drwxr-xr-x ;;
    ./usr/bin/krel | ./$game/krel | ./$game/krel-lista) want=-rwxr-xr-x ;;
    *) want=-rw-r--r-- ;;
  esac
  [ "$mode${rest:+ $rest}" = "$want" ] || fail "$path: $mode${rest:+ $rest}, expected $want"
done <"$work/contents"

# Unpacked as dpkg would install it.
root="$work/root"
dpkg-deb -x "$deb" "$root"
for exe in krel krel-lista; do
  file -b "$root/$game/$exe" | grep -q ', stripped' || fail "$exe is not stripped"
done
file -b "$root/usr/share/icons/hicolor/256x256/apps/krel.png" | grep -q '^PNG image data, 256 x 256,' ||
  fail "the bitmap icon is not a 256 x 256 PNG"
out=$(desktop-file-validate "$root/usr/share/applications/krel.desktop" 2>&1) && [ -z "$out" ] ||
  fail "desktop-file-validate: $out"
# No network here: the homepage and screenshot addresses are not fetched.
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.krel.Krel.metainfo.xml" \
  >"$work/appstream" 2>&1 || { cat "$work/appstream" >&2; fail "appstreamcli validate"; }

# The manual pages, English by default and Italian below the locale folder: `man` finds each
# one for its language, renders it without warnings, and each krel-lista page covers every
# command and option the tool's own help lists in that language, and its exit statuses.
export MANPATH="$root/usr/share/man"
unset LANGUAGE
check_manuals() {
  local language=$1 folder=$2 help_locale=$3 options_heading=$4
  shift 4
  local man=(env LC_ALL=C.UTF-8 MANWIDTH=100 man -L "$language")
  [ "$("${man[@]}" -w krel-lista)" = "$MANPATH/${folder}man1/krel-lista.1.gz" ] ||
    fail "man -L $language -w krel-lista: $("${man[@]}" -w krel-lista)"
  [ "$("${man[@]}" -w 6 krel)" = "$MANPATH/${folder}man6/krel.6.gz" ] ||
    fail "man -L $language -w 6 krel: $("${man[@]}" -w 6 krel)"
  "${man[@]}" --warnings krel-lista >"$work/man" 2>"$work/man.err"
  [ ! -s "$work/man.err" ] || fail "krel-lista(1) in $language: warnings: $(cat "$work/man.err")"
  "${man[@]}" --warnings 6 krel >"$work/man6" 2>"$work/man.err"
  [ ! -s "$work/man.err" ] || fail "krel(6) in $language: warnings: $(cat "$work/man.err")"
  # Both sample lists and the language menu are where a player looks for them.
  for name in domande.dom domande-en.dom 'Lingua / Language'; do
    grep -q -- "$name" "$work/man6" || fail "krel(6) in $language does not name $name"
  done
  for name in domande.dom domande-en.dom; do
    grep -q -- "$name" "$work/man" || fail "krel-lista(1) in $language does not name $name"
  done
  LC_ALL=$help_locale "$root/usr/bin/krel-lista" --help >"$work/help"
  # A command's line starts two spaces in; its wrapped description lines start further in.
  local commands options command option section
  commands=$(sed -n '/^\(Comandi\|Commands\):/,/^$/p' "$work/help" | awk '/^  [a-z]/ { print $1 }')
  options=$(sed -n '/^\(Opzioni\|Options\):/,/^$/p' "$work/help" | grep -o -- '--[a-z]*' | sort -u)
  [ -n "$commands" ] && [ -n "$options" ] ||
    fail "cannot read the commands from krel-lista --help under LC_ALL=$help_locale"
  for command in $commands; do
    grep -q -- "^ *krel-lista $command\b" "$work/man" ||
      fail "krel-lista(1) in $language: the synopsis lacks $command"
  done
  for option in $options; do
    sed -n "/^$options_heading/,/^[A-Z]/p" "$work/man" | grep -q -- "$option\b" ||
      fail "krel-lista(1) in $language: the options lack $option"
  done
  for section in "$@"; do
    grep -q "^$section" "$work/man" || fail "krel-lista(1) in $language lacks $section"
  done
}
check_manuals en "" en_GB.UTF-8 OPTIONS 'EXIT STATUS' EXAMPLES ENVIRONMENT
check_manuals it it/ C.UTF-8 OPZIONI 'STATO DI USCITA' ESEMPI AMBIENTE

# The commands on the PATH reach the game folder: the list tool through its link, the game
# through its launcher, up to the main window and out through "Esci".
"$root/usr/bin/krel-lista" verifica "$root/$game/domande.dom" >/dev/null ||
  fail "the packaged sample list does not verify"
"$source/tests/launch/launch_test.sh" "$root/usr/bin/krel"
