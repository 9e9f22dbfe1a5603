# Sourced by setup.sh. Puts the browser build together as a static site in build/web/, and serves it.

# The translator of the game's exceptions into WebAssembly's second form of them (try_table), which Debian 12's
# compiler cannot write: the kit's binaryen, or, in a kit made before it had one, the next Debian release's binaryen
# unpacked into build/web-binaryen with the C and C++ libraries it needs and run by their own loader, so that nothing
# of the system's changes.
web_binaryen=$PWD/build/web-binaryen

install_exception_translator() (
    set -euo pipefail
    local root=$web_binaryen/root deb
    [ -x "$web_kit/binaryen/bin/wasm-opt" ] || [ -x "$root/usr/bin/wasm-opt" ] && return 0
    echo "Fetching the translator of the game's exceptions"
    web_kit=$web_binaryen
    web_apt update
    rm -rf "$web_binaryen/deb" "$root" && mkdir -p "$web_binaryen/deb"
    (cd "$web_binaryen/deb" && web_apt download binaryen libc6 libstdc++6 libgcc-s1)
    for deb in "$web_binaryen"/deb/*.deb; do
        dpkg -x "$deb" "$root"
    done
)

# Writes the game in the second form of exceptions beside the first. The features are those of the game's builds; any
# further options are the translator's own (--debuginfo keeps the functions' names).
translate_exceptions() {
    local root=$web_binaryen/root wasm_opt
    if [ -x "$web_kit/binaryen/bin/wasm-opt" ]; then
        wasm_opt=("$web_kit/binaryen/bin/wasm-opt")
    else
        wasm_opt=("$root/usr/lib/x86_64-linux-gnu/ld-linux-x86-64.so.2" --library-path "$root/usr/lib/x86_64-linux-gnu"
                  "$root/usr/bin/wasm-opt")
    fi
    local from=$1 to=$2
    shift 2
    "${wasm_opt[@]}" "$from" -o "$to" "$@" --translate-to-exnref --enable-exception-handling --enable-simd \
        --enable-reference-types --enable-multivalue --enable-bulk-memory --enable-nontrapping-float-to-int \
        --enable-sign-ext --enable-mutable-globals --enable-threads
}

# build/web/ from the page in src/app/web, the icons and the data of the native bake in build/release, in the parts
# that the page downloads one after another (web-data-parts.py), and the two builds in build/wasm, each in both forms
# of exceptions. Every file that the page loads is named for its contents,
# and the page for the names, so that a page never loads two builds' files together. It is written beside and then
# put in place whole, so that a server never serves half of it.
# With --profiling, the site is build/web-profile, its page without threads the build in build/wasm/web-profile (one
# linked with --profiling-funcs), and both forms of it keep the functions' names, for a profiler to show.
assemble_web_site() (
    set -euo pipefail
    local site=build/web page=src/app/web bake=build/release wasm=build/wasm plain=web file program
    local keep_names=()
    if [ "${1:-}" = --profiling ]; then
        site=build/web-profile plain=web-profile keep_names=(--debuginfo)
    fi
    [ -n "${web_emscripten:-}" ] || source tools/scripts/web-toolchain.sh
    for file in "$bake/data/FileNames.txt" "$bake"/web-icons/icon-512.png "$wasm/$plain"/bramblecot.{js,wasm} \
        "$wasm"/web-threads/bramblecot-threads.{js,wasm}; do
        if [ ! -f "$file" ]; then
            echo "The web site needs $file: build the game and its data first." >&2
            return 1
        fi
    done
    install_exception_translator

    rm -rf "$site.new"
    mkdir -p "$site.new/icons"
    cp "$page"/{index.html,page.css,page.js,texts.js,features.js,saves.js,data.js,manifest.webmanifest} "$site.new/"
    cp "$bake"/web-icons/*.png "$site.new/icons/"
    cp "$wasm/$plain"/bramblecot.{js,wasm} "$site.new/"
    cp "$wasm"/web-threads/bramblecot-threads.{js,wasm} "$site.new/"
    for program in bramblecot bramblecot-threads; do
        translate_exceptions "$site.new/$program.wasm" "$site.new/$program-exnref.wasm" ${keep_names[@]+"${keep_names[@]}"}
    done
    # Older compilers give the threads their own worker script.
    [ ! -f "$wasm/web-threads/bramblecot-threads.worker.js" ] || cp "$wasm/web-threads/bramblecot-threads.worker.js" "$site.new/"
    python3 tools/scripts/web-data-parts.py "$bake/data" "$site.new"

    python3 tools/scripts/web-site-names.py "$site.new" "$page/service-worker.js"
    rm -rf "$site.old"
    [ ! -d "$site" ] || mv "$site" "$site.old"
    mv "$site.new" "$site"
    rm -rf "$site.old"
)

# Serves build/web on this machine's network with Python's plain server, at the first free port from 8080. With
# --isolated, it sends the two headers that make the page cross-origin isolated, so that the game runs its threads.
serve_web_site() {
    python3 - build/web "${1:-}" <<'PYTHON'
import errno, functools, http.server, socket, sys

folder, isolated = sys.argv[1], sys.argv[2] == "--isolated"

class Isolated(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()

handler = functools.partial(Isolated if isolated else http.server.SimpleHTTPRequestHandler, directory=folder)
for port in range(8080, 8180):
    try:
        server = http.server.ThreadingHTTPServer(("0.0.0.0", port), handler)
        break
    except OSError as error:
        if error.errno != errno.EADDRINUSE:
            raise
else:
    sys.exit("No free port between 8080 and 8179")

def lan_address():
    # The address this machine would send from; nothing is sent.
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        try:
            probe.connect(("192.0.2.1", 9))
            return probe.getsockname()[0]
        except OSError:
            return None

print(f"Bramblecot{' (cross-origin isolated, with threads)' if isolated else ''} is served at")
print(f"  http://localhost:{port}/   on this machine")
if (address := lan_address()) and not address.startswith("127."):
    print(f"  http://{address}:{port}/   from a phone on the same network")
print("Ctrl+C stops it.", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PYTHON
}
