#!/usr/bin/env bash
# Installs what is missing, builds the checked preset (ASan, UBSan, warnings as errors)
# and runs every test through ctest.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/install-packages.sh
# Packages fetched into the project's own folder (when not root) come with their paths.
if [[ -f build/packages/env.sh ]]; then source build/packages/env.sh; fi
cmake --preset checked >/dev/null
cmake --build --preset checked
ctest --preset checked -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" "$@"
