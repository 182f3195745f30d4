#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (under a virtual display).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default
cmake --build build --parallel "$(nproc)"
cd build
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --parallel "$(nproc)" --timeout 300 "$@"
