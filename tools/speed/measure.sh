#!/usr/bin/env bash
# The speed figures, measured on a built tree (it builds nothing):
#
#     tools/speed/measure.sh [BUILD_DIR]        # default build/release
#
# In one run, under Xvfb, it starts the bare-SDL floor (varnox-floor) and the game
# (BUILD_DIR/bin/varnox on a returning player's save in a fresh data folder, with its built-in
# server) one after the other, RUNS times (default 5), and reads for each:
#   - the start-up time: from the exec to the floor's "presented" line, or to the game's own
#     "The home screen is shown." line (written once the first frame of the main scene is presented);
#   - the resident memory (VmRSS) two seconds after that;
#   - the processor time (utime + stime of every thread) over REST_SECONDS (default 20) at rest
#     (from the moment the game holds its looping animations still, thirty seconds after the last
#     input), then as long again minimised.
# Then the battle frame of varnox-bench (100 units on the real battle stage: the main thread's
# time before drawing, p50 and p99, and the draw calls) and a whole battle through the play driver
# (varnox-speed play: simulated seconds over wall seconds). It prints each figure as the median of
# the runs, beside the floor and the target, with the machine's load before and after.
set -euo pipefail

build=${1:-build/release}
runs=${RUNS:-5}
rest=${REST_SECONDS:-20}
bin=$(cd "$build/bin" && pwd)
for program in varnox varnox-floor varnox-speed varnox-bench; do
    [[ -x "$bin/$program" ]] || { echo "measure.sh: $bin/$program is missing; build $build first" >&2; exit 2; }
done
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../tests/lib/xvfb.sh
source "$here/../../tests/lib/xvfb.sh"
require_tools Xvfb xdotool python3

work=$(mktemp -d)
xvfb_pid=""
pid=""
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb 1600x1000
# No sound card and no session bus here: the dummy sound driver (the game still mixes its music),
# and no keyring to wait for.
export SDL_AUDIODRIVER=dummy
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent

ticks=$(getconf CLK_TCK)
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# Starts "$@" in the background with every line of its standard error stamped with the time it
# came; sets `pid` and `started`.
launch() {
    local log=$1
    shift
    started=$EPOCHREALTIME
    "$@" >/dev/null 2> >(while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done >"$log") &
    pid=$!
}

# The time stamp of the first line of $1 that holds $2, waiting up to 120 s; fails if the
# program ends first.
stamp_of() {
    local log=$1 text=$2
    for _ in $(seq 2400); do
        if grep -qF -- "$text" "$log" 2>/dev/null; then
            grep -F -- "$text" "$log" | head -1 | cut -d' ' -f1
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || { echo "measure.sh: the program ended before '$text':" >&2; cat "$log" >&2; return 1; }
        sleep 0.05
    done
    echo "measure.sh: no '$text' in 120 s" >&2
    cat "$log" >&2
    return 1
}

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# Percent of one core over `rest` seconds.
cpu_percent() {
    local before after
    before=$(cpu_ticks "$pid")
    sleep "$rest"
    after=$(cpu_ticks "$pid")
    python3 -c "print(f'{($after - $before) * 100 / $ticks / $rest:.2f}')"
}

# Ends the program as closing the window does (SDL turns the signal into a quit) and waits.
stop() {
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
}

# One reading of a program: start-up seconds, RSS MiB, CPU % at rest, CPU % minimised.
measure() {
    local name=$1 line=$2 log
    shift 2
    log="$work/$name.log"
    launch "$log" "$@"
    local shown
    shown=$(stamp_of "$log" "$line")
    sleep 2
    local rss cpu_rest cpu_min window
    rss=$(rss_kib "$pid")
    sleep 30
    cpu_rest=$(cpu_percent)
    # With no window manager under Xvfb, minimising is done as a window manager does it: the
    # window is unmapped, which SDL reports as minimised.
    window=$(xdotool search --sync --pid "$pid" --name '^Varnox$' | head -1)
    xdotool windowunmap "$window"
    sleep 1
    cpu_min=$(cpu_percent)
    stop
    python3 -c "print(f'$name {$shown - $started:.3f} {$rss / 1024:.1f} $cpu_rest $cpu_min')" >>"$work/readings"
}

# A returning player's data folder: the save written, then one start and close, so that the
# server's storage, the device's id and the settings exist as they do for a player coming back.
"$bin/varnox-speed" save "$work/template"
launch "$work/warm.log" "$bin/varnox" --data-dir "$work/template"
stamp_of "$work/warm.log" "The home screen is shown." >/dev/null
stop

for run in $(seq "$runs"); do
    echo "run $run of $runs ..." >&2
    measure floor presented "$bin/varnox-floor" --stay
    rm -rf "$work/data" && cp -a "$work/template" "$work/data"
    measure game "The home screen is shown." "$bin/varnox" --data-dir "$work/data"
done

echo "battle frame ..." >&2
"$bin/varnox-bench" --benchmark_filter=BM_StageBattleFrame --benchmark_repetitions="$runs" \
    --benchmark_report_aggregates_only=true --benchmark_format=json >"$work/bench.json" 2>/dev/null
echo "a whole battle through the play driver ..." >&2
"$bin/varnox-speed" play --battles 3 >"$work/play.txt"
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

python3 - "$work/readings" "$work/bench.json" "$work/play.txt" "$load_before" "$load_after" "$runs" <<'PY'
import json, statistics, sys
readings, bench, play, before, after, runs = sys.argv[1:]
rows = {"floor": [], "game": []}
for line in open(readings):
    name, *values = line.split()
    rows[name].append([float(v) for v in values])
med = {name: [statistics.median(column) for column in zip(*values)] for name, values in rows.items()}
ranges = {name: [(min(c), max(c)) for c in zip(*values)] for name, values in rows.items()}
floor, game = med["floor"], med["game"]
print(f"speed figures, median of {runs} runs (machine load {before} before, {after} after)")
print(f"{'figure':34} {'floor':>9} {'game':>9} {'game range':>17} {'target':>12}  met")
def row(label, i, target, unit):
    low, high = ranges["game"][i]
    print(f"{label:34} {floor[i]:>9.2f} {game[i]:>9.2f} {f'{low:.2f}..{high:.2f}':>17} {target:>12.2f}  "
          f"{'yes' if game[i] <= target else 'NO'}  {unit}")
row("exec to home screen", 0, floor[0] + 0.15, "s (floor + 0.15)")
row("resident memory at home", 1, floor[1] + 50, "MiB (floor + 50)")
row("processor at rest", 2, 5, "% of one core")
row("processor minimised", 3, 1, "% of one core")
results = json.load(open(bench))["benchmarks"]
medians = [b for b in results if b.get("aggregate_name") == "median"]
m = medians[0] if medians else results[0]
print(f"{'battle frame, 100 units, p50':34} {'':>9} {m['p50_ms']:>9.3f} {'':>17} {'':>12}       ms before drawing")
print(f"{'battle frame, 100 units, p99':34} {'':>9} {m['p99_ms']:>9.3f} {'':>17} {1:>12.2f}  {'yes' if m['p99_ms'] <= 1 else 'NO'}  ms before drawing")
print(f"{'battle frame draw calls':34} {'':>9} {m['draw_calls']:>9.0f} {'':>17} {50:>12}  {'yes' if m['draw_calls'] <= 50 else 'NO'}")
total = [l for l in open(play) if l.startswith("all ")][0]
times = float(total.split(":")[1].split()[0])
print(f"{'play driver, times real time':34} {'':>9} {times:>9.1f} {'':>17} {100:>12}  {'yes' if times >= 100 else 'NO'}  ({total.strip()})")
PY
