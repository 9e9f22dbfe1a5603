/*
 * Renders each sprite drawn in backgrounds/ into a .png of its own, with a .json beside it that
 * holds its size in pixels. The drawings are all read before the parallel part, which then works
 * on one sprite per call. A fingerprint for each sprite lets an unchanged one be skipped.
 */
#include "bake/art/Backgrounds.h"

#include "bake/Context.h"
#include "bake/art/ArtError.h"
#include "bake/art/DrawingLibrary.h"
#include "bake/art/Fingerprint.h"
#include "bake/art/Render.h"

#include <fmt/core.h>
#include <fstream>

namespace Quorvale::Bake {

namespace fs = std::filesystem;

void BakeBackgrounds(const ArtFolders& folders)
{
    DrawingLibrary library(folders.source);
    const std::vector<Sprite> sprites = library.ReadFolder(folders.source / "backgrounds");
    InParallel(sprites.size(), [&](std::size_t i) {
        const Sprite& sprite = sprites[i];
        const auto image = folders.output / "Backgrounds" / (sprite.name + ".png");
        Fingerprint fingerprint(folders.fingerprints / ("Background" + sprite.name));
        fingerprint.Add({&sprite, 1});
        if (fingerprint.IsUpToDate(image))
            return;
        const Picture picture = Render(sprite).picture;
        picture.Save(image);
        // Its size, which the game then reads without opening the picture.
        const auto description = fs::path(image).replace_extension(".json");
        // The flush makes a failed write show in the stream's state here; left to the destructor,
        // it would go unnoticed.
        if (!(std::ofstream(description) << fmt::format(R"({{"size": [{}, {}]}})", picture.Width(), picture.Height())
                                         << '\n'
                                         << std::flush))
            throw ArtError("{}: cannot be written", description.string());
        // Comes last, so that a changed drawing whose files could not be written is rendered again
        // by the next run.
        fingerprint.Save();
    });
}

} // namespace Quorvale::Bake
