#!/usr/bin/env bash
# pmshell with the SDL display on a virtual X server: a helper window gets a click injected
# with pmctl, the screen is written as PNG, and the session ends. Run by CTest through
# xvfb-run: sdl_input_check.sh BIN_DIR
set -euo pipefail
bin=$1
work=$(mktemp -d)
session="sdl$$"
shell_pid=
pid=
cleanup() {
    [ -n "$shell_pid" ] && kill "$shell_pid" 2>/dev/null || true
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# The SDL video and audio drivers (X11, D-Bus) keep memory to the end, which a sanitizer
# build would report as leaks of pmshell; the headless tests check pmshell's own memory.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$bin/pmshell" --display sdl --session "$session" 2>"$work/shell.err" &
shell_pid=$!
ctl() { "$bin/pmctl" --session "$session" "$@"; }
for _ in $(seq 200); do ctl alarms >/dev/null 2>&1 && break; sleep 0.05; done
if grep -q "no display" "$work/shell.err"; then
    echo "sdl input check: the SDL display did not open: $(cat "$work/shell.err")" >&2
    exit 1
fi
# The helper's output goes to a file, so that it holds no pipe of the test run open.
pid=$(ctl run "$bin/pm_input_helper" "$work/log" "target:100,100,200,150" 2>"$work/helper.err")
hwnd=$(ctl wait --title '^target$' --timeout 20)
ctl click "$hwnd"
for _ in $(seq 200); do grep -q "^post target 71 " "$work/log" 2>/dev/null && break; sleep 0.05; done
# The middle of the 200x150 window: 100,75 (mp1 0x4b0064).
grep -q "^post target 71 4b0064 " "$work/log" || { echo "sdl input check: no WM_BUTTON1DOWN at 100,75" >&2; cat "$work/log" >&2; exit 1; }
ctl screenshot "$work/screen.png"
[ "$(head -c 8 "$work/screen.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "sdl input check: no PNG" >&2; exit 1; }
ctl shutdown
status=0
wait "$shell_pid" || status=$?
shell_pid=
if [ "$status" != 0 ]; then
    echo "sdl input check: pmshell ended with status $status" >&2
    cat "$work/shell.err" >&2
    exit 1
fi
echo "sdl input check: passed"
