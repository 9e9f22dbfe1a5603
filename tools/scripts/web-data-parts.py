# Part of assemble_web_site (web-site.sh): packs the baked data folder DATA into the parts that the page downloads
# (src/app/web/data.js), written into SITE. The menu's part, SITE/bramblecot.data, is what the menu draws and reads;
# the page downloads it before the game starts, and it begins with the index of every part. The others follow once the
# menu shows, in their order here: the menu's music, what every world draws and plays, the world templates in the
# order that new worlds take them, and the rest of the music track by track.
#
# A picture with a compressed form beside it (Art/Atlases/Ui.png and Ui.astc) is downloaded in the one form that the
# page's graphics take, so a part holding such pictures is written once for each form, as "png" and "astc": each of
# its files holds what the part's others share and that form's pictures. SITE/bramblecot.data is the length of the
# index (4 bytes, little-endian) and the index as JSON: {"parts": [{"name", "forms": {FORM: {"file", "size", "files":
# [[path, offset, size], ...]}}}, ...]}, where a part with one form only has it as "both"; the menu's part follows the
# index in its form "both", offsets counted from the end of the index, or in a file of its own for each form.
import json
import pathlib
import re
import struct
import sys

data, site = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])

# What the menu shows of the pictures and hears of the sounds; the rest of both is the worlds'.
MENU_PICTURES = ("Art/Atlases/Ui.", "Art/Atlases/UiScreens.", "Art/Backgrounds/TitleScene.")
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

compressed = {path.relative_to(data).with_suffix("").as_posix() for path in data.rglob("*.astc")}


# Pictures whose pixels the game reads as well as draws (a background's rows of sky and of nothing): their plain form
# comes in either.
READ_PICTURES = ("Art/Backgrounds/",)


def form_of(relative):
    """The form of picture that the file is, or None for a file that every form takes."""
    stem, suffix = relative.rsplit(".", 1) if "." in relative else (relative, "")
    if stem not in compressed or suffix == "json" or (suffix != "astc" and relative.startswith(READ_PICTURES)):
        return None
    return "astc" if suffix == "astc" else "png"


def laid_out(files, file):
    form, offset = {"file": file, "files": []}, 0
    for relative in files:
        size = (data / relative).stat().st_size
        form["files"].append([relative, offset, size])
        offset += size
    form["size"] = offset
    return form


index = []
for name in sorted(parts, key=order):
    forms = {form_of(relative) for relative in parts[name]} - {None}
    if not forms:
        index.append({"name": name, "forms": {"both": laid_out(parts[name], file_name(name))}})
        continue
    index.append({"name": name, "forms": {
        form: laid_out([relative for relative in parts[name] if form_of(relative) in (None, form)],
                       file_name(name if name != "menu" else "menu-pictures").removesuffix(".data") + f"-{form}.data")
        for form in ("png", "astc")}})

text = json.dumps({"parts": index}, separators=(",", ":")).encode()
with open(site / file_name("menu"), "wb") as out:
    out.write(struct.pack("<I", len(text)) + text)
for part in index:
    for form in part["forms"].values():
        with open(site / form["file"], "ab") as out:
            for relative, _, _ in form["files"]:
                out.write((data / relative).read_bytes())
    for form in part["forms"].values():
        print(f"  {form['file']}: {len(form['files'])} files, {form['size'] / 1e6:.1f} MB")
