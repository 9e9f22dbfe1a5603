#include "bake/art/ArtSteps.h"

#include "bake/art/Backgrounds.h"
#include "bake/art/SpriteAtlases.h"
#include "bake/art/tiles/TileAtlases.h"

namespace Quorvale::Bake {
namespace {

// Fingerprints know only the drawings, so they are dropped when the code that renders them changes.
ArtFolders Prepare(const Context& context)
{
    const ArtFolders folders{context.content / "art", context.data / "Art", context.sheets, context.work / "art"};
    const Path code[] = {"tools/bake/art"};
    context.IfChanged("art-code", code, [&] { std::filesystem::remove_all(folders.fingerprints); });
    return folders;
}

} // namespace

void BakeSprites(const Context& context)
{
    BakeSpriteAtlases(Prepare(context));
}

void BakeTiles(const Context& context)
{
    BakeTileAtlases(Prepare(context));
}

void BakeScenery(const Context& context)
{
    BakeBackgrounds(Prepare(context));
}

} // namespace Quorvale::Bake
