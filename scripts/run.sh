#!/usr/bin/env bash
# Sets up and builds everything, then starts the desktop (in a window when a display is
# available, else headless) with the programs of this tree running in it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/setup.sh
bash scripts/build.sh build
run=()
[ -x build/bin/TRAVEX ] && run+=(--run "$top/build/bin/TRAVEX")
# pmdemo, the sample program, gives a new user something to point TRAVEX at.
[ -x build/bin/pmdemo ] && run+=(--run "$top/build/bin/pmdemo")
exec build/bin/pmshell --display auto --session "${PM_SESSION:-default}" "${run[@]}" "$@"
