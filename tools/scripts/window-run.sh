#!/usr/bin/env bash
# Plays the real program in a real window with real mouse and key events. The game's analytics log tells what it has
# seen, and each action is repeated until it has, so a slow machine only makes the run longer.
set -euo pipefail
game=$(readlink -f "$1")
if [ -z "${UNDER_XVFB:-}" ]; then
    UNDER_XVFB=1 exec xvfb-run -a -s '-screen 0 800x600x24' "$0" "$game"
fi

unset WAYLAND_DISPLAY
saves=$(mktemp -d)
tools=$(mktemp -d)
events=$saves/analytics.log
pid=
trap '[ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null; rm -rf "$saves" "$tools"' EXIT
echo '{"analytics": {"record": true}}' >"$saves/services.json"
printf 'RateUsVoted=1\nLanguage=10\n' >"$saves/settings.ini"

fail() {
    echo "window run: $1" >&2
    tail -n 20 "$events" "$saves/console" >&2 || true
    exit 1
}

click() { xdotool mousemove "$1" "$2" sleep 0.1 mousedown 1 sleep "${3:-0.1}" mouseup 1; }
hold() { xdotool keydown "$1" sleep "$2" keyup "$1"; }

# until_seen EVENT [ACTION...]
until_seen() {
    local event=$1 deadline=$((SECONDS + 120))
    shift
    until grep -qF "$event" "$events"; do
        kill -0 "$pid" 2>/dev/null || fail "the game ended before '$event'"
        ((SECONDS < deadline)) || fail "'$event' never came"
        "${@:-true}"
        sleep 0.4
    done
}

# What a window manager sends when the window's close button is pressed.
g++ -x c++ -o "$tools/close-window" - -lX11 <<'EOF'
#include <X11/Xlib.h>
#include <cstdlib>
int main(int, char** argv)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = std::strtoul(argv[1], nullptr, 0);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XCloseDisplay(display);
}
EOF

start() {
    : >"$events"
    # A job in the background of a script ignores SIGINT unless told otherwise, and the game would inherit that.
    env --default-signal=INT "$game" --save-dir "$saves" --window 800x600 2>>"$saves/console" &
    pid=$!
    until_seen 'Scene loaded : Menu'
}

# ends_after WHAT: the game ends within a minute, and well
ends_after() {
    local deadline=$((SECONDS + 60))
    while kill -0 "$pid" 2>/dev/null; do
        ((SECONDS < deadline)) || fail "the game went on after $1"
        sleep 0.2
    done
    wait "$pid" || fail "the game ended with status $? after $1"
    pid=
}

stop_with() {
    kill "-$1" "$pid"
    ends_after "SIG$1"
}

close_window() {
    "$tools/close-window" "$(xdotool search --name '^Bramblecot$' | head -n 1)"
    ends_after "its window was closed"
}

# leaves_saved HOW...: the world is written again on the way out
leaves_saved() {
    local mark=$tools/mark
    touch "$mark"
    sleep 0.1
    "$@"
    [ -n "$(find "$saves/save" -path '*/WorldData/*' -type f -newer "$mark")" ] || fail "'$*' left the world unsaved"
}

refuses() {
    local said
    said=$("$@" --save-dir "$saves" 2>&1) && fail "'$*' succeeded"
    [[ $said == bramblecot:* && $said != *$'\n'* ]] || fail "'$*' did not explain itself in one line: $said"
}

refuses "$game" --nonsense
refuses "$game" --data-dir "$saves/nothing"
refuses env -u DISPLAY "$game"

# The first Play makes a player and a world, and leads into the tutorial.
start
until_seen 'Button PlayButton' click 400 300
until_seen 'Tutorial : Started'
until_seen 'Tutorial : Completed : 0' click 630 118
until_seen 'Tutorial : Completed : 1' hold d 0.3
until_seen 'Tutorial : Completed : 2' hold space 0.6
until_seen 'Tutorial : Skiped' click 585 36
until_seen 'Button BackpackButton' click 615 550
leaves_saved stop_with TERM

# Both are there the next time, and it is no longer a tutorial. Ctrl+C and the close button save the world too.
for leave in "stop_with INT" close_window; do
    start
    until_seen 'Button PlayButton' click 400 300
    until_seen 'Scene loaded : Game' click 400 150
    until_seen 'World loaded : Small'
    until_seen 'Button OptionsButton' click 760 36
    leaves_saved $leave
done

if grep -E ' (error|critical): ' "$saves/console"; then
    fail "the game logged errors"
fi
echo "window run: passed"
