/*
 * Bakes one or more atlases and one contact sheet from each folder of sprites. BakeSpriteAtlases
 * finds the folders and collects their faults; BakeAtlas reads a folder's drawings, compares their
 * fingerprint with the last bake and stops there if nothing changed. Otherwise it renders the
 * sprites in parallel, sorts them into atlases by the folder's table, removes atlases no longer in
 * use and saves the rest. The fingerprint is saved last.
 */
#include "bake/art/SpriteAtlases.h"

#include "bake/Context.h"
#include "bake/art/ArtError.h"
#include "bake/art/AtlasTable.h"
#include "bake/art/AtlasWriter.h"
#include "bake/art/ContactSheet.h"
#include "bake/art/DrawingLibrary.h"
#include "bake/art/Fingerprint.h"
#include "bake/art/Words.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>

namespace Quorvale::Bake {
namespace {

namespace fs = std::filesystem;

// The first sprite that states a value decides for all atlases of the folder.
double PixelsPerUnit(std::span<const Sprite> sprites)
{
    for (const Sprite& sprite : sprites)
        if (const auto stated = ParseNumbers(sprite.Attribute("pixelsPerUnit")); !stated.empty())
            return stated[0];
    return 64;
}

std::map<std::string, std::string> AtlasesOfSprites(const fs::path& folder, std::span<const Sprite> sprites,
                                                    Fingerprint& fingerprint)
{
    const auto isSprite = [&](const std::string& name) {
        return std::ranges::find(sprites, name, &Sprite::name) != sprites.end();
    };
    return ReadAtlasTable(folder / "atlases.json", isSprite, "sprite", fingerprint);
}

// The atlases that a folder's sprites were handed to before and are no longer ("MuralsDunes"), which the game would
// still find beside the others. A folder of its own by such a name keeps its atlas.
void RemoveFormerAtlases(const fs::path& folder, const std::set<std::string>& images, const fs::path& output)
{
    if (!fs::exists(output))
        return;
    const std::string name = folder.filename().string();
    for (const auto& entry : fs::directory_iterator(output)) {
        const std::string stem = entry.path().stem().string();
        // For the folder "Murals", "MuralsDunes" can match but "Murals" and "Muralsold" cannot:
        // the first is no longer than the name, the second goes on in lower case. The length is
        // tested first because it keeps the index below in range.
        const bool isFormer = stem.size() > name.size() && stem.starts_with(name) &&
                              std::isupper(static_cast<unsigned char>(stem[name.size()])) && !images.contains(stem) &&
                              !fs::is_directory(folder.parent_path() / stem);
        // Its compressed form goes with the compressing of the pictures.
        if (isFormer && entry.path().extension() != ".astc")
            fs::remove(entry.path());
    }
}

void BakeAtlas(DrawingLibrary& library, const fs::path& folder, const ArtFolders& folders)
{
    const std::string name = folder.filename().string();
    const fs::path image = folders.output / "Atlases" / (name + ".png");
    const std::vector<Sprite> sprites = library.ReadFolder(folder);
    Fingerprint fingerprint(folders.fingerprints / ("Atlas" + name));
    fingerprint.Add(sprites);
    const std::map<std::string, std::string> endings = AtlasesOfSprites(folder, sprites, fingerprint);
    // A sprite that the table does not mention goes to the atlas named after the folder alone.
    const auto atlasOf = [&](const std::string& sprite) {
        const auto ending = endings.find(sprite);
        return name + (ending == endings.end() ? "" : ending->second);
    };
    std::set<std::string> images;
    for (const Sprite& sprite : sprites)
        images.insert(atlasOf(sprite.name));
    for (const std::string& stem : images) // as the description says
        fingerprint.Add(stem + " levels " + std::to_string(LevelsOfAtlas(stem)));
    fingerprint.Add("hollow"); // the descriptions tell which middles are empty, as those of older bakes do not
    fingerprint.Add("empty and opaque"); // and which parts show nothing or hide what is under them
    // One outdated atlas makes the whole folder bake again. A folder without sprites has no
    // images, so it also returns here.
    if (std::ranges::all_of(images, [&](const std::string& stem) {
            return fingerprint.IsUpToDate(folders.output / "Atlases" / (stem + ".png"));
        }))
        return;

    std::vector<std::optional<RenderedSprite>> painted(sprites.size());
    // Each job writes only its own slot, so no lock is needed and the order of the sprites is kept
    // whichever finishes first.
    InParallel(sprites.size(), [&](size_t i) { painted[i] = Render(sprites[i]); });
    std::map<std::string, std::vector<RenderedSprite>> rendered;
    NineSliceBorders borders;
    for (size_t i = 0; i < sprites.size(); ++i) {
        rendered[atlasOf(sprites[i].name)].push_back(std::move(*painted[i]));
        // Borders are stated in units of the drawing and stored in whole pixels: 3.3 at scale 2
        // becomes 7.
        for (size_t side = 0; side < sprites[i].border.size(); ++side)
            borders[sprites[i].name][side] = int(std::lround(sprites[i].border[side] * sprites[i].scale));
    }
    // This waits until all sprites are rendered, so a drawing that fails there leaves the former
    // atlases in place.
    RemoveFormerAtlases(folder, images, folders.output / "Atlases");
    std::vector<RenderedSprite> all;
    for (auto& [stem, atlas] : rendered) {
        SaveAtlas(atlas, PixelsPerUnit(sprites), borders, folders.output / "Atlases" / (stem + ".png"));
        // The pictures can be moved on to the contact sheet only once their atlas is saved.
        std::ranges::move(atlas, std::back_inserter(all));
    }
    SaveContactSheet(all, folders.sheets / (name + ".png"));
    // A bake that throws earlier never gets here, so it is not recorded as done.
    fingerprint.Save();
}

} // namespace

void BakeSpriteAtlases(const ArtFolders& folders)
{
    // A directory is listed in no fixed order; the set sorts the folders, so bakes and faults come
    // in the same order each time.
    std::set<fs::path> atlases;
    if (fs::exists(folders.source / "sprites"))
        for (const auto& entry : fs::directory_iterator(folders.source / "sprites"))
            if (entry.is_directory())
                atlases.insert(entry.path());

    DrawingLibrary library(folders.source);
    std::string faults;
    for (const fs::path& atlas : atlases) {
        // Only an ArtError lets the next folder go on; other exceptions end the run. The collected
        // faults are thrown together at the end.
        try {
            BakeAtlas(library, atlas, folders);
        } catch (const ArtError& error) {
            faults += (faults.empty() ? "" : "\n") + std::string(error.what());
        }
    }
    if (!faults.empty())
        throw ArtError("{}", faults);
}

} // namespace Quorvale::Bake
