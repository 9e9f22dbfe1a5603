/*
 * Swings a door by replacing its tiles in the world, not just by changing a flag. Interact picks
 * opening or closing from the player's distance. Each is checked first, opening for room on either
 * side and closing for a free doorway, and then Swing destroys the old tiles and builds the new
 * ones. The door's own state follows only once the build has succeeded.
 */
#include "items/tile_entities/Door.h"

#include "catalogue/TileSet.h"
#include "catalogue/TileSettings.h"
#include "catalogue/TileSettingsSet.h"
#include "core/IMainInstance.h"
#include "ui/ISoundController.h"
#include "world/IBuildManager.h"
#include "world/IWorld.h"

namespace Quorvale {

namespace {

constexpr float OpeningDistance = 3;

using Cells = std::vector<std::pair<Vector2i, TileData>>;

// Copies the tile of each cell the object covers, found from its facing, so that the object can be
// restored after it is destroyed.
Cells CellsOfObject(const IWorld& world, Vector2i origin)
{
    const TileData tile = world.GetTileData(origin);
    Cells cells;
    for (Vector2i offset : tile.GetTileSettings().GetBigTileDataLocalPositions(tile.faceDirection))
        cells.emplace_back(origin + offset, world.GetTileData(origin + offset));
    return cells;
}

// Goes round the building rules, which might refuse the old door for the same reason as the new one.
void PutBack(IWorld& world, const Cells& cells)
{
    EvolvedBlocks batch;
    for (const auto& [position, tile] : cells)
        TileSettings::SetBlock(position, world.GetTileData(position), tile, ChunkletLayer::Main, world, batch);
    world.UpdateBlock(batch, true, false, true);
}

} // namespace

// Both forms are kept, so a swing only has to pick one; an id that the two lookups do not know
// stands for both.
Door::Door(Vector2i worldPos, ItemId itemId, bool closed)
    : LockableTileEntity(worldPos),
      _closedItemId(GetClosedDoorId(itemId)),
      _openedItemId(GetOpenedDoorId(itemId)),
      _closed(closed)
{
}

ItemId Door::GetClosedDoorId(ItemId itemId)
{
    return itemId == ItemId::WoodenDoorOpened ? ItemId::WoodenDoorClosed : itemId;
}

ItemId Door::GetOpenedDoorId(ItemId itemId)
{
    return itemId == ItemId::WoodenDoorClosed ? ItemId::WoodenDoorOpened : itemId;
}

void Door::Interact(Vector2i playerPos)
{
    // A player's cell is their lower-left one, so from the left they are nearer than it says.
    const bool fromLeft = playerPos.x < WorldPos().x;
    const Vector2i nearest = fromLeft ? playerPos + Vector2i::One : playerPos;
    const MoveDirection away = fromLeft ? MoveDirection::Right : MoveDirection::Left;
    // For a door at (10, 5), a player at (7, 4) counts as (8, 5), 2 away, and it opens to the
    // right; one at (6, 4) counts as (7, 5), and 3 is no longer near.
    if (Vector2i::Distance(WorldPos(), nearest) < OpeningDistance)
        OpenDoor(away);
    else
        Close(away);
}

void Door::OpenDoor(MoveDirection openDirection)
{
    if (!_closed)
        return;
    if (FitsOpen(openDirection))
        Swing(false, openDirection);
    else if (const MoveDirection opposite = Helper::Invert(openDirection); FitsOpen(opposite))
        Swing(false, opposite);
}

void Door::Close(MoveDirection openDirection)
{
    if (!_closed && DoorwayIsFree())
        Swing(true, openDirection);
}

bool Door::FitsOpen(MoveDirection direction) const
{
    return TileSettingsSet::GetTileSettings(_openedItemId)
        .CanBuild(WorldPos(), _openedItemId, direction, ChunkletLayer::Main, _mainInstance->GetWorld())
        .has_value();
}

bool Door::DoorwayIsFree() const
{
    const Vector2i doorway[] = {WorldPos(), WorldPos() + Vector2i(0, 1), WorldPos() + Vector2i(0, 2)};
    return _mainInstance->GetBuildManager().CanBuildOverEntity(doorway, WorldPos());
}

void Door::Swing(bool close, MoveDirection direction)
{
    IWorld& world = _mainInstance->GetWorld();
    IBuildManager& builder = _mainInstance->GetBuildManager();
    // Compared by closed id, so either form of this door passes; if the cell holds another tile,
    // the swing is dropped.
    if (GetClosedDoorId(world.GetTileData(WorldPos()).tileId) != _closedItemId)
        return;

    // Must be taken before Destroy, which removes the tiles that PutBack would need.
    const Cells before = CellsOfObject(world, WorldPos());
    const TileData after = TileSet::GetDoorTile(close ? _closedItemId : _openedItemId, direction);
    builder.Destroy(nullptr, false, WorldPos(), false, true, ChunkletLayer::Main);
    // A swing that fails after the old door is gone would leave an empty doorway and lose the door: it goes back.
    if (!builder.Build(nullptr, direction, WorldPos(), after, false, true, !close)) {
        PutBack(world, before);
        return;
    }
    // Set only after the build, so that GetItemId keeps naming the old form when a swing fails.
    _closed = close;
    _mainInstance->GetSoundController().PlaySound(SoundType::OpenDoor, WorldPos().ToVector2());
}

} // namespace Quorvale
