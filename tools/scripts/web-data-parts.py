# Part of assemble_web_site (web-site.sh): packs the baked data folder DATA into the parts that the page downloads
# (src/app/web/data.js), written into SITE. The menu's part, SITE/bramblecot.data, is what the menu draws and reads;
# the page downloads it before the game starts, and it begins with the index of every part. The others follow once the
# menu shows, in their order here: the menu's music, what every world draws and plays, the world templates in the
# order that new worlds take them, and the rest of the music track by track.
#
# A part is its files one after the other; the menu's starts with the length of the index (4 bytes, little-endian)
# and the index as JSON: {"parts": [{"name", "file", "size", "files": [[path, offset, size], ...]}, ...]}, offsets
# counted from the end of the index.
import json
import pathlib
import re
import struct
import sys

data, site = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])

# What the menu shows of the pictures and hears of the sounds; the rest of both is the worlds'.
MENU_PICTURES = ("Art/Atlases/Ui.", "Art/Backgrounds/TitleScene.")
MENU_SOUNDS = ("Sounds/ButtonClick.",)
FIRST_TRACK = "Music/Menu.ogg"


def part_of(path):
    top = path.split("/", 1)[0]
    if re.fullmatch(r"world_\d+", top):
        return top
    if top == "Music" and path.endswith(".ogg"):
        return path
    if top == "Art" and not path.startswith(MENU_PICTURES):
        return "game"
    if top == "Sounds" and not path.startswith(MENU_SOUNDS):
        return "game"
    return "menu"


def order(name):
    """The menu, its music, the worlds' pictures and sounds, the templates (the ordinary ones by number, then the
    rest), the other music."""
    template = re.fullmatch(r"world_(\d+)", name)
    if name == "menu":
        return (0, 0, "")
    if name == FIRST_TRACK:
        return (0, 1, "")
    if name == "game":
        return (1, 0, "")
    if template:
        number = int(template[1])
        return (2, number if number <= 3 else 1000 + number, "")
    return (3, 0, name)


def file_name(name):
    if name == "menu":
        return "bramblecot.data"
    return "bramblecot-" + re.sub(r"[^A-Za-z0-9_]+", "-", name.removesuffix(".ogg")).strip("-").lower() + ".data"


parts = {}
for path in sorted(p for p in data.rglob("*") if p.is_file()):
    relative = path.relative_to(data).as_posix()
    parts.setdefault(part_of(relative), []).append(relative)

index = []
for name in sorted(parts, key=order):
    files, offset = [], 0
    for relative in parts[name]:
        size = (data / relative).stat().st_size
        files.append([relative, offset, size])
        offset += size
    index.append({"name": name, "file": file_name(name), "size": offset, "files": files})

for part in index:
    header = b""
    if part["name"] == "menu":
        text = json.dumps({"parts": index}, separators=(",", ":")).encode()
        header = struct.pack("<I", len(text)) + text
    with open(site / part["file"], "wb") as out:
        out.write(header)
        for relative, _, _ in part["files"]:
            out.write((data / relative).read_bytes())

for part in index:
    print(f"  {part['file']}: {len(part['files'])} files, {part['size'] / 1e6:.1f} MB")
