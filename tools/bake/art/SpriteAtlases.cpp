#include "bake/art/SpriteAtlases.h"

#include "bake/Context.h"
#include "bake/art/ArtError.h"
#include "bake/art/AtlasWriter.h"
#include "bake/art/ContactSheet.h"
#include "bake/art/DrawingLibrary.h"
#include "bake/art/Fingerprint.h"
#include "bake/art/Words.h"

#include <cmath>
#include <optional>
#include <set>

namespace Quorvale::Bake {
namespace {

namespace fs = std::filesystem;

double PixelsPerUnit(std::span<const Sprite> sprites)
{
    for (const Sprite& sprite : sprites)
        if (const auto stated = ParseNumbers(sprite.Attribute("pixelsPerUnit")); !stated.empty())
            return stated[0];
    return 64;
}

void BakeAtlas(DrawingLibrary& library, const fs::path& folder, const ArtFolders& folders)
{
    const std::string name = folder.filename().string();
    const fs::path image = folders.output / "Atlases" / (name + ".png");
    const std::vector<Sprite> sprites = library.ReadFolder(folder);
    Fingerprint fingerprint(folders.fingerprints / ("Atlas" + name));
    fingerprint.Add(sprites);
    if (fingerprint.IsUpToDate(image))
        return;

    std::vector<std::optional<RenderedSprite>> painted(sprites.size());
    InParallel(sprites.size(), [&](size_t i) { painted[i] = Render(sprites[i]); });
    std::vector<RenderedSprite> rendered;
    NineSliceBorders borders;
    for (size_t i = 0; i < sprites.size(); ++i) {
        rendered.push_back(std::move(*painted[i]));
        for (size_t side = 0; side < sprites[i].border.size(); ++side)
            borders[sprites[i].name][side] = int(std::lround(sprites[i].border[side] * sprites[i].scale));
    }
    SaveAtlas(rendered, PixelsPerUnit(sprites), borders, image);
    SaveContactSheet(rendered, folders.sheets / (name + ".png"));
    fingerprint.Save();
}

} // namespace

void BakeSpriteAtlases(const ArtFolders& folders)
{
    std::set<fs::path> atlases;
    if (fs::exists(folders.source / "sprites"))
        for (const auto& entry : fs::directory_iterator(folders.source / "sprites"))
            if (entry.is_directory())
                atlases.insert(entry.path());

    DrawingLibrary library(folders.source);
    std::string faults;
    for (const fs::path& atlas : atlases) {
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
