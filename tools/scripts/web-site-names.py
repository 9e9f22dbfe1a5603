# Part of assemble_web_site (web-site.sh): names the files of the site in SITE for their contents, writes the names
# into the page that loads them, and writes the service worker from its TEMPLATE with the build's identity and every
# file it keeps.
import hashlib
import json
import pathlib
import re
import sys

site, template = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])


def digest(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


def name_for_contents(name):
    """Renames the file to one that carries its hash, and gives the new name."""
    path = site / name
    stem, dot, extension = name.partition(".")
    named = f"{stem}.{digest(path)[:16]}.{extension}"
    path.rename(site / named)
    return named


# What page.js loads itself, with the sizes that its bar needs: the game's data in its parts, and the builds. The
# threads build's workers load the same script as the page does, by its name.
loaded = sorted(path.name for path in site.glob("bramblecot*.data"))
loaded += ["bramblecot.js", "bramblecot.wasm", "bramblecot-exnref.wasm", "bramblecot-threads.js",
           "bramblecot-threads.wasm", "bramblecot-threads-exnref.wasm"]
site_files = {}
for name in loaded:
    size = (site / name).stat().st_size
    site_files[name] = {"name": name_for_contents(name), "size": size}

page = site / "page.js"
page.write_text(page.read_text().replace("{/* site files */}", json.dumps(site_files), 1))

# Then what the page's HTML loads, the script last, as it now holds the names above.
html = site / "index.html"
text = html.read_text()
named = {}
for name in ["texts.js", "features.js", "saves.js", "data.js", "page.css", "page.js"]:
    named[name] = name_for_contents(name)
    text, count = re.subn(rf'(src|href)="{re.escape(name)}"', rf'\1="{named[name]}"', text)
    if count != 1:
        sys.exit(f"index.html should load {name} once")
html.write_text(text)

logical = {entry["name"]: name for name, entry in site_files.items()}


def variant(name):
    """Which build runs the file: the threads build, the plain one, or both."""
    name = logical.get(name, name)
    if name.startswith("bramblecot-threads"):
        return "threads"
    return "plain" if name in ("bramblecot.js", "bramblecot.wasm", "bramblecot-exnref.wasm") else "both"


def exceptions(name):
    """Which form of exceptions the file is for: the first (try), the second (try_table) or both."""
    name = logical.get(name, name)
    if not name.endswith(".wasm"):
        return "both"
    return "second" if name.endswith("-exnref.wasm") else "first"


def pictures(name):
    """Which form of pictures the file holds: plain (png), compressed (astc) or both, as a part of the data that
    holds no picture with a compressed form."""
    form = re.search(r"-(png|astc)\.data$", logical.get(name, name))
    return form[1] if form else "both"


files = {}
for path in sorted(p for p in site.rglob("*") if p.is_file()):
    name = path.relative_to(site).as_posix()
    files[name] = {"variant": variant(name), "exceptions": exceptions(name), "pictures": pictures(name),
                   "sha256": digest(path)}
build = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]

worker = template.read_text().replace("@BUILD@", build, 1).replace("@FEATURES@", named["features.js"], 1)
worker = worker.replace("/* files */ {}", json.dumps(files, indent=1), 1)
(site / "service-worker.js").write_text(worker)
total = sum(p.stat().st_size for p in site.rglob("*") if p.is_file())
print(f"build/web holds build {build}: {total / 1e6:.1f} MB")
