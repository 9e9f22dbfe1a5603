#include "bake/art/Backgrounds.h"

#include "bake/art/DrawingLibrary.h"
#include "bake/art/Fingerprint.h"
#include "bake/art/Render.h"

namespace Quorvale::Bake {

void BakeBackgrounds(const ArtFolders& folders)
{
    DrawingLibrary library(folders.source);
    for (const Sprite& sprite : library.ReadFolder(folders.source / "backgrounds")) {
        const auto image = folders.output / "Backgrounds" / (sprite.name + ".png");
        Fingerprint fingerprint(folders.fingerprints / ("Background" + sprite.name));
        fingerprint.Add({&sprite, 1});
        if (fingerprint.IsUpToDate(image))
            continue;
        Render(sprite).picture.Save(image);
        fingerprint.Save();
    }
}

} // namespace Quorvale::Bake
