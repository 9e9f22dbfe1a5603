/*
 * Builds one object in the world in three stages. The tile settings first say whether and where it
 * fits, and Build keeps that placement, on which the creature test and the placing methods then
 * rely. What stands in the way is next destroyed through the build manager, while the new cells
 * are only gathered in _updated. At the end the world receives them all in a single update. Tile
 * entities, particles and ore lighting are seen to along the way, before that update.
 */
#include "world/building/Placer.h"

#include "catalogue/EnumHelper.h"
#include "catalogue/TileSet.h"
#include "core/IMainInstance.h"
#include "items/tile_entities/TileEntityManager.h"
#include "player/IPlayer.h"
#include "rendering/IIlluminationManager.h"
#include "rendering/particles/ParticleManager.h"
#include "world/IBuildManager.h"
#include "world/IWorld.h"

namespace Quorvale {
namespace {

// A door built closer than this to its builder starts open, so as not to shut them in.
constexpr float OpenDoorDistance = 3;

// The main tile outranks the wall, and the wall outranks the liquid. A tile that carries both a
// block and a wall is thus built as a block, and one with neither counts as liquid.
ChunkletLayer LayerOf(TileData tile)
{
    if (tile.tileId != ItemId::Air)
        return ChunkletLayer::Main;
    return tile.wallId != ItemId::Air ? ChunkletLayer::Wall : ChunkletLayer::Liquid;
}

} // namespace

Placer::Placer(IMainInstance& mainInstance, Options options, TileData tile, MoveDirection direction)
    : _mainInstance(mainInstance),
      _world(mainInstance.GetWorld()),
      _options(options),
      _tile(tile),
      _direction(direction),
      _layer(LayerOf(tile)),
      _kind(tile.GetTileSettings(_layer))
{
    // Without a player the batch stays unmarked, so its cells do not pass for the player's own
    // work.
    if (_options.player)
        _updated.MarkPlayersOwn();
}

bool Placer::Build(Vector2i worldPos)
{
    std::optional<Placement> placement = _kind.CanBuild(worldPos, _tile.tileId, _direction, _layer, _world);
    if (!placement)
        return false;
    _placement = std::move(*placement);
    // The creature test has to come first, because PlaceByKind already destroys what is in the
    // way. When PlaceByKind returns false it has cleared and written nothing.
    if (IsBlockedByCreature(worldPos) || !PlaceByKind(worldPos))
        return false;

    // An object set on slopes or half bricks makes them whole.
    if (_kind.GetSubmesh() == Submesh::NonColliders) {
        for (const Vector2i cell : _placement.ground)
            _mainInstance.GetBuildManager().UpdateBrickStyle(_options.player, cell, BrickStyle::Full);
    }
    return _world.UpdateBlock(_updated, true, false, _options.updateRender);
}

// Only a solid block in the main layer can be blocked; walls, liquids and objects without a
// collider may be set over a creature. The cells come from _placement, so Build must have stored
// it before this is called.
bool Placer::IsBlockedByCreature(Vector2i worldPos) const
{
    if (_layer != ChunkletLayer::Main || _options.ignoreEntity || !_kind.IsCollider())
        return false;
    std::vector<Vector2i> cells;
    cells.reserve(_placement.buildCandidates.size());
    for (const BuildCandidate& candidate : _placement.buildCandidates)
        cells.push_back(candidate.position);
    return !_mainInstance.GetBuildManager().CanBuildOverEntity(cells, worldPos);
}

bool Placer::PlaceByKind(Vector2i worldPos)
{
    switch (_kind.GetBuildManagerType()) {
    case BuildManagerType::Regular: PlaceRegular(); return true;
    case BuildManagerType::Door: PlaceDoor(worldPos); return true;
    case BuildManagerType::Bed: ReplaceFootprint(worldPos); return true;
    case BuildManagerType::Chest: PlaceChest(worldPos); return true;
    case BuildManagerType::Torch: PlaceGlowing(ParticleType::TorchStaticLight); return true;
    case BuildManagerType::ShiningFlower: PlaceGlowing(ParticleType::ShiningFlower); return true;
    case BuildManagerType::Water: PlaceLiquid(worldPos, LiquidType::Water); return true;
    case BuildManagerType::Lava: PlaceLiquid(worldPos, LiquidType::Lava); return true;
    case BuildManagerType::Campfire:
        // A campfire needs a builder. With no player nothing is placed, and Build reports failure.
        if (_options.player)
            PlaceCampfire(worldPos);
        return _options.player != nullptr;
    case BuildManagerType::Tree:
    // Trees and cacti cannot be built this way: they fall through to the false below, and the
    // world stays as it was.
    case BuildManagerType::Cactus: break;
    }
    return false;
}

void Placer::PlaceRegular()
{
    for (const BuildCandidate& candidate : _placement.buildCandidates) {
        // For a big object the candidate is the origin of a whole footprint, so all the cells it
        // covers are cleared before it is written once. Other tiles take up just the candidate's
        // own cell.
        if (_kind.IsBigTileEntity()) {
            ReplaceFootprint(candidate.position);
            continue;
        }
        Replace(candidate.position);
        if (EnumHelper::IsOre(candidate.itemId))
            _mainInstance.GetIlluminationManager().UpdateOres(candidate.position, true);
    }
}

void Placer::PlaceGlowing(ParticleType glow)
{
    for (const BuildCandidate& candidate : _placement.buildCandidates) {
        Replace(candidate.position);
        _mainInstance.GetParticleManager().Show(candidate.position.ToVector2(), glow, 0);
    }
}

void Placer::PlaceChest(Vector2i worldPos)
{
    ReplaceFootprint(worldPos);
    if (_options.updateTileEntity)
        _mainInstance.GetTileEntityManager().RegisterTileEntity(_tile.tileId, worldPos);
}

// The fire's entity sits in the middle of the bottom row, next to every one of its cells.
void Placer::PlaceCampfire(Vector2i worldPos)
{
    ReplaceFootprint(worldPos);
    // The row runs from worldPos towards the building direction. With worldPos (10, 5), Left gives
    // (9, 5), and any other direction gives (11, 5).
    const Vector2i middle = worldPos + (_direction == MoveDirection::Left ? Vector2i::Left : Vector2i::Right);
    TileEntityManager& tileEntities = _mainInstance.GetTileEntityManager();
    tileEntities.RegisterTileEntity(_tile.tileId, middle);
    // Registering does not hand back the entity, so it is looked up by the same middle cell to be
    // initialised.
    if (const auto campfire = tileEntities.GetCampfireManager().FindCampfire(middle))
        campfire->Init(_mainInstance, true);
}

void Placer::PlaceDoor(Vector2i worldPos)
{
    // The limit itself is excluded: at a distance of exactly 3 the door starts closed. A door
    // placed without a player is closed too.
    const bool builderIsNear =
        _options.player && Vector2i::Distance(worldPos, _options.player->CurrentPosWorld()) < OpenDoorDistance;
    // The asked direction is tried first, and the opposite one only if the door does not fit
    // there. If neither side has room, the closed door is built.
    const bool open = builderIsNear && (TryPlaceOpenDoor(worldPos, _direction) ||
                                        TryPlaceOpenDoor(worldPos, Helper::Invert(_direction)));
    if (!open)
        ReplaceFootprint(worldPos);
    if (_options.updateTileEntity)
        _mainInstance.GetTileEntityManager().GetDoorManager().RegisterEntity(worldPos, !open);
}

bool Placer::TryPlaceOpenDoor(Vector2i worldPos, MoveDirection facing)
{
    const TileData door = TileSet::GetTile(ItemId::WoodenDoorOpened);
    const TileSettings& kind = door.GetTileSettings();
    // This placement belongs to the open door and is kept apart from _placement, which was worked
    // out for the closed one. Nothing is cleared until it is known to fit, so a refused try leaves
    // the cells intact for the next.
    const std::optional<Placement> placement = kind.CanBuild(worldPos, door.tileId, facing, _layer, _world);
    if (!placement)
        return false;
    ClearFootprint(kind, worldPos, facing);
    kind.BuildBlock(worldPos, door, facing, placement->oldBlocks, _layer, _world, _updated);
    return true;
}

void Placer::PlaceLiquid(Vector2i worldPos, LiquidType liquid)
{
    // A liquid shares its cell with what is already there. Nothing is cleared, and the current
    // tile, wall and decor are carried over into the full cell.
    const TileData current = _world.GetTileData(worldPos);
    const TileData full{.tileId = current.tileId,
                        .wallId = current.wallId,
                        .tileDecorId = current.tileDecorId,
                        .wallDecorId = current.wallDecorId,
                        .liquidType = liquid,
                        .depth = TileData::FullDepth};
    _kind.BuildBlock(worldPos, full, _direction, _placement.oldBlocks, ChunkletLayer::Liquid, _world, _updated);
}

void Placer::Replace(Vector2i cell)
{
    // The order matters: the old block is destroyed in a batch of its own, whereas the new one
    // waits in _updated until Build ends.
    Clear(cell);
    Write(cell);
}

// What stood in any of the object's cells comes out as if dug, with its drops and its glow.
void Placer::ReplaceFootprint(Vector2i origin)
{
    ClearFootprint(_kind, origin, _direction);
    Write(origin);
}

void Placer::Clear(Vector2i cell)
{
    _mainInstance.GetBuildManager().Destroy(_options.player, true, cell, true, _options.updateRender, _layer);
}

// The kind is a parameter because an open door covers the cells of its own settings, not those of
// _kind.
void Placer::ClearFootprint(const TileSettings& kind, Vector2i origin, MoveDirection facing)
{
    for (const Vector2i offset : kind.GetBigTileDataLocalPositions(facing))
        Clear(origin + offset);
}

void Placer::Write(Vector2i cell)
{
    _kind.BuildBlock(cell, _tile, _direction, _placement.oldBlocks, _layer, _world, _updated);
}

} // namespace Quorvale
