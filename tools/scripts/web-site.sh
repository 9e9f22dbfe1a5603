# Sourced by setup.sh. Puts the browser build together as a static site in build/web/, and serves it.

# build/web/ from the page in src/app/web, the icons and the data of the native bake in build/release, and the two
# builds in build/wasm. It is written beside and then put in place whole, so that a server never serves half of it.
assemble_web_site() (
    set -euo pipefail
    local site=build/web page=src/app/web bake=build/release wasm=build/wasm file
    [ -n "${web_emscripten:-}" ] || source tools/scripts/web-toolchain.sh
    for file in "$bake/data/FileNames.txt" "$bake"/web-icons/icon-512.png "$wasm"/web/bramblecot.{js,wasm} \
        "$wasm"/web-threads/bramblecot-threads.{js,wasm}; do
        if [ ! -f "$file" ]; then
            echo "The web site needs $file: build the game and its data first." >&2
            return 1
        fi
    done

    rm -rf "$site.new"
    mkdir -p "$site.new/icons"
    cp "$page"/{index.html,page.css,page.js,texts.js,manifest.webmanifest} "$site.new/"
    cp "$bake"/web-icons/*.png "$site.new/icons/"
    cp "$wasm"/web/bramblecot.{js,wasm} "$site.new/"
    cp "$wasm"/web-threads/bramblecot-threads.{js,wasm} "$site.new/"
    # Older compilers give the threads their own worker script.
    [ ! -f "$wasm/web-threads/bramblecot-threads.worker.js" ] || cp "$wasm/web-threads/bramblecot-threads.worker.js" "$site.new/"
    python3 "$web_emscripten/tools/file_packager.py" "$site.new/bramblecot.data" --preload "$bake/data@/data" \
        --js-output="$site.new/bramblecot-data.js" --no-node --quiet

    python3 - "$site.new" "$page/service-worker.js" <<'PYTHON'
import hashlib, json, pathlib, sys

site, template = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])

# The page needs the sizes of what it downloads itself, to draw its bar.
page = site / "page.js"
sizes = {name: (site / name).stat().st_size
         for name in ["bramblecot.data", "bramblecot.wasm", "bramblecot-threads.wasm"]}
page.write_text(page.read_text().replace("{/* file sizes */}", json.dumps(sizes), 1))

def variant(name):
    if name.startswith("bramblecot-threads."):
        return "threads"
    return "plain" if name in ("bramblecot.js", "bramblecot.wasm") else "both"

files = {}
for path in sorted(p for p in site.rglob("*") if p.is_file()):
    name = path.relative_to(site).as_posix()
    files[name] = {"variant": variant(name), "sha256": hashlib.sha256(path.read_bytes()).hexdigest()}
build = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]

worker = template.read_text().replace("@BUILD@", build, 1)
worker = worker.replace("/* files */ {}", json.dumps(files, indent=1), 1)
(site / "service-worker.js").write_text(worker)
print(f"build/web holds build {build}: {sum(p.stat().st_size for p in site.rglob('*') if p.is_file()) / 1e6:.1f} MB")
PYTHON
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
