#!/usr/bin/env bash
# Drives the engine demo in a real X window under Xvfb with xdotool: a click lands on a button,
# and after the window is resized (the picture letterboxed and scaled) a click still lands.
# Usage: real_window.sh path/to/varnox-enginedemo. Skips (exit 77) when Xvfb or xdotool is missing.
set -euo pipefail
demo=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/xvfb.sh
source "$here/../lib/xvfb.sh"
require_tools Xvfb xdotool

work=$(mktemp -d)
xvfb_pid=""
demo_pid=""
cleanup() {
    [[ -n "$demo_pid" ]] && kill "$demo_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 1920x1200

SDL_AUDIODRIVER=dummy "$demo" --window 1280x640 --seconds 30 >"$work/out.log" 2>"$work/err.log" &
demo_pid=$!

wait_for() { # wait_for PATTERN: until the demo printed a line matching it
    for _ in $(seq 150); do
        grep -q "$1" "$work/out.log" && return 0
        kill -0 "$demo_pid" 2>/dev/null || { echo "the demo ended early"; cat "$work/err.log"; return 1; }
        sleep 0.1
    done
    echo "timed out waiting for '$1'"; cat "$work/out.log"; cat "$work/err.log"; return 1
}

wait_for '^ready'
window=$(xdotool search --sync --name "Varnox engine demo" | head -1)
xdotool windowmove --sync "$window" 0 0
sleep 0.3
# The Play button: its centre is at canvas units (1152 - 16 - 95, 16 + 3 * 64 + 2 * 12 - 32)
# = (1041, 200) of 1152 x 576, so at (1157, 418) pixels of 1280 x 640.
click() { # click X Y in window coordinates
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.1
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
}
click 1157 418
wait_for '^click demo_play'

# Wider than the game: 160 pixels of bar each side at 1600 x 640, the picture unchanged inside.
xdotool windowsize --sync "$window" 1600 640
wait_for '^resized 1600 640'
sleep 0.3
click $((1157 + 160)) 418
for _ in $(seq 50); do
    [[ $(grep -c '^click demo_play' "$work/out.log") -ge 2 ]] && break
    sleep 0.1
done
if [[ $(grep -c '^click demo_play' "$work/out.log") -lt 2 ]]; then
    echo "the click after the resize did not land"; cat "$work/out.log"; exit 1
fi
# A click on the bar hits nothing.
click 60 418
sleep 0.3
if [[ $(grep -c '^click' "$work/out.log") -ne 2 ]]; then
    echo "a click on the letterbox bar clicked something"; cat "$work/out.log"; exit 1
fi
echo "ok: clicks land before and after a resize"
