#!/bin/sh
# check-sounds.sh <meta.yaml> <assets folder>: every sound the sound table names must be built,
# be Ogg Vorbis that decodes to the end, last as long as its kind should, sit at the level the
# others of its kind do, never reach full scale, and, if it repeats, meet itself at the seam
# without a jump. Needs SOX and SOXI in the environment.
set -u
meta=$1 assets=$2
rows=$(awk '/^sound_config:/ { on = 1; next } on && /^[^ ]/ { on = 0 } on && /Path:/' "$meta")
[ -n "$rows" ] || { echo "no sound_config rows in $meta"; exit 1; }

failures=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }
level() { echo "$1" | awk -v what="$2" '$0 ~ what { print $4 }'; }
within() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v >= lo && v <= hi) }'; }
sample() { "$SOX" "$1" -t dat - trim "$2" 1s 2>/dev/null | awk '!/^;/ { print $2; exit }'; }

echo "$rows" | {
    while read -r row; do
        path=$(echo "$row" | sed -n 's/.*Path: *\([^,}]*\).*/\1/p')
        file=$assets/$path
        if [ ! -s "$file" ]; then fail "$path: no file at $file"; continue; fi
        type=$("$SOXI" -t "$file" 2>/dev/null)
        if [ "$type" != "vorbis" ]; then fail "$path: not Ogg Vorbis (${type:-unreadable})"; continue; fi
        if ! stats=$("$SOX" "$file" -n stats 2>&1); then fail "$path: does not decode: $stats"; continue; fi
        duration=$("$SOXI" -D "$file")
        peak=$(level "$stats" 'Pk lev dB')
        rms=$(level "$stats" 'RMS lev dB')
        echo "$path: ${duration}s, peak ${peak} dBFS, RMS ${rms} dBFS"
        within "$peak" -200 -0.1 || fail "$path: peak $peak dBFS reaches full scale"
        case $row in
        *"Repeat: true"*)
            within "$duration" 45 90 || fail "$path: a theme of ${duration}s, not 45-90s"
            within "$rms" -17 -12 || fail "$path: RMS $rms dBFS, far from the themes' -14"
            # The first sample must follow on from the last two as the wave was going.
            first=$(sample "$file" 0) last=$(sample "$file" -1s) before=$(sample "$file" -2s)
            awk -v a="$first" -v b="$last" -v c="$before" \
                'BEGIN { d = a - (2 * b - c); exit !(d < 0.05 && d > -0.05) }' ||
                fail "$path: the loop jumps from $before, $last to $first at its seam"
            ;;
        *)
            within "$duration" 0.05 2 || fail "$path: an effect of ${duration}s, not 0.05-2s"
            within "$peak" -7.5 -4.5 || fail "$path: peak $peak dBFS, far from the effects' -6"
            ;;
        esac
    done
    [ "$failures" -eq 0 ]
}
