/*
 * Finds room on the surface for something the tutorial wants built. FindEmptySpace tries columns
 * on both sides of the player, nearest first, and returns the first cell where the world allows
 * building. If the loaded columns offer none, it picks a random spot nearby and clears it by
 * force.
 */
#include "progression/tutorial/BuildingPlace.h"

#include "catalogue/TileSet.h"
#include "catalogue/TileSettings.h"
#include "core/IMainInstance.h"
#include "core/RandomManager.h"
#include "player/IPlayer.h"
#include "world/IBuildManager.h"
#include "world/IChunk.h"
#include "world/IWorld.h"

namespace Quorvale {

namespace {

constexpr int NearestClearing = 3;
constexpr int FurthestClearing = 9;

void CreateSpaceForBuilding(IMainInstance& mainInstance, Vector2i position, Vector2i size, ChunkletLayer layer,
                            bool needColliderUnder)
{
    IBuildManager& builder = mainInstance.GetBuildManager();
    // The footing matches the layer: a dirt wall under walls, otherwise a grass block.
    const TileData footing =
        TileSet::GetTile(layer == ChunkletLayer::Wall ? ItemId::DirtWall : ItemId::GreenGrassBlock);
    for (int x = position.x; x < position.x + size.x; ++x) {
        for (int y = position.y; y < position.y + size.y; ++y)
            builder.Destroy(nullptr, true, {x, y}, true, true, layer);
        const Vector2i under(x, position.y - 1);
        // Ground that already carries is left as it is; only gaps below the area are filled.
        if (needColliderUnder && !mainInstance.GetWorld().GetTileData(under).GetTileSettings().IsCollider())
            builder.Build(nullptr, MoveDirection::Undefined, under, footing, true, true, false);
    }
}

} // namespace

Vector2i AboveSurface(IMainInstance& mainInstance, int column)
{
    const IChunk* chunk = mainInstance.GetWorld().GetChunk(Vector2i(column, 0));
    // GetHeight takes a column within the chunk: in a chunk starting at 32, column 35 is asked as
    // 3, and a height of 20 gives row 21.
    return {column, chunk ? chunk->GetHeight(column - chunk->WorldPos().x) + 1 : 0};
}

Vector2i FindEmptySpace(IMainInstance& mainInstance, const IPlayer& player, Vector2i size, ChunkletLayer layer,
                        bool needCollidersUnder)
{
    const IWorld& world = mainInstance.GetWorld();
    const int home = player.CurrentPosWorld().x;
    // The player stands in two columns, so the right side starts one further out.
    for (int reach = 1, sides = 2; sides > 0; ++reach) {
        sides = 0;
        // From home 10 the search visits 9 and 12, then 8 and 13, and so on.
        for (const int column : {home - reach, home + 1 + reach}) {
            if (!world.GetChunk(Vector2i(column, 0)))
                continue;
            // Counts the sides still loaded at this reach; when both have run out, the outer loop
            // ends.
            ++sides;
            const Vector2i cell = AboveSurface(mainInstance, column);
            if (world.CanBuild(cell, size, layer, needCollidersUnder))
                return cell;
        }
    }

    // Three to nine columns away, so the clearing never starts in the player's own columns.
    const int distance = RandomManager::Next(NearestClearing, FurthestClearing + 1);
    const Vector2i cell = AboveSurface(mainInstance, RandomManager::Next(2) == 0 ? home - distance : home + distance);
    CreateSpaceForBuilding(mainInstance, cell, size, layer, needCollidersUnder);
    return cell;
}

} // namespace Quorvale
