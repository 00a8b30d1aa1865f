#!/bin/sh
# Renders a sound effect from its recipe: render-effect.sh <recipe.txt> <output.ogg> <work folder>
# Needs SOX in the environment.
#
# A recipe is a list of layers, one a line: a start time in seconds, then the sox effects that
# make the layer from silence ("0.05 synth 0.2 sine 440 fade 0 0.2 0.15"). '#' starts a comment.
# The layers are mixed, given a short edge fade so nothing clicks, and normalised to a -6 dBFS
# peak, mono at 44.1 kHz.
set -eu
recipe=$1 output=$2 work=$3
name=$(basename "$recipe" .txt)
mkdir -p "$work"
w=$work/$name
rm -f "$w".layer*.wav

n=0
sed 's/#.*//' "$recipe" | while read -r start effects; do
    [ -n "$start" ] || continue
    n=$((n + 1))
    # shellcheck disable=SC2086 # the effects are a word list by design
    "$SOX" -V1 -n -r 44100 -c 1 -e floating-point -b 32 "$w.layer$n.wav" $effects pad "$start" 0
done
set -- "$w".layer*.wav
[ -e "$1" ] || { echo "$recipe: no layers" >&2; exit 1; }
if [ $# -gt 1 ]; then
    "$SOX" -V1 -m "$@" "$w.mix.wav"
else
    cp "$1" "$w.mix.wav"
fi
"$SOX" -V1 "$w.mix.wav" -C 5 -t ogg "$output.part" fade h 0.002 0 0.01 gain -n -6
mv "$output.part" "$output"
