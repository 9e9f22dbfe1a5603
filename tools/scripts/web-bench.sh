# Sourced by setup.sh, for ./check --bench. The night run of the benchmarks in headless Chromium, once in a plain page
# without threads and once in a cross-origin-isolated one with them, and a first visit to build/web, beside the
# desktop run's figures (tools/web-test/bench.mjs).
bench_web() (
    set -euo pipefail
    local native=$1 preset
    install_web_compiler
    install_web_headers
    install_web_libraries
    install_web_libraries threads
    install_web_bench_libraries
    for preset in web web-threads; do
        [ -f "build/wasm/$preset/build.ninja" ] || cmake --preset "$preset" >/dev/null
        # A build configured before the benchmark libraries were there looks for them again.
        grep -q bramblecot-bench "build/wasm/$preset/build.ninja" || cmake "build/wasm/$preset" >/dev/null
        cmake --build "build/wasm/$preset" --target all bramblecot-bench
    done
    assemble_web_site
    install_web_test_packages
    node tools/web-test/bench.mjs --native "$native" --out build/wasm/bench-figures.json
)
