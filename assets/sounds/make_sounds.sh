#!/usr/bin/env bash
# Synthesises the game's sound effects with sox only (no samples), so the
# whole set can be rebuilt or tweaked from this one file.
#
#   ./make_sounds.sh            writes the mp3 files next to this script
#   ./make_sounds.sh OUTDIR     writes them into OUTDIR
#
# Needs: sox with mp3 support (Debian: sox libsox-fmt-mp3), awk.
set -euo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
OUT=${1:-$HERE}
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)

RATE=44100
KBPS=80            # mp3 bit rate: small files, fine for effects
TARGET_RMS=-19     # every file is brought to this RMS level (dBFS)
PEAK_MAX=-2.0      # peak ceiling before encoding; mp3 adds a little overshoot
# Intermediates are 32-bit float so scaling between steps loses nothing.
FMT=(-e floating-point -b 32)

# -R: repeatable noise, so re-running gives byte-identical files
export SOX_OPTS="${SOX_OPTS:-} -R"

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# ---------------------------------------------------------------- helpers --

calc() { awk "BEGIN{printf \"%.4f\", $*}"; }

# hz NOTE [CENTS] -> frequency, e.g. hz C#4 -> 277.183; cents allow detuning.
hz() {
  awk -v n="$1" -v c="${2:-0}" 'BEGIN{
    split("C 0 D 2 E 4 F 5 G 7 A 9 B 11", t, " ")
    for (i = 1; i < 12; i += 2) base[t[i]] = t[i+1]
    l = substr(n, 1, 1); r = substr(n, 2); a = 0
    if (substr(r, 1, 1) == "#") { a = 1;  r = substr(r, 2) }
    else if (substr(r, 1, 1) == "b") { a = -1; r = substr(r, 2) }
    m = 12 * (r + 1) + base[l] + a
    printf "%.3f", 440 * 2 ^ ((m - 69 + c / 100) / 12) }'
}

# Every voice is rendered to its own file and appended to PARTS; a "bus"
# mixes PARTS down, which keeps each sound a flat list of layers.
PARTS=()
_n=0
_next() { _n=$((_n + 1)); V="$TMP/p$_n.wav"; }

# osc START DUR VOL ATTACK RELEASE "SYNTH-CHANNELS" [EFFECTS...]
# SYNTH-CHANNELS is a list of sox synth channels ("sawtooth 220 sine 110 ..."),
# summed to mono.  FT (fade shape, default q) may be set per call.  The
# gain -8 leaves headroom for resonant filters and reverb.
osc() {
  local st=$1 d=$2 v=$3 a=$4 r=$5 w n=0
  local -a chans
  read -r -a chans <<<"$6"
  shift 6
  for w in "${chans[@]}"; do
    case $w in sine | square | triangle | sawtooth | trapezium | exp | \
      whitenoise | noise | pinknoise | brownnoise | pluck) n=$((n + 1)) ;;
    esac
  done
  _next
  sox -r $RATE -c "$n" -n "${FMT[@]}" "$V" synth "$d" "${chans[@]}" remix - \
    fade "${FT:-q}" "$a" "$d" "$r" gain -8 "$@" vol "$v" pad "$st" 0
  PARTS+=("$V")
}

# bus NAME [EFFECTS...]: mix PARTS into a peak-normalised layer NAME.
bus() {
  local name=$1
  shift
  if ((${#PARTS[@]} == 1)); then
    sox "${PARTS[0]}" "${FMT[@]}" "$TMP/$name.wav" gain -n -8 "$@" gain -n -3
  else
    sox -m "${PARTS[@]}" "${FMT[@]}" "$TMP/$name.wav" gain -n -8 "$@" gain -n -3
  fi
  PARTS=()
}
# use NAME VOL: put a finished bus back into PARTS at the given level.
use() { _next; sox "$TMP/$1.wav" "$V" vol "$2"; PARTS+=("$V"); }

# ------------------------------------------------------------ instruments --

brass() { # START DUR VOL NOTE
  local f
  f=$(hz "$4")
  osc "$1" "$2" "$3" "$(calc "($2<0.14)?$2*0.25:0.035")" "$(calc "($2<0.24)?$2*0.5:(($2<1)?0.12:0.4)")" \
    "sawtooth $f sawtooth $(hz "$4" 7) square $(hz "$4" -6)" \
    lowpass 2600 lowpass 3800
}
pad() { # START DUR VOL ATTACK "NOTES" [EFFECTS...]
  local st=$1 d=$2 v=$3 a=$4 chan="" n
  for n in $5; do
    chan+="sawtooth $(hz "$n" -9) sawtooth $(hz "$n" 9) triangle $(hz "$n") "
  done
  shift 5
  osc "$st" "$d" "$v" "$a" "$(calc "$d*0.4")" "$chan" lowpass 1500 "$@"
}
bell() { # START DUR VOL NOTE -- inharmonic partials, the higher ones die first
  local f
  f=$(hz "$4")
  FT=l osc "$1" "$2" "$3" 0.002 "$(calc "$2-0.003")" "sine $f"
  FT=l osc "$1" "$(calc "$2*0.6")" "$(calc "$3*0.5")" 0.002 "$(calc "$2*0.6-0.003")" "sine $(calc "$f*2.76")"
  FT=l osc "$1" "$(calc "$2*0.3")" "$(calc "$3*0.3")" 0.001 "$(calc "$2*0.3-0.002")" "sine $(calc "$f*5.40")"
  FT=l osc "$1" "$(calc "$2*0.8")" "$(calc "$3*0.35")" 0.002 "$(calc "$2*0.8-0.003")" "sine $(calc "$f*2")"
}
kick() { # START VOL [TOP-HZ]
  FT=l osc "$1" 0.32 "$2" 0.002 0.3 "sine ${3:-140}/42"
}
hat() { # START VOL
  FT=l osc "$1" 0.05 "$2" 0.001 0.048 "whitenoise" highpass 7500
}
tick() { # START VOL HZ -- a dry clock-like click
  FT=l osc "$1" 0.03 "$2" 0.001 0.028 "square $3" bandpass "$3" 2q
}
cymbal() { # START DUR VOL
  FT=l osc "$1" "$2" "$3" 0.002 "$(calc "$2-0.004")" "whitenoise pinknoise" \
    highpass 3500 lowpass 13000
}
swell() { # START DUR VOL -- noise rising into a downbeat
  osc "$1" "$2" "$3" "$(calc "$2-0.03")" 0.02 "whitenoise pinknoise" highpass 2500
}
murmur() { # START DUR VOL -- a fluttering, crowd-like band of noise that grows
  osc "$1" "$2" "$3" "$(calc "$2-0.03")" 0.02 "pinknoise brownnoise" \
    bandpass 900 1.5o tremolo 7 35
}
timp() { # START DUR VOL NOTE
  local f
  f=$(hz "$4")
  FT=l osc "$1" "$2" "$3" 0.003 "$(calc "$2-0.005")" \
    "sine $(calc "$f*1.05")/$f sine $(calc "$f*1.52") brownnoise" lowpass 900
}
drone() { # START DUR VOL ATTACK "NOTES" CUTOFF [EFFECTS...]
  local st=$1 d=$2 v=$3 a=$4 chan="" n
  for n in $5; do chan+="sawtooth $(hz "$n") sine $(hz "$n" 4) "; done
  local cut=$6
  shift 6
  osc "$st" "$d" "$v" "$a" "$(calc "$d*0.3")" "$chan" lowpass "$cut" lowpass "$cut" "$@"
}
blip() { # START VOL HZ -- one "vote" pip
  FT=l osc "$1" 0.07 "$2" 0.002 0.065 "square $3 sine $(calc "$3*2")" lowpass 3500
}
# whoosh START DUR VOL F0 F1: band-passed noise grains whose centre glides
# from F0 to F1, with a flanger on top for the jet-like sweep.
whoosh() {
  local st=$1 d=$2 v=$3 f0=$4 f1=$5 i steps=14 f t g
  local step
  step=$(calc "$d/($steps+1)")
  for ((i = 0; i < steps; i++)); do
    f=$(calc "$f0*($f1/$f0)^($i/($steps-1))")
    t=$(calc "$st+$i*$step")
    g=$(calc "0.15+0.85*sin(3.14159*($i+0.5)/$steps)")
    osc "$t" "$(calc "$step*2")" "$g" "$step" "$step" "pinknoise whitenoise" \
      bandpass "$f" 1.2o
  done
}

# finish NAME [EFFECTS...]: mix PARTS, block DC and sub-sonic rumble, level
# to TARGET_RMS with the peak kept under PEAK_MAX (soft-limiting only if the
# sound is too spiky), add click-free edges and encode.
levels() { sox "$1" -n stats 2>&1 | awk '/^Pk lev dB/{p=$4} /^RMS lev dB/{r=$4} END{print p, r}'; }
finish() {
  local name=$1 raw="$TMP/$1.raw.wav" cur pk rms g k
  shift
  if ((${#PARTS[@]} == 1)); then
    sox "${PARTS[0]}" "${FMT[@]}" "$raw" gain -n -8 "$@" highpass 18 gain -n -3
  else
    sox -m "${PARTS[@]}" "${FMT[@]}" "$raw" gain -n -8 "$@" highpass 18 gain -n -3
  fi
  PARTS=()
  cur=$raw
  for k in 1 2 3 4 5 6 7; do
    read -r pk rms < <(levels "$cur")
    g=$(calc "$TARGET_RMS-($rms)")
    if ((k == 7)) || awk -v p="$pk" -v g="$g" -v m="$PEAK_MAX" 'BEGIN{exit !(p+g <= m)}'; then
      break
    fi
    # too spiky for the target: squash the loudest peaks a little and retry
    sox "$cur" "${FMT[@]}" "$TMP/$name.lim$k.wav" gain -n -1 \
      compand 0.001,0.08 6:-80,-80,-14,-14,-1,-8 0 -90 0.002 gain -n -3
    cur="$TMP/$name.lim$k.wav"
  done
  # if limiting could not reach the target, obey the peak ceiling instead
  g=$(awk -v p="$pk" -v g="$g" -v m="$PEAK_MAX" 'BEGIN{printf "%.2f", (p+g > m) ? m-p : g}')
  sox "$cur" -r $RATE -c 1 -C "$KBPS" "$OUT/$name.mp3" gain "$g" fade q 0.004 -0 0.03
  printf '  %-11s done\n' "$name.mp3"
}

# ------------------------------------------------------------------ sounds --

echo "Synthesising into $OUT"

# sigl: start-up theme -- bright C-major brass fanfare over pads, a bass
# pulse and drums, ending on a held chord with a cymbal.
make_sigl() {
  local m s d n
  for m in 0:.25:G4 .25:.25:C5 .5:.5:E5 1:.75:G5 1.75:.25:E5 \
    2:.5:F5 2.5:.5:A5 3:.25:G5 3.25:.25:F5 3.5:.5:E5 \
    4:.25:D5 4.25:.25:E5 4.5:.25:F5 4.75:.75:G5 5.5:.25:B4 5.75:.25:D5 \
    6:2.6:C6; do
    IFS=: read -r s d n <<<"$m"
    brass "$s" "$(calc "$d+0.05")" 1 "$n"
  done
  for m in 6:2.6:G5 6:2.6:E5; do
    IFS=: read -r s d n <<<"$m"
    brass "$s" "$d" 0.6 "$n"
  done
  bus lead pad 0 1.5 reverb 45 50 70
  for m in 0:.25:G3 .25:.25:C4 .5:.5:E4 1:.75:G4 1.75:.25:E4 \
    2:.5:F4 2.5:.5:A4 3:.25:G4 3.25:.25:F4 3.5:.5:E4 \
    4:.25:D4 4.25:.25:E4 4.5:.25:F4 4.75:.75:G4 5.5:.25:B3 5.75:.25:D4 6:2.6:C4; do
    IFS=: read -r s d n <<<"$m"
    brass "$s" "$(calc "$d+0.05")" 1 "$n"
  done
  bus lead2 pad 0 1.5 reverb 45 50 70
  pad 0 2.1 1 0.3 "C3 E3 G3 C4"
  pad 2 2.1 1 0.2 "F3 A3 C4"
  pad 4 2.1 1 0.2 "G3 B3 D4"
  pad 6 3.2 1 0.15 "C3 G3 C4 E4"
  bus pads pad 0 1 reverb 60 50 90
  local i
  for ((i = 0; i < 24; i++)); do
    local root=C2
    ((i >= 8)) && root=F2
    ((i >= 16)) && root=G2
    osc "$(calc "$i*0.25")" 0.22 1 0.005 0.08 "sawtooth $(hz $root) square $(hz $root 5)" lowpass 700
  done
  osc 6 2.8 1 0.005 1.2 "sawtooth $(hz C2) square $(hz C1)" lowpass 500
  bus bass
  for ((i = 0; i < 12; i++)); do kick "$(calc "$i*0.5")" 1; done
  for ((i = 0; i < 12; i++)); do hat "$(calc "$i*0.5+0.25")" 0.5; done
  swell 4.9 1.1 0.5
  cymbal 6 2.8 0.8
  kick 6 1.2 160
  timp 0 1.2 1 C2
  timp 6 2.5 1 C2
  bus drums pad 0 0.5 reverb 25 50 40
  use lead 0.9; use lead2 0.45; use pads 0.55; use bass 0.55; use drums 0.75
  finish sigl trim 0 9.6 fade q 0 -0 0.8
}

# dom*: beds under a new question.  Each step down the ladder gets a lower
# drone, a faster pulse and more dissonance.
make_domfa() { # calm: open D major 9, heartbeat at 60 bpm
  drone 0 10 1 2.5 "D2 A2" 600 tremolo 0.25 20
  bus drone
  pad 0 10 1 3 "D3 F#3 A3 E4" tremolo 0.5 25
  bus pad pad 0 0.5 reverb 70 50 100
  local i
  for ((i = 0; i < 10; i++)); do kick "$i" 0.6 90; done
  for ((i = 0; i < 10; i++)); do tick "$(calc "$i+0.5")" 0.25 1800; done
  bus pulse pad 0 0.3 reverb 30
  bell 2.5 2.5 0.5 A5; bell 4.5 2.5 0.4 F#5; bell 6.5 2.5 0.45 E5
  bus bells pad 0 1 reverb 80 40 100
  use drone 0.35; use pad 0.7; use pulse 0.4; use bells 0.3
  finish domfa trim 0 10.3 fade q 1.0 -0 1.5
}
make_domme() { # tense: E minor over a low drone, minor ninth creeping in, 100 bpm
  drone 0 10 1 1.5 "E1 E2 B2" 450 tremolo 0.4 30
  bus drone
  pad 0 10 1 1.5 "E3 G3 B3" tremolo 5 35
  bus pad pad 0 0.5 reverb 60 50 90
  osc 3 7 1 4 1.5 "sawtooth $(hz F4 -5) sawtooth $(hz F4 5)" lowpass 1800 tremolo 5.5 30
  osc 5 5 0.8 3 1 "sawtooth $(hz B4 -6) sine $(hz B4 6)" lowpass 2500
  bus strings pad 0 0.5 reverb 60
  local i
  for ((i = 0; i < 17; i++)); do kick "$(calc "$i*0.6")" 0.8 110; done
  for ((i = 0; i < 33; i++)); do tick "$(calc "$i*0.3+0.15")" 0.3 2200; done
  bus pulse pad 0 0.3 reverb 25
  use drone 0.45; use pad 0.5; use strings 0.4; use pulse 0.5
  finish domme trim 0 10.3 fade q 0.6 -0 1.5
}
make_domdu() { # very tense: beating minor seconds, tritone cluster, 140 bpm, riser
  drone 0 10 1 1 "C1 C2 C#2" 380 tremolo 0.7 35
  bus drone
  pad 0 10 1 1 "C3 C#3 F#3 G4" tremolo 8 45
  bus pad pad 0 0.5 reverb 55 50 80
  osc 0 10 1 9.5 0.3 "sawtooth $(hz C4)/$(hz C5) sawtooth $(hz F#4)/$(hz F#5)" lowpass 2200
  bus riser pad 0 0.3 reverb 40
  local i b
  for ((i = 0; i < 23; i++)); do
    b=$(calc "$i*0.4286")
    kick "$b" 1 120
    kick "$(calc "$b+0.14")" 0.6 100
  done
  for ((i = 0; i < 46; i++)); do tick "$(calc "$i*0.2143+0.107")" 0.35 2600; done
  for i in 0 3.43 6.86; do timp "$i" 1.8 1 C2; done
  bus pulse pad 0 0.3 reverb 25
  use drone 0.5; use pad 0.45; use riser 0.35; use pulse 0.55
  finish domdu trim 0 10.3 fade q 0.4 -0 1.2
}

# cor*: right answer -- a rising major arpeggio into a held chord; each band
# is brighter and bigger than the last.
make_corfa() {
  local i n
  i=0
  for n in C5 E5 G5 C6; do bell "$(calc "$i*0.09")" 1.6 1 "$n"; i=$((i + 1)); done
  bus bells pad 0 0.8 reverb 50 50 80
  osc 0.36 1.6 1 0.05 0.9 "triangle $(hz C4) triangle $(hz E4) triangle $(hz G4) triangle $(hz C5)"
  bus chord pad 0 0.8 reverb 60 50 80
  use bells 0.8; use chord 0.5
  finish corfa trim 0 2.3
}
make_corme() {
  local i n
  i=0
  for n in D4 F#4 A4 D5; do brass "$(calc "$i*0.08")" 0.14 1 "$n"; i=$((i + 1)); done
  for n in D4 F#4 A4 D5; do brass 0.32 1.7 0.8 "$n"; done
  bus brass pad 0 0.9 reverb 50 50 80
  i=0
  for n in A5 D6 F#6 A6; do bell "$(calc "0.32+$i*0.06")" 1.6 1 "$n"; i=$((i + 1)); done
  bus bells pad 0 0.8 reverb 60 50 90
  kick 0.32 1 150
  cymbal 0.32 1.8 0.5
  bus drums
  use brass 0.8; use bells 0.35; use drums 0.55
  finish corme trim 0 2.6
}
make_cordi() {
  local i n
  for ((i = 0; i < 10; i++)); do timp "$(calc "$i*0.04")" 0.3 "$(calc "0.3+$i*0.07")" B1; done
  swell 0 0.45 0.7
  kick 0.45 1.2 170
  timp 0.45 2 1 E2
  cymbal 0.45 2.5 0.9
  bus drums pad 0 0.5 reverb 30 50 60
  for n in E3 B3 E4 G#4 B4 E5; do brass 0.45 2.1 0.8 "$n"; done
  i=0
  for n in B3 E4 G#4; do brass "$(calc "0.2+$i*0.08")" 0.12 1 "$n"; i=$((i + 1)); done
  bus brass pad 0 1 reverb 55 50 90
  i=0
  for n in E6 G#6 B6 E7 B6 E7; do bell "$(calc "0.5+$i*0.07")" 1.8 1 "$n"; i=$((i + 1)); done
  bus bells pad 0 1 reverb 70 50 100
  use brass 0.8; use drums 0.6; use bells 0.3
  finish cordi trim 0 3.0
}

# wro*: wrong answer -- a falling, drooping line; the middle band is lower
# and darker.
make_wrofa() {
  osc 0 0.45 1 0.03 0.1 "sawtooth $(hz Bb3) sawtooth $(hz Bb3 8)" lowpass 1100
  osc 0.45 0.45 1 0.03 0.1 "sawtooth $(hz A3) sawtooth $(hz A3 8)" lowpass 1000
  osc 0.9 1.3 1 0.03 0.6 "sawtooth $(hz Ab3):$(hz F3) sawtooth $(hz Ab3 8):$(hz F3 8)" \
    lowpass 900 tremolo 5 30
  bus lead pad 0 0.5 reverb 40 50 70
  pad 0 2.2 1 0.2 "F2 C3 Ab3"
  bus low pad 0 0.4 reverb 40
  use lead 0.9; use low 0.3
  finish wrofa trim 0 2.5
}
make_wrome() {
  local i n
  i=0
  for n in E3 Eb3 D3; do
    osc "$(calc "$i*0.42")" 0.42 1 0.03 0.1 "sawtooth $(hz $n) sawtooth $(hz $n 10)" lowpass 800
    i=$((i + 1))
  done
  osc 1.26 1.4 1 0.03 0.7 "sawtooth $(hz Db3):$(hz Bb2) sawtooth $(hz Db3 10):$(hz Bb2 10)" \
    lowpass 700 tremolo 4 40
  bus lead pad 0 0.5 reverb 45 50 80
  drone 0 2.7 1 0.05 "C2 Db2" 300
  timp 0 1.5 0.9 C2
  bus low pad 0 0.4 reverb 40
  use lead 0.9; use low 0.5
  finish wrome trim 0 2.9
}

# pa*: fifty-fifty -- a whoosh and a chime, darker by band.
make_pafa() {
  whoosh 0 0.9 1 500 5000
  bus whoosh flanger 0 6 0 70 1.1 sin pad 0 0.3 reverb 30
  bell 0.8 0.9 1 E6
  bell 0.86 0.9 0.7 B6
  bus chime pad 0 0.5 reverb 60 50 80
  use whoosh 0.6; use chime 0.6
  finish pafa trim 0 1.7
}
make_pame() {
  whoosh 0 1.0 1 300 4500
  whoosh 0.55 0.6 0.6 3500 800
  bus whoosh flanger 0 8 0 80 0.9 sin pad 0 0.3 reverb 35
  bell 0.9 1.0 1 A5
  bell 1.02 1.0 0.8 E6
  bus chime pad 0 0.5 reverb 60 50 80
  use whoosh 0.6; use chime 0.6
  finish pame trim 0 1.9
}
make_padu() {
  whoosh 0 1.1 1 180 2800
  bus whoosh flanger 0 10 0 85 0.7 sin pad 0 0.3 reverb 40
  kick 1.0 1 110
  timp 1.0 1.0 0.7 C2
  bus thud
  bell 1.0 1.1 1 C6
  bell 1.0 1.1 0.8 F#6
  bell 1.12 1.0 0.7 Eb6
  bus chime pad 0 0.5 reverb 60 50 80
  use whoosh 0.7; use thud 0.45; use chime 0.4
  finish padu trim 0 2.1
}

# pub*: audience poll -- vote pips that get denser and higher, a crowd-like
# murmur under them, and a chord when the count lands.
votes() { # COUNT SPREAD-HZ BASE-HZ SEED END
  local t f
  while read -r t f; do blip "$t" 0.8 "$f"; done < <(awk -v c="$1" -v s="$2" \
    -v b="$3" -v seed="$4" -v e="$5" 'BEGIN{ srand(seed)
      for (i = 0; i < c; i++) { x = i / c
        t = e * (1 - (1 - x) ^ 1.6)         # accelerating
        printf "%.4f %.1f\n", t, b * 2 ^ (x * 1.2) + rand() * s }}')
}
make_pubfa() {
  votes 38 500 700 11 2.0
  bus votes pad 0 0.3 reverb 30 50 50
  murmur 0 2.05 1
  bus swell
  for n in C6 E6 G6; do bell 2.05 0.7 1 $n; done
  osc 2.05 0.7 1 0.01 0.5 "triangle $(hz C5) triangle $(hz E5) triangle $(hz G5)"
  bus result pad 0 0.5 reverb 50 50 80
  use votes 0.6; use swell 0.3; use result 0.5
  finish pubfa trim 0 2.8
}
make_pubme() {
  votes 52 400 500 23 2.25
  bus votes pad 0 0.3 reverb 30 50 50
  murmur 0 2.3 1
  drone 0 2.3 1 1.5 "A1 E2" 400 tremolo 6 40
  bus swell
  osc 2.3 0.7 1 0.01 0.5 "triangle $(hz A4) triangle $(hz C5) triangle $(hz E5) triangle $(hz B5)"
  for n in A5 E6; do bell 2.3 0.7 1 $n; done
  kick 2.3 0.8 120
  bus result pad 0 0.5 reverb 50 50 80
  use votes 0.6; use swell 0.35; use result 0.5
  finish pubme trim 0 3.0
}

# tele: a telephone bell -- two tones alternating at 20 Hz, rung three times.
make_tele() {
  local a b
  a=$(hz A5 -40)
  b=$(hz C#6 30)
  sox -r $RATE -c 3 -n "${FMT[@]}" "$TMP/ta.wav" synth 0.025 \
    sine "$a" sine "$(calc "$a*2.01")" sine "$(calc "$a*3.02")" \
    remix 1v0.6,2v0.25,3v0.15 fade h 0.002 0.025 0.002
  sox -r $RATE -c 3 -n "${FMT[@]}" "$TMP/tb.wav" synth 0.025 \
    sine "$b" sine "$(calc "$b*2.01")" sine "$(calc "$b*3.02")" \
    remix 1v0.6,2v0.25,3v0.15 fade h 0.002 0.025 0.002
  sox "$TMP/ta.wav" "$TMP/tb.wav" "${FMT[@]}" "$TMP/ring1.wav" repeat 17 fade q 0.02 -0 0.08
  local s
  for s in 0 1.3 2.6; do
    _next
    # every ring padded to the full length so the reverb tail has room
    sox "$TMP/ring1.wav" "$V" pad "$s" "$(calc "2.9-$s")"
    PARTS+=("$V")
  done
  finish tele reverb 20 60 20
}

# fin*: end of the phone call -- hang-up click, engaged pips, then a chord
# whose tension follows the band.
hangup() { # PIP-NOTE
  FT=l osc 0 0.06 1 0.001 0.055 "brownnoise whitenoise" bandpass 1200 2q
  osc 0 0.09 1 0.002 0.08 "sine 90/50"
  local s
  for s in 0.15 0.37 0.59; do osc "$s" 0.14 0.45 0.005 0.01 "sine $(hz "$1")"; done
}
make_finfa() {
  hangup A4
  bus phone
  pad 0.8 1.3 1 0.25 "F3 C4 G4 A4"
  bell 0.8 1.2 0.5 C6
  bus after pad 0 0.6 reverb 60 50 90
  use phone 0.7; use after 0.6
  finish finfa trim 0 2.1
}
make_finme() {
  hangup G4
  bus phone
  pad 0.8 1.3 1 0.15 "E3 G3 B3 F4" tremolo 6 40
  kick 0.8 0.9 110
  kick 1.3 0.7 100
  bus after pad 0 0.6 reverb 50 50 80
  use phone 0.7; use after 0.65
  finish finme trim 0 2.1
}
make_findu() {
  hangup F#4
  bus phone
  drone 0.8 1.4 1 0.05 "C1 C2 C#2" 380 tremolo 8 40
  pad 0.8 1.4 1 0.05 "C3 C#3 F#3 G3" tremolo 9 50
  timp 0.8 1.4 1 C2
  kick 0.8 1 140
  osc 1.0 1.2 0.7 1.0 0.05 "sawtooth $(hz F#4)/$(hz C5)" lowpass 2000
  bus after pad 0 0.5 reverb 45 50 70
  use phone 0.65; use after 0.7
  finish findu trim 0 2.3
}

for s in sigl domfa domme domdu corfa corme cordi wrofa wrome \
  pafa pame padu pubfa pubme tele finfa finme findu; do
  "make_$s"
done
echo "All sounds written to $OUT"
