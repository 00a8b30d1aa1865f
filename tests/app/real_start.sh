#!/usr/bin/env bash
# Starts the real game in an X window under Xvfb with a fresh data folder and its own stand-in
# server: it reaches the main scene, a second game on the same folder is refused, and closing the
# window (as a window manager's close button does) ends it with status 0 and a save file.
# Usage: real_start.sh path/to/varnox. Skips (exit 77) when Xvfb or xdotool is missing.
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/xvfb.sh
source "$here/../lib/xvfb.sh"
require_tools Xvfb xdotool python3

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 1600x1000
# No session bus: the token is then kept in memory (the keyring has tests of its own). A bus
# without a keyring service would hold every keyring call for its timeout.
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent

SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" --window 1280x640 >"$work/out.log" 2>"$work/err.log" &
game_pid=$!

for _ in $(seq 1200); do
    grep -q "The main scene has loaded." "$work/err.log" && break
    kill -0 "$game_pid" 2>/dev/null || { echo "the game ended before its main scene loaded"; cat "$work/err.log"; exit 1; }
    sleep 0.1
done
grep -q "The main scene has loaded." "$work/err.log" || { echo "timed out waiting for the main scene"; cat "$work/err.log"; exit 1; }

# One game per data folder.
set +e
SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" --window 640x320 >"$work/second.out" 2>"$work/second.err"
second=$?
set -e
if [[ $second -eq 0 ]] || ! grep -q "already running" "$work/second.err"; then
    echo "a second game on the same data folder was not refused (status $second)"; cat "$work/second.err"; exit 1
fi

window=$(xdotool search --sync --name "^Varnox$" | head -1)
python3 "$here/close_window.py" "$window"
status=0
for _ in $(seq 600); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
    echo "the game did not end after its window was closed"; cat "$work/err.log"; exit 1
fi
wait "$game_pid" || status=$?
game_pid=""
if [[ $status -ne 0 ]]; then
    echo "the game ended with status $status"; cat "$work/err.log"; exit 1
fi
if [[ ! -s "$work/data/player_save.bytes" ]]; then
    echo "closing the window left no save file"; ls -la "$work/data"; cat "$work/err.log"; exit 1
fi
echo "ok: the game reached its main scene, refused a second game on its folder and closed with a save"
