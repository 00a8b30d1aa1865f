#!/usr/bin/env bash
# shots.sh PLAY_PROGRAM OUT_DIR [WINDOW...]
#
# Shots of the home screen and of a battle's lane (at its closest zoom, where the art draws largest)
# at each window size, from the same save as varnox-budget, for comparing the art's sharpness between two builds:
#     tools/bench/budget/shots.sh build/release/bin/varnox-play shots 2560x1280 3840x2160
# The save comes from the varnox-budget beside PLAY_PROGRAM, or from $VARNOX_BUDGET.
set -euo pipefail
play=$(realpath "$1")
out=$2
shift 2
windows=("${@:-2560x1280}")
mkdir -p "$out"
out=$(realpath "$out")
for window in "${windows[@]}"; do
    data=$(mktemp -d)
    "${VARNOX_BUDGET:-$(dirname "$play")/varnox-budget}" --save "$data"
    {
        echo "step 20"
        echo "shot $out/$window-home.png"
        echo "tap battle_play"
        echo "step 8"
        echo "shot $out/$window-battle.png"
        echo "quit"
    } | "$play" --data-dir "$data" --seed 7 --clock 1767225600 --window "$window" >"$out/$window.log" 2>&1
    rm -rf "$data"
    echo "$out/$window-home.png $out/$window-battle.png"
done
