# Sourced by setup.sh, for ./check --bench. The night run of the benchmarks in headless Chromium, in a plain page
# without threads and in a cross-origin-isolated one with them, each in turn with the desktop build's own run of it
# (the desktop program given), a first visit to build/web, and the worst frame of a world there that writes an autosave
# to the browser's storage (tools/web-test/bench.mjs). Fails when a figure misses its target.
bench_web() (
    set -euo pipefail
    local desktop=$1 preset
    install_web_kit
    install_web_bench_libraries
    for preset in web web-threads; do
        [ -f "build/wasm/$preset/build.ninja" ] || cmake --preset "$preset" >/dev/null
        # A build configured before the benchmark libraries were there looks for them again.
        grep -q bramblecot-bench "build/wasm/$preset/build.ninja" || cmake "build/wasm/$preset" >/dev/null
        cmake --build "build/wasm/$preset" --target all bramblecot-bench
    done
    assemble_web_site
    install_web_test_packages
    node tools/web-test/bench.mjs --desktop "$desktop" --out build/wasm/bench-figures.json
)
