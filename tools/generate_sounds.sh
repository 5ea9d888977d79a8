#!/bin/sh
# Writes the table's sound effects and the interface's four feedback cues to
# resources/sounds/ with sox (tones, clicks, noise) and lame (mp3). Asset tool
# only: the build uses the committed files.
#   apt-get install -y sox lame
#   tools/generate_sounds.sh            everything
#   tools/generate_sounds.sh feedback   the feedback cues only (sox alone)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/resources/sounds"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

only=${1:-}
tools="sox lame"
[ "$only" = feedback ] && tools=sox
for tool in $tools; do
  command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install -y sox lame)" >&2; exit 1; }
done

rate=22050
fmt="-r $rate -c 1 -b 16"

# The interface's feedback cues: short, quiet and without noise, so the same
# script writes the same files.
feedback() {
  # peek: one soft high tick.
  sox -n $fmt "$tmp/peek.wav" synth 0.05 sine 1760 fade l 0.002 0.05 0.045 gain -12
  sox "$tmp/peek.wav" "$out/feedback_peek.wav"
  # cancel: a short falling blip.
  sox -n $fmt "$tmp/cancel.wav" synth 0.12 sine 880-440 fade l 0.003 0.12 0.1 gain -12
  sox "$tmp/cancel.wav" "$out/feedback_cancel.wav"
  # try again: two quick taps on the same note.
  sox -n $fmt "$tmp/ta1.wav" synth 0.06 sine 660 fade l 0.002 0.06 0.055 gain -12
  sox "$tmp/ta1.wav" "$tmp/ta2.wav" pad 0.1 0
  sox -m "$tmp/ta1.wav" "$tmp/ta2.wav" "$out/feedback_try_again.wav"
  # failed: a low buzz that drops.
  sox -n $fmt "$tmp/failed.wav" synth 0.25 square 220-150 gain -16 lowpass 1200 fade l 0.005 0.25 0.2
  sox "$tmp/failed.wav" "$out/feedback_failed.wav"
}

if [ "$only" = feedback ]; then
  feedback
  ls -l "$out"/feedback_*
  exit 0
fi
feedback

# One clay chip landing on another: a bright click with a short ring.
click() { # file, pitch
  sox -n $fmt "$tmp/n_$1" synth 0.035 whitenoise gain -8 fade l 0 0.035 0.033 highpass 2500
  sox -n $fmt "$tmp/t_$1" synth 0.06 sine "$2" fade l 0 0.06 0.058 gain -14
  sox -m "$tmp/n_$1" "$tmp/t_$1" "$tmp/$1"
}

# Chips dropped one after another, each at its own delay (seconds).
chips() { # file, delays...
  target=$1; shift
  i=0; parts=""
  for delay in "$@"; do
    i=$((i + 1))
    click "c$i.wav" $((2600 + (i * 373) % 900))
    sox "$tmp/c$i.wav" "$tmp/d$i.wav" pad "$delay" 0
    parts="$parts $tmp/d$i.wav"
  done
  if [ "$i" -eq 1 ]; then cp $parts "$target"; else sox -m $parts "$target" norm -3; fi
}

# MPEG-1 Layer III at 44.1 kHz: at 22.05 kHz lame writes MPEG-2, whose
# 576-sample first frame lies wholly inside the encoder's delay and reaches
# the player's decoder as a frame of nothing (GStreamer's "size > 0" assertion
# at every sound).
mp3() { # wav, name
  lame --quiet -m m -b 64 --resample 44.1 "$1" "$out/$2"
}

# bet and call: two chips.
chips "$tmp/chip.wav" 0 0.07
sox "$tmp/chip.wav" "$out/chip.wav" norm -3

# raise: a short run of chips.
chips "$tmp/raise.wav" 0 0.06 0.11 0.15 0.2
mp3 "$tmp/raise.wav" raise.mp3

# all in: a whole stack pushed in, chips tumbling over a low swell.
chips "$tmp/allin_chips.wav" 0 0.05 0.09 0.12 0.16 0.19 0.23 0.26 0.31 0.35 0.42 0.5
sox -n $fmt "$tmp/swell.wav" synth 0.9 brownnoise fade q 0.2 0.9 0.5 lowpass 500 gain -12
sox -m "$tmp/allin_chips.wav" "$tmp/swell.wav" "$tmp/allin.wav" norm -3
mp3 "$tmp/allin.wav" allin.mp3

# check: two knuckle knocks on the rail.
sox -n $fmt "$tmp/knock.wav" synth 0.09 sine 170 sine 340 fade l 0 0.09 0.085 gain -3
sox -n $fmt "$tmp/knock_n.wav" synth 0.03 pinknoise fade l 0 0.03 0.028 lowpass 1500 gain -10
sox -m "$tmp/knock.wav" "$tmp/knock_n.wav" "$tmp/knock1.wav"
sox "$tmp/knock1.wav" "$tmp/knock2.wav" pad 0.16 0
sox -m "$tmp/knock1.wav" "$tmp/knock2.wav" "$tmp/check.wav" norm -3
mp3 "$tmp/check.wav" check.mp3

# fold: cards slid across the felt.
sox -n $fmt "$tmp/fold.wav" synth 0.32 pinknoise fade q 0.04 0.32 0.22 sinc 900-5000 norm -6
mp3 "$tmp/fold.wav" fold.mp3

# winning a pot: a rising plucked arpeggio and a chord to finish.
i=0; parts=""
for step in C5:0 E5:0.11 G5:0.22 C6:0.33; do
  sox -n $fmt "$tmp/w$i.wav" synth 0.5 pluck "${step%%:*}" fade l 0 0.5 0.45 pad "${step#*:}" 0
  parts="$parts $tmp/w$i.wav"; i=$((i + 1))
done
sox -n $fmt "$tmp/wchord.wav" synth 0.9 pluck C5 pluck E5 pluck G5 pluck C6 fade l 0 0.9 0.85 pad 0.46 0
sox -m $parts "$tmp/wchord.wav" "$tmp/win.wav" norm -3
mp3 "$tmp/win.wav" WhenYouWinPot.mp3

# opening the cashier: the drawer click and a bell.
click "kc.wav" 3000
sox -n $fmt "$tmp/bell.wav" synth 0.7 sine 2093 sine 2637 fade l 0 0.7 0.68 pad 0.08 0
sox -m "$tmp/kc.wav" "$tmp/bell.wav" "$tmp/kaching.wav" norm -3
sox "$tmp/kaching.wav" "$out/ka-ching.wav"

# time running out: three quick warning beeps.
i=0; parts=""
for delay in 0 0.22 0.44; do
  sox -n $fmt "$tmp/b$i.wav" synth 0.09 square 1000 fade t 0.005 0.09 0.02 lowpass 3000 pad "$delay" 0
  parts="$parts $tmp/b$i.wav"; i=$((i + 1))
done
sox -m $parts "$tmp/time.wav" norm -6
sox "$tmp/time.wav" "$out/TimeRunning.wav"

# the time bank starts: two rising chime tones.
sox -n $fmt "$tmp/tb1.wav" synth 0.45 sine E5 sine E6 fade l 0 0.45 0.4 gain -6
sox -n $fmt "$tmp/tb2.wav" synth 0.6 sine B5 sine B6 fade l 0 0.6 0.55 gain -6 pad 0.18 0
sox -m "$tmp/tb1.wav" "$tmp/tb2.wav" "$tmp/timebank.wav" norm -3
mp3 "$tmp/timebank.wav" timeBank.mp3

# your turn: a soft two-note ding.
sox -n $fmt "$tmp/y1.wav" synth 0.5 sine A5 sine A6 fade l 0 0.5 0.45 gain -8
sox -n $fmt "$tmp/y2.wav" synth 0.8 sine D6 sine D7 fade l 0 0.8 0.75 gain -8 pad 0.14 0
sox -m "$tmp/y1.wav" "$tmp/y2.wav" "$tmp/turn.wav" norm -4
mp3 "$tmp/turn.wav" waitingover.mp3

ls -l "$out"
