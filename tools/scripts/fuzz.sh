#!/usr/bin/env bash
# fuzz.sh [SECONDS [AT_ONCE [FUZZER...]]]   runs each fuzzer for 300 seconds, three at once, unless told otherwise
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/../.."
source tools/scripts/setup.sh

install_packages play fuzz
build_preset fuzz
cd build/fuzz

fuzz() {
    mkdir -p "corpus/$1"
    if "./$1" "corpus/$1" -max_total_time="$seconds" -timeout=20 -artifact_prefix="$1-" >"$1.log" 2>&1; then
        echo "$1: $(tail -n 1 "$1.log")"
    else
        echo "$1: FOUND SOMETHING, see $PWD/$1.log"
        return 1
    fi
}

export -f fuzz
export seconds=${1:-300}
fuzzers=("${@:3}")
[ $# -gt 2 ] || fuzzers=(*Fuzzer)
printf '%s\n' "${fuzzers[@]}" | xargs -P "${2:-3}" -n 1 bash -c 'fuzz "$0"'
