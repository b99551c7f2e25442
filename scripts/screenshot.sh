#!/usr/bin/env bash
# Takes screenshots of the game under a virtual X server: the main window during a game, the
# audience poll and the high-score window. Usage: scripts/screenshot.sh [OUTDIR]
# Needs a built game (./run or ./test) and xvfb, xdotool and imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(readlink -f "${1:-docs}")
mkdir -p "$out"
if [ -z "${KREL_IN_XVFB:-}" ]; then
  export KREL_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$out"
fi
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/config/Krel1.0"
printf '[Krel]\nUltima_lista_aperta=%s\nValuta=euro\nSound=no\n' \
  "$(readlink -f build/domande.dom)" >"$work/config/Krel1.0/Krel1.0.ini"
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb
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

main=$(find_window '^"Krel')
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key alt+k; sleep 0.3; xdotool key n
name=$(find_window '^Inserisci il tuo nome:$')
xdotool windowfocus --sync "$name" 2>/dev/null || true
xdotool type --delay 20 "Giulia"; xdotool key Return
sleep 2.5
shoot "$main" main.png
# The audience poll: its icon sits at the right of the lifeline strip.
xdotool mousemove --window "$main" 630 110 click 1
confirm=$(find_window '^Conferma$'); xdotool windowfocus --sync "$confirm" 2>/dev/null || true
xdotool key Return
sleep 4.5
poll=$(find_window '^Il pubblico...$')
shoot "$poll" poll.png
xdotool windowclose "$poll" 2>/dev/null || xdotool windowunmap "$poll"
# The high-score window, from the menu: two steps up from the first entry.
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key alt+k; sleep 0.3; xdotool key Up Up Return
sleep 1
import -window root "$out/high.png"; echo "$out/high.png"
