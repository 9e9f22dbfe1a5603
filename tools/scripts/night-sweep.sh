#!/usr/bin/env bash
# night-sweep.sh [FIRST_SEED [SEEDS [AT_ONCE]]]   plays the four night runs in the open at SEEDS seeds (50, from 1),
# three at once, and counts for each world the runs in which the player kept more than half the health over 15 s of
# standing after the first hit, and those in which the player then ran 60 s uncaught. A run that fails for any other
# reason (an error, a time-out) counts against both. Uses build/release unless BRAMBLECOT_BUILD names another, and
# leaves the log of each run in its night-sweep folder.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/../.."
build=${BRAMBLECOT_BUILD:-build/release}
scenarios=$build/bramblecot-scenarios
first=${1:-1}
seeds=${2:-50}
worlds=(BrambleVale Fernhollow AmberDowns ThistleReach)
results=$build/night-sweep
rm -rf "$results"
mkdir -p "$results"

play() {
    local seed=$1 world=$2
    local out="$results/$seed-$world"
    "$scenarios" --filter "NightTest_RunIn$world" --seed "$seed" >"$out.log" 2>&1 || true
    local line
    line=$(grep -o 'night run in world.*' "$out.log" | head -n 1 || true)
    [ -n "$line" ] || line="no figures: $(grep -m 1 '^FAIL' "$out.log" || echo 'the run ended without a result')"
    echo "seed $seed, $world: $line" | tee "$out"
}
export -f play
export scenarios results

for seed in $(seq "$first" $((first + seeds - 1))); do
    for world in "${worlds[@]}"; do echo "$seed $world"; done
done | xargs -P "${3:-3}" -n 2 bash -c 'play "$0" "$1"'

echo
echo "seeds $first to $((first + seeds - 1)):"
for world in "${worlds[@]}"; do
    cat "$results"/*-"$world" | awk -v world="$world" -v seeds="$seeds" '
        /nothing hit the player/ { stood++; uncaught++; quiet++; next }
        /stood yes/ { stood++ }
        /caught no/ { uncaught++ }
        match($0, /after [0-9.]+ s of night/) { hit = substr($0, RSTART + 6, RLENGTH - 18); sum += hit; hits++ }
        END {
            printf "%-13s standing kept more than half the health in %d/%d, running uncaught in %d/%d", world,
                   stood, seeds, uncaught, seeds
            if (hits) printf "; first hit after %.0f s of night on average", sum / hits
            if (quiet) printf "; no hit all night in %d", quiet
            printf "\n"
        }'
done
