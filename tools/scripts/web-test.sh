# Sourced by setup.sh. Plays build/web in headless Chromium by touch, as a phone would (tools/web-test/play.mjs),
# after installing the test's own packages from npm into tools/web-test/node_modules.
test_web_site() (
    set -euo pipefail
    install_web_test_packages
    node tools/web-test/play.mjs build/web "$@"
)

# The packages of tools/web-test, again only when their list has changed since.
install_web_test_packages() (
    set -euo pipefail
    local tests=tools/web-test
    if ! command -v npm >/dev/null; then
        echo "The browser test needs Node.js and npm." >&2
        return 1
    fi
    if ! cmp -s "$tests/package-lock.json" "$tests/node_modules/.installed-lock.json"; then
        (cd "$tests" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
        cp "$tests/package-lock.json" "$tests/node_modules/.installed-lock.json"
    fi
)
