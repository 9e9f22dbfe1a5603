#include "bake/art/Backgrounds.h"

#include "bake/Context.h"
#include "bake/art/DrawingLibrary.h"
#include "bake/art/Fingerprint.h"
#include "bake/art/Render.h"

namespace Quorvale::Bake {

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
        Render(sprite).picture.Save(image);
        fingerprint.Save();
    });
}

} // namespace Quorvale::Bake
