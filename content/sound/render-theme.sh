#!/bin/sh
# Renders a looping theme: render-theme.sh <score.abc> <output.ogg> <work folder>
# Needs ABC2MIDI, FLUIDSYNTH, SOX and SOUNDFONT in the environment.
#
# The score gives its loop length in a "% loop-seconds: N" line and ends with a bar of rest, so
# the synthesiser's release and reverb ring past the loop point. That tail is folded back onto
# the start, which makes the seam continuous without a fade. The loop is then levelled to about
# -14 dBFS RMS behind a fast compressor, with the peak kept under -1.5 dBFS.
set -eu
score=$1 output=$2 work=$3
name=$(basename "$score" .abc)
loop=$(sed -n 's/^% *loop-seconds: *\([0-9.]*\).*/\1/p' "$score")
[ -n "$loop" ] || { echo "$score: no '% loop-seconds:' line" >&2; exit 1; }
mkdir -p "$work"
w=$work/$name

"$ABC2MIDI" "$score" -o "$w.mid" -quiet > "$w.abc2midi.log" 2>&1 || { cat "$w.abc2midi.log" >&2; exit 1; }
if grep -qi 'error' "$w.abc2midi.log"; then cat "$w.abc2midi.log" >&2; exit 1; fi
"$FLUIDSYNTH" -ni -q -g 0.5 -r 44100 -F "$w.raw.wav" "$SOUNDFONT" "$w.mid" > /dev/null

"$SOX" -V1 "$w.raw.wav" "$w.body.wav" trim 0 "$loop"
"$SOX" -V1 "$w.raw.wav" "$w.tail.wav" trim "$loop"
"$SOX" -V1 -m -v 1 "$w.body.wav" -v 1 "$w.tail.wav" "$w.loop.wav" trim 0 "$loop"

level() { "$SOX" "$1" -n stats 2>&1 | awk -v what="$2" '$0 ~ what {print $4}'; }
pre=$(awk -v r="$(level "$w.loop.wav" 'RMS lev dB')" 'BEGIN { print -18 - r }')
# The compressor runs over the loop twice and the second pass is kept, so it enters the loop in
# the state the loop's own end leaves it in and the seam stays continuous.
"$SOX" -V1 "$w.loop.wav" "$w.loop.wav" "$w.twice.wav"
"$SOX" -V1 "$w.twice.wav" "$w.squeezed.wav" gain "$pre" compand 0,0.08 3:-60,-60,-14,-14,0,-8 0 -90 0.001 \
    trim "$loop" "$loop"
gain=$(awk -v r="$(level "$w.squeezed.wav" 'RMS lev dB')" -v p="$(level "$w.squeezed.wav" 'Pk lev dB')" \
    'BEGIN { g = -14 - r; if (p + g > -1.5) g = -1.5 - p; print g }')
"$SOX" -V1 "$w.squeezed.wav" -C 5 -t ogg "$output.part" gain "$gain"
mv "$output.part" "$output"
