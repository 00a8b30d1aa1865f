#!/usr/bin/env bash
# Installs what is missing, builds the checked preset (ASan, UBSan, warnings as errors)
# and runs every test through ctest.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tools/install-packages.sh
cmake --preset checked >/dev/null
cmake --build --preset checked
ctest --preset checked -j "$(nproc)" "$@"
