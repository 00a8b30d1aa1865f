#!/usr/bin/env bash
# Fails when a file under src/ includes a header from a layer above its own.
# Layers, lowest first; dirs that share a rank form one layer and may include each other.
set -euo pipefail
src="${1:-$(cd "$(dirname "$0")/../src" && pwd)}"

declare -A rank=(
    [core]=0 [runtime]=1 [serialization]=2 [engine]=3 [platform]=4 [values]=5
    [battle/simulation]=6 [config]=7 [playerdata]=8 [online]=9 [services]=10
    [battle/runner]=11 [outside]=12 [ui/framework]=13
    [ui/flows]=14 [ui/handlers]=14 [ui/screens]=14 [battle/presentation]=14 [app]=15
)
# The simulation stands on nothing but the core library and the shared values.
declare -A only=([battle/simulation]="core values battle/simulation")

layer_of() { # path relative to src/ -> layer dir, or empty
    local path=$1
    for two in "${path%%/*}/$(cut -d/ -f2 <<<"$path")"; do
        [[ -n "${rank[$two]+x}" ]] && { echo "$two"; return; }
    done
    local one=${path%%/*}
    [[ -n "${rank[$one]+x}" ]] && echo "$one"
    return 0 # a header outside the layers (a library's, the stand-in server's) has no layer
}

status=0
while IFS= read -r -d '' file; do
    rel=${file#"$src"/}
    own=$(layer_of "$rel")
    [[ -n "$own" ]] || continue
    while IFS=: read -r line inc; do
        target=$(layer_of "$inc")
        [[ -n "$target" ]] || continue
        bad=""
        if [[ -n "${only[$own]+x}" ]]; then
            [[ " ${only[$own]} " == *" $target "* ]] || bad="$own may include only ${only[$own]}"
        elif ((rank[$target] > rank[$own])); then
            bad="$target is a layer above $own"
        fi
        if [[ -n "$bad" ]]; then
            echo "src/$rel:$line: error: includes \"$inc\": $bad" >&2
            status=1
        fi
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$file" \
                 | sed -E 's/^([0-9]+):.*"([^"]+)".*/\1:\2/')
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
exit $status
