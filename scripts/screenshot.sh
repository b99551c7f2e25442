#!/usr/bin/env bash
# Takes screenshots of the game under a virtual X server with a window manager: the main window
# during a game at its design size, at 1280x1024 and full screen at 1920x1080, the audience poll
# and the high-score window. Usage: scripts/screenshot.sh [OUTDIR]
# Needs a built game (./run or ./test) and xvfb, xdotool, imagemagick and openbox.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(readlink -f "${1:-docs}")
mkdir -p "$out"
if [ -z "${KREL_IN_XVFB:-}" ]; then
  export KREL_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$out"
fi
work=$(mktemp -d)
trap 'kill "$pid" "$wm" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/config/Krel1.0"
printf '[Krel]\nUltima_lista_aperta=%s\nValuta=euro\nSound=no\n' \
  "$(readlink -f build/domande.dom)" >"$work/config/Krel1.0/Krel1.0.ini"
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb
openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5
./build/krel >"${KREL_LOG:-$work/log}" 2>&1 &
pid=$!

find_window() {
  for _ in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
shoot() { import -window "$1" "$out/$2"; echo "$out/$2"; }
focus() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" || true; }
answer() { # the dialog named $1 gets the keys $2...
  local dialog; dialog=$(find_window "$1"); focus "$dialog"; shift; xdotool "$@"
}

main=$(find_window '^"Krel')
focus "$main"
xdotool key ctrl+n
answer '^Inserisci il tuo nome:$' type --delay 20 "Giulia"; xdotool key Return
sleep 2.5
focus "$main"
# Fifty-fifty, then a pick: the final-answer prompt over the scene.
xdotool key ctrl+1
answer '^Conferma$' key Return
sleep 1
focus "$main"
shoot "$main" main.png
for answer_key in a b c d; do xdotool key "$answer_key"; done
sleep 0.5
xdotool windowsize "$main" 1280 1024; sleep 1.5
shoot "$main" main-1280x1024.png
xdotool key Escape
xdotool key F11; sleep 1.5
import -window root "$out/fullscreen-1920x1080.png"; echo "$out/fullscreen-1920x1080.png"
xdotool key F11; sleep 1
xdotool windowsize "$main" 664 480; sleep 1
focus "$main"
# The audience poll.
xdotool key ctrl+3
answer '^Conferma$' key Return
sleep 4.5
poll=$(find_window '^Il pubblico...$')
shoot "$poll" poll.png
xdotool windowclose "$poll" 2>/dev/null || xdotool windowunmap "$poll"
# The high-score window.
focus "$main"
xdotool key ctrl+h
sleep 1
shoot "$(xdotool getactivewindow)" high.png
