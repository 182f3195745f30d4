#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it; any arguments go to the editor (a project
# file to open, for instance).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default
cmake --build build --parallel "$(nproc)"
exec build/stage/vantrel "$@"
