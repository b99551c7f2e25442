#!/usr/bin/env bash
# Start-up time (launch to first shown main window) and peak memory of build/krel against an
# empty Qt Widgets window built the same way, both on the xcb platform, each run under a fresh
# Xvfb. Usage: scripts/measure_startup.sh [RUNS]; KREL_BINARY=path measures another build.
set -euo pipefail
cd "$(dirname "$0")/.."

# One run (inside its own X server): prints "milliseconds peak-KiB".
if [ "${1:-}" = "--one" ]; then
  title=$2; shift 2
  start=$(date +%s%N)
  "$@" >"${KREL_LOG:-/dev/null}" 2>&1 &
  pid=$!
  for _ in $(seq 1 500); do
    xdotool search --onlyvisible --name "$title" >/dev/null 2>&1 && break
    sleep 0.01
  done
  end=$(date +%s%N)
  sleep 0.3
  # A run whose program could not reach the X server is reported as failed and repeated.
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null) || { echo fail; exit 0; }
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$(( (end - start) / 1000000 )) $peak"
  exit 0
fi

runs=${1:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/empty.cpp" <<'CPP'
#include <QApplication>
#include <QMainWindow>
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle("empty");
    w.resize(664, 480);
    w.show();
    return app.exec();
}
CPP
g++ -std=c++20 -O2 -g -fPIC "$work/empty.cpp" -o "$work/empty" \
  $(pkg-config --cflags --libs Qt6Widgets)
mkdir -p "$work/config/Krel1.0"
printf '[Krel]\nUltima_lista_aperta=/nonexistent.dom\n' >"$work/config/Krel1.0/Krel1.0.ini"
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb

display=$((200 + RANDOM % 300))
report() {
  local label=$1 title=$2; shift 2
  local times=() peaks=() t p
  for _ in $(seq 1 "$runs"); do
    # A display number of its own each time: a server still shutting down keeps its number.
    for _attempt in 1 2 3; do
      display=$((display + 1))
      read -r t p < <(xvfb-run -n "$display" -s "-screen 0 1280x1024x24" "$0" --one "$title" "$@")
      [ "$t" != fail ] && break
    done
    [ "$t" != fail ] || { echo "$label would not start" >&2; exit 1; }
    times+=("$t"); peaks+=("$p")
  done
  printf '%-8s start-up median %4d ms   peak RSS median %6d KiB\n' "$label" \
    "$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')" \
    "$(printf '%s\n' "${peaks[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')"
}

report empty '^empty$' "$work/empty"
report krel '^"Krel' "${KREL_BINARY:-$PWD/build/krel}"
