#!/usr/bin/env bash
# Checks the README's two commands on a fresh, minimal Debian 12 as a user who is not root:
#   1. makes a root with debootstrap (minbase) from the Debian mirror this machine's apt uses,
#   2. adds the user "player" and puts a clean clone of this repository in its home,
#   3. runs ./run.sh as that user: it fetches what is missing, builds, and the game must reach its
#      home screen in a window (an Xvfb display of this machine stands for the desktop) and end
#      with status 0 and a save when the window is closed,
#   4. runs ./test.sh as that user: it must end with status 0.
# It prints what each step took. Needs root (debootstrap, chroot); the desktop side needs Xvfb,
# xdotool and python3 here. The root is made under build/debian-check and removed at the end.
#
# Usage: tools/handover/debian-check.sh [--keep] [--reuse] [--jobs N] [--no-tests]
#   --keep      leave the root in place (it holds the clone with its builds)
#   --reuse     use the root left by an earlier --keep run instead of making a new one
#   --jobs N    build and test jobs inside the root (default 2)
#   --no-tests  stop after ./run.sh
#   --dir DIR   make the root in DIR/root instead of build/debian-check/root
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
keep=0
reuse=0
jobs=2
tests=1
work="$repo/build/debian-check"
while (($#)); do
    case $1 in
        --keep) keep=1 ;;
        --reuse) reuse=1 keep=1 ;;
        --jobs) jobs=$2; shift ;;
        --no-tests) tests=0 ;;
        --dir) work=$(mkdir -p "$2" && cd "$2" && pwd); shift ;;
        *) echo "debian-check: unknown option $1 (see the top of $0)" >&2; exit 2 ;;
    esac
    shift
done
[[ $(id -u) -eq 0 ]] || { echo "debian-check: must run as root (debootstrap and chroot)" >&2; exit 2; }
for tool in Xvfb xdotool python3 git; do
    command -v "$tool" >/dev/null || { echo "debian-check: $tool is needed on this machine" >&2; exit 2; }
done

root="$work/root"
user=player
home="/home/$user"
mkdir -p "$work"
started=$(date +%s)
step_started=$started
say() { echo "debian-check: $*"; }
step() {
    local now
    now=$(date +%s)
    say "$1 ($((now - step_started)) s)"
    step_started=$now
}

# The Debian mirror of this machine's apt sources, read where apt reads them.
mirror() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f "$file" ]] || continue
        awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }' "$file"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$file" ]] || continue
        awk 'tolower($1) == "uris:" { print $2; exit }' "$file"
    done
}

unmount_root() {
    local mount
    for mount in tmp/.X11-unix dev/shm proc; do
        if mountpoint -q "$root/$mount"; then umount -l "$root/$mount"; fi
    done
}

display_pid=""
game_shell=""
cleanup() {
    local status=$?
    [[ -n "$game_shell" ]] && kill "$game_shell" 2>/dev/null
    # Whatever still runs inside the root (the game, its server, a test) goes first, then the mounts.
    if [[ -d "$root" ]]; then
        for proc in /proc/[0-9]*; do
            [[ "$(readlink "$proc/root" 2>/dev/null)" == "$root" ]] && kill -9 "${proc#/proc/}" 2>/dev/null
        done
        sleep 1
        unmount_root
    fi
    [[ -n "$display_pid" ]] && kill "$display_pid" 2>/dev/null
    if ((keep == 0)) && [[ -d "$root" ]]; then
        rm -rf --one-file-system "$root"
    fi
    say "done in $(($(date +%s) - started)) s, status $status"
}
trap cleanup EXIT
trap "exit 143" TERM
trap "exit 130" INT

# ---- the root ---------------------------------------------------------------------------------------
if ((reuse == 0)); then
    if [[ -d "$root" ]]; then
        unmount_root
        rm -rf --one-file-system "$root"
    fi
    if ! command -v debootstrap >/dev/null; then
        say "installing debootstrap"
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap
    fi
    source_mirror=$(mirror | head -1)
    [[ -n "$source_mirror" ]] || { echo "debian-check: no Debian mirror in this machine's apt sources" >&2; exit 1; }
    say "making a minimal Debian 12 root from $source_mirror"
    debootstrap --variant=minbase bookworm "$root" "$source_mirror" >"$work/debootstrap.log" 2>&1 ||
        { tail -20 "$work/debootstrap.log"; exit 1; }
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    # Every installed system has a machine id (the session bus needs one); minbase makes none.
    tr -d - </proc/sys/kernel/random/uuid >"$root/etc/machine-id"
    chroot "$root" useradd --create-home --shell /bin/bash "$user"
    git clone --quiet "$repo" "$root$home/varnox"
    chroot "$root" chown -R "$user:$user" "$home/varnox"
    step "root made, user $user added, clean clone of $(git -C "$repo" rev-parse --short HEAD) in its home"
fi
[[ -d "$root$home/varnox" ]] || { echo "debian-check: no root to reuse in $root" >&2; exit 1; }

mountpoint -q "$root/proc" || mount -t proc proc "$root/proc"
mkdir -p "$root/dev/shm" "$root/tmp/.X11-unix"
mountpoint -q "$root/dev/shm" || mount -t tmpfs -o mode=1777 shm "$root/dev/shm"

# The desktop: an X display here, its socket shown inside the root.
number=$((600 + RANDOM % 300))
Xvfb ":$number" -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
display_pid=$!
export DISPLAY=":$number"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"

# Runs a command line as the user inside the root, with a login's clean environment.
as_user() {
    chroot "$root" su - "$user" -c "cd varnox && DISPLAY=$DISPLAY CMAKE_BUILD_PARALLEL_LEVEL=$jobs CTEST_PARALLEL_LEVEL=$jobs $1"
}

# ---- ./run.sh -----------------------------------------------------------------------------------------
say "running ./run.sh as $user (fetches packages, builds the release preset, starts the game)"
as_user "./run.sh" >"$work/run.log" 2>&1 &
game_shell=$!
loaded=0
while kill -0 "$game_shell" 2>/dev/null; do
    if grep -q "The main scene has loaded." "$work/run.log"; then loaded=1; break; fi
    sleep 2
done
if ((loaded == 0)); then
    say "./run.sh ended before the game reached its home screen:"
    tail -40 "$work/run.log"
    exit 1
fi
step "./run.sh: the game reached its home screen"
window=$(xdotool search --sync --name "^Varnox$" | head -1)
python3 "$repo/tests/app/close_window.py" "$window"
for _ in $(seq 600); do
    kill -0 "$game_shell" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game_shell" 2>/dev/null; then
    say "the game did not end after its window was closed"
    exit 1
fi
status=0
wait "$game_shell" || status=$?
game_shell=""
if ((status != 0)); then
    say "the game ended with status $status:"
    tail -40 "$work/run.log"
    exit 1
fi
[[ -s "$root$home/.local/share/varnox/player_save.bytes" ]] || { say "closing the window left no save"; exit 1; }
step "./run.sh: the window closed, the game ended with status 0 and a save"

# ---- ./test.sh ----------------------------------------------------------------------------------------
if ((tests == 1)); then
    say "running ./test.sh as $user (builds the checked preset, runs every test)"
    status=0
    as_user "./test.sh" >"$work/test.log" 2>&1 || status=$?
    grep -E "tests passed|tests failed" "$work/test.log" | tail -1 || true
    if ((status != 0)); then
        say "./test.sh ended with status $status:"
        grep -E "\*\*\*Failed|\(Failed\)|Not Run|Timeout|error:" "$work/test.log" | tail -40
        exit 1
    fi
    step "./test.sh: every test passed"
fi
say "the logs are in $work (run.log, test.log)"
