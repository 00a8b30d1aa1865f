# Sourced by the scripts that need a real X display. `require_tools` skips the script (exit 77)
# when a program is missing; `start_xvfb SIZE` starts Xvfb on a display number it picks itself
# (so scripts running side by side never share one), exports DISPLAY, leaves its process id in
# `xvfb_pid` and waits until the server answers. Both need `$work`, a folder of the caller's.

require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
}

start_xvfb() {
    local size=$1 number=""
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/xvfb.display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        number=$(head -1 "$work/xvfb.display" 2>/dev/null || true)
        [[ -n "$number" ]] && break
        sleep 0.05
    done
    if [[ -z "$number" ]]; then
        echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1
    fi
    export DISPLAY=":$number"
    for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
}
