#!/usr/bin/env bash
# Start-up time (launch to first shown main window) and peak memory of build/krel against an
# empty Qt Widgets window built the same way, both on the xcb platform under Xvfb.
# Usage: scripts/measure_startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
if [ -z "${KREL_IN_XVFB:-}" ]; then
  export KREL_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/empty.cpp" <<'CPP'
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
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

# Launch, wait for the window to be mapped, read the peak resident size, stop.
measure() {
  local title=$1; shift
  local start end pid
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  xdotool search --sync --onlyvisible --name "$title" >/dev/null
  end=$(date +%s%N)
  sleep 0.3
  local peak
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$(( (end - start) / 1000000 )) $peak"
}

report() {
  local label=$1 title=$2; shift 2
  local times=() peaks=()
  for _ in $(seq 1 "$runs"); do
    read -r t p < <(measure "$title" "$@")
    times+=("$t"); peaks+=("$p")
  done
  printf '%-8s start-up median %4d ms   peak RSS median %6d KiB\n' "$label" \
    "$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')" \
    "$(printf '%s\n' "${peaks[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')"
}

report empty '^empty$' "$work/empty"
report krel '^"Krel' ./build/krel
