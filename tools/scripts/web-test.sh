# Sourced by setup.sh. Plays build/web in headless Chromium by touch, as a phone would (tools/web-test/play.mjs),
# after installing the test's own packages from npm into tools/web-test/node_modules.
test_web_site() (
    set -euo pipefail
    local tests=tools/web-test
    if ! command -v npm >/dev/null; then
        echo "The browser test needs Node.js and npm." >&2
        return 1
    fi
    # Again only when the list of packages has changed since.
    if ! cmp -s "$tests/package-lock.json" "$tests/node_modules/.installed-lock.json"; then
        (cd "$tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
        cp "$tests/package-lock.json" "$tests/node_modules/.installed-lock.json"
    fi
    node "$tests/play.mjs" build/web "$@"
)
