/*
 * Places a creature in front of a player and reshapes the terrain to hold it. SpawnBefore takes
 * the entity from its pool first, because its size and its way of moving decide which cells change
 * and how. ClearRoom or BuildPool then works on that area, both by way of Dig, and a last fit test
 * decides whether the entity is spawned or disposed of.
 */
#include "scenarios/developer/panels/DebugSpawning.h"

#include "catalogue/TileSettings.h"
#include "catalogue/ids/ItemId.h"
#include "core/Main.h"
#include "creatures/spawning/ISpawnManager.h"
#include "entities/Entity.h"
#include "player/IPlayer.h"
#include "world/IBuildManager.h"
#include "world/IWorld.h"

#include <algorithm>

namespace Quorvale {
namespace {

constexpr int Distance = 10;
constexpr int Margin = 2;

// A tree keeps the block under it from being dug, so it goes first.
void Dig(Vector2i cell)
{
    IBuildManager& builder = Main::Instance().GetBuildManager();
    const Vector2i above = cell + Vector2i(0, 1);
    if (Main::Instance().GetWorld().GetTileData(above).tileId == ItemId::WoodTreeBlock)
        builder.Destroy(nullptr, true, above, true, true, ChunkletLayer::Main);
    builder.Destroy(nullptr, true, cell, true, true, ChunkletLayer::Main);
}

// Both corners belong to the area. Cells whose main layer doesn't collide are left as they are.
void ClearRoom(Vector2i min, Vector2i max)
{
    for (int x = min.x; x <= max.x; ++x) {
        for (int y = min.y; y <= max.y; ++y) {
            if (Main::Instance().GetWorld().GetTileData({x, y}).GetTileSettings(ChunkletLayer::Main).IsCollider())
                Dig({x, y});
        }
    }
}

void BuildPool(Vector2i min, Vector2i max)
{
    for (int x = min.x; x <= max.x; ++x) {
        for (int y = min.y; y <= max.y; ++y) {
            // The rim is one block thick at the left, right and bottom, and the top stays open.
            // For a creature of one cell the area is 5 by 5, which holds water 3 wide and 4 high.
            const bool isRim = x == min.x || x == max.x || y == min.y;
            Dig({x, y});
            Main::Instance().GetBuildManager().Build(nullptr, MoveDirection::Right, {x, y},
                                                     {.tileId = isRim ? ItemId::Dirt : ItemId::Water}, false, true,
                                                     false);
        }
    }
}

} // namespace

std::vector<EntityId> DebugSpawning::CreatureKinds()
{
    std::vector<EntityId> kinds;
    for (const EntityId id : EnumValues<EntityId>()) {
        // Besides the items and projectiles, this leaves out Player itself and whatever has a
        // lower id.
        if (id > EntityId::Player && id != EntityId::Item && id != EntityId::Projectile)
            kinds.push_back(id);
    }
    std::ranges::sort(kinds, {}, [](EntityId id) { return EnumName(id); });
    return kinds;
}

void DebugSpawning::SpawnBefore(const IPlayer& player, EntityId kind, Swimmers swimmers)
{
    IMainInstance& main = Main::Instance();
    Entity& entity = Entity::FromPool(main, kind);
    // A face direction of zero counts as right: from x = 50 the creature goes to 60, or to 40 when
    // the player faces left.
    const Vector2i position =
        player.CurrentPosWorld() + Vector2i(player.FaceDirection() >= 0 ? Distance : -Distance, 0);
    const Vector2i size = entity.BoundsSizeInt();
    const bool swims = entity.GetMovementBaseData().isSwimming;

    const Vector2i min = position - Vector2i(Margin, Margin);
    // The corner is inclusive, hence the minus one. A 2 by 3 creature at (60, 20) gets (58, 18) to
    // (63, 24), two spare cells on every side.
    const Vector2i max = position + size + Vector2i(Margin - 1, Margin - 1);
    if (swims && swimmers == Swimmers::GetAPool)
        BuildPool(min, max);
    else
        ClearRoom(min, max);

    if (main.GetWorld().CanFit(position, size, false, !swims))
        main.GetSpawnManager().SpawnEntity(entity, position, entity.Behavior() == EntityBehavior::Boss);
    else
        entity.Dispose();
}

} // namespace Quorvale
