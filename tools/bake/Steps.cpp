/*
 * Lists the whole bake as data: each entry ties a name to the inputs that make it stale and to the
 * function that does the work. The functions live with their subjects, and this table alone sets
 * their order.
 */
#include "bake/Steps.h"

#include "bake/art/ArtSteps.h"
#include "bake/art/CompressedPictures.h"
#include "bake/audio/AudioSteps.h"
#include "bake/creatures/Bodies.h"
#include "bake/fonts/Fonts.h"
#include "bake/items/ItemChecks.h"
#include "bake/items/ItemPictures.h"
#include "bake/packing/Packing.h"
#include "bake/texts/TextChecks.h"
#include "bake/worlds/Templates.h"

namespace Quorvale::Bake {

// A change in an input that is not listed goes unnoticed, so a step names its own code folder
// beside its content, and a file of the game where its output depends on one: worlds lists the
// serializers. Shared inputs wake several steps; an edit in content/localization concerns items,
// bundles, texts and bodies.
std::vector<Step> AllSteps()
{
    // Names given to Context::IfChanged become the names of stamp files, so two steps must not
    // share one, and "art-code" is already taken by Prepare in the art steps.
    return {
        {"loose-files",
         {"content/settings", "content/layouts", "content/materials", "content/shaders", "content/tables",
          "tools/bake/packing"},
         CopyLooseFiles},

        {"items",
         {"content/items", "content/localization", "content/settings", "src/catalogue", "src/items",
          "tools/bake/items"},
         CheckItems},
        {"bundles",
         {"content/items", "content/views", "content/particles", "content/parallax", "content/armor",
          "content/localization", "tools/bake/packing"},
         PackBundles},

        {"fonts", {"tools/bake/fonts"}, CopyFonts},
        {"texts",
         {"content/localization", "src/ui/localization", "src/catalogue/ids/BuffId.h", "tools/bake/fonts",
          "tools/bake/texts"},
         CheckTexts},

        {"sprites", {"content/art", "tools/bake/art"}, BakeSprites},
        {"bodies",
         {"content/views", "content/settings", "content/tables", "content/localization", "content/art",
          "tools/bake/creatures"},
         CheckBodies},
        {"tiles", {"content/art/palette.txt", "content/art/tiles", "tools/bake/art"}, BakeTiles},
        {"item-pictures",
         {"content/items", "content/art/palette.txt", "content/art/items", "content/art/tiles",
          "content/art/sprites/Player", "src/catalogue/ids/ItemId.h", "tools/bake/art", "tools/bake/items"},
         BakeItemPictures},
        {"backgrounds", {"content/art/palette.txt", "content/art/backgrounds", "tools/bake/art"}, BakeScenery},
        {"web-icons", {"content/art", "tools/bake/art"}, BakeWebIcons},
        // After every step that draws pictures: each is compressed again only when it changed.
        {"compressed-pictures",
         {"content/art", "content/items", "src/catalogue/ids/ItemId.h", "tools/bake/art", "tools/bake/items"},
         CompressPictures},

        {"sounds", {"content/sounds", "tools/bake/audio"}, BakeSounds},
        {"music", {"content/music", "tools/bake/audio"}, BakeMusic},

        {"worlds",
         {"tools/bake/worlds", "src/persistence/ChunkSerializer.cpp", "src/persistence/RecordSerializers.cpp",
          "src/persistence/TileSerializer.h", "src/persistence/WorldSerializer.cpp"},
         BakeWorlds},
    };
}

} // namespace Quorvale::Bake
