#!/usr/bin/env bash
# Runs the SDL display on a virtual X server (xvfb-run): first the display on its own (it
# shows the screen, receives an injected click and key, takes a screenshot), then pmshell
# with its display: two programs' windows, a click that raises the lower one, screenshots.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
[ -x "$build/bin/pmdisplay_sdl_check" ] || bash "$top/scripts/build.sh" "$build"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

xvfb-run -a -s "-screen 0 1024x768x24" "$build/bin/pmdisplay_sdl_check" "$out/display.png"
[ -s "$out/display.png" ] || { echo "display test: no screenshot" >&2; exit 1; }

cat > "$out/desktop.sh" <<'INNER'
set -euo pipefail
bin=$1; out=$2; s=display-test-$$
ctl() { "$bin/pmctl" --session "$s" "$@"; }
"$bin/pmshell" --display sdl --session "$s" --size 640x480 2>"$out/pmshell.err" & shell=$!
for _ in $(seq 100); do ctl tree >/dev/null 2>&1 && break; sleep 0.05; done
# The desktop's SDL window is on the X server (checked where xwininfo is installed).
if command -v xwininfo >/dev/null; then
  seen=0
  for _ in $(seq 100); do
    if xwininfo -root -tree | grep -q '"Desktop"'; then seen=1; break; fi
    sleep 0.05
  done
  [ "$seen" = 1 ] || { echo "display test: no desktop window on the X server" >&2; ctl shutdown; exit 1; }
fi
PM_SESSION=$s "$bin/pm_paint_helper" lower 100 100 250 200 0 "Lower window" &
ctl wait --title '^lower$' --timeout 10 >/dev/null
PM_SESSION=$s "$bin/pm_paint_helper" upper 250 200 250 200 0 "Upper window" &
ctl wait --title '^upper$' --timeout 10 >/dev/null
# The screen settles (two screenshots in a row alike), the click raises the lower window, and
# the screen then changes; each wait is bounded.
settle() {
  ctl screenshot "$1"
  for _ in $(seq 40); do
    sleep 0.25
    ctl screenshot "$out/next.png"
    cmp -s "$1" "$out/next.png" && return 0
    mv "$out/next.png" "$1"
  done
  return 0
}
settle "$out/before.png"
ctl click 120,120
changed=0
for _ in $(seq 40); do
  sleep 0.25
  ctl screenshot "$out/after.png"
  if ! cmp -s "$out/before.png" "$out/after.png"; then changed=1; break; fi
done
ctl shutdown
wait "$shell" || true
[ "$changed" = 1 ] || { echo "display test: the click raised nothing" >&2; exit 1; }
if grep -q "no display" "$out/pmshell.err"; then cat "$out/pmshell.err" >&2; exit 1; fi
exit 0
INNER
xvfb-run -a -s "-screen 0 1024x768x24" bash "$out/desktop.sh" "$build/bin" "$out"
[ -s "$out/after.png" ] || { echo "display test: no desktop screenshot" >&2; exit 1; }
echo "display test: passed"
