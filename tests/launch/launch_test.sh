#!/usr/bin/env bash
# Starts the real game under a virtual X server with an empty configuration folder: the first
# start takes the sample list of the game folder without asking; "Esci" ends the process with
# exit status 0, the sample list stored.
set -euo pipefail
krel=$1
if [ -z "${KREL_IN_XVFB:-}" ]; then
  export KREL_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb
"$krel" >"$work/log" 2>&1 &
pid=$!

# Waits for a window by title; prints its id.
wait_window() {
  for _ in $(seq 1 150); do
    if id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) && [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  echo "no window '$1'" >&2
  cat "$work/log" >&2
  return 1
}

main=$(wait_window '^"Krel - Vuoi essere gransorteo\?" 4\.1$')
echo "main window shown"
xdotool windowfocus --sync "$main" 2>/dev/null || true
sleep 0.5
xdotool key alt+k
sleep 0.5
xdotool key s

for _ in $(seq 1 100); do
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" && status=0 || status=$?
    echo "game ended with status $status"
    settings=$work/config/Krel1.0/Krel1.0.ini
    [ ! -e "$settings" ] || echo "settings: $(cat "$settings")"
    if ! grep -q '^Ultima_lista_aperta=.*domande\.dom$' "$settings" 2>/dev/null; then
      echo "the sample list was not stored" >&2
      exit 1
    fi
    exit "$status"
  fi
  sleep 0.1
done
echo "the game did not end after Esci" >&2
exit 1
