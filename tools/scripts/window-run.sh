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
events=$saves/analytics.log
pid=
trap '[ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null; rm -rf "$saves"' EXIT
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

start() {
    : >"$events"
    "$game" --save-dir "$saves" --window 800x600 2>>"$saves/console" &
    pid=$!
    until_seen 'Scene loaded : Menu'
}

stop_with() {
    kill "-$1" "$pid"
    wait "$pid" || fail "the game ended with status $? after SIG$1"
    pid=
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
until_seen 'Button BackpackButton' click 578 556
stop_with TERM

# Both are there the next time, and it is no longer a tutorial.
start
until_seen 'Button PlayButton' click 400 300
until_seen 'Scene loaded : Game' click 400 150
until_seen 'World loaded : Small'
until_seen 'Button OptionsButton' click 760 36
stop_with TERM

if grep -E ' (error|critical): ' "$saves/console"; then
    fail "the game logged errors"
fi
echo "window run: passed"
