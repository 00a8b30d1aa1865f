#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game.
# Any options are passed to the game (see README.md).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/install-packages.sh
# Packages fetched into the project's own folder (when not root) come with their paths.
if [[ -f build/packages/env.sh ]]; then source build/packages/env.sh; fi
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/bin/varnox "$@"
