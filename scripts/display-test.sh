#!/usr/bin/env bash
# Runs the SDL display on a virtual X server (xvfb-run): it opens the desktop window, shows
# the screen, receives an injected click and key, and takes a screenshot.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
[ -x "$build/bin/pmdisplay_sdl_check" ] || bash "$top/scripts/build.sh" "$build"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
  xvfb-run -a -s "-screen 0 1024x768x24" "$build/bin/pmdisplay_sdl_check" "$out/display.png"
[ -s "$out/display.png" ] || { echo "display test: no screenshot" >&2; exit 1; }
echo "display test: passed"
