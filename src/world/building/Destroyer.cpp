/*
 * Removes what one layer of a cell holds, along with what depends on it. Destroy reads the cell
 * and RemoveByKind picks the removal for its kind; most of these go through RemoveBlock, which
 * clears the cells, looks after the neighbours and makes the drops. Changes gather in _updated,
 * which Destroy hands to the world at the end. A neighbour that loses its hold is removed by a
 * Destroyer of its own through BringDown, so one removal can run on along a chain, each with its
 * own batch.
 */
#include "world/building/Destroyer.h"

#include "catalogue/EnumHelper.h"
#include "catalogue/TileSettings.h"
#include "core/IMainInstance.h"
#include "items/drops/IDropManager.h"
#include "items/tile_entities/TileEntityManager.h"
#include "player/IPlayer.h"
#include "rendering/IIlluminationManager.h"
#include "rendering/particles/ParticleManager.h"
#include "ui/ISoundController.h"
#include "world/IBuildManager.h"
#include "world/IWorld.h"
#include "world/WorldData.h"

#include <algorithm>
#include <array>

namespace Quorvale {
namespace {

constexpr std::uint8_t TrunkBase = 0;      // a tree's lowest piece
constexpr std::uint8_t ChandelierHook = 7; // the middle of its top row
constexpr std::uint8_t HellstoneLavaDepth = 64;
constexpr float DropOffset = 0.4f;

// Where a piece of a tree or a cactus leads on to, by its decor id.
struct Growth {
    bool right = false;
    bool left = false;
    bool up = false;
};

constexpr Growth End{};
constexpr Growth Stem{.up = true};
constexpr Growth ForkRight{.right = true, .up = true};
constexpr Growth ForkLeft{.left = true, .up = true};
constexpr Growth ForkBoth{.right = true, .left = true, .up = true};

// Indexed by decor id: 0 leads up, 2 leads right and up, 5 only to the right, and 7 and 8 lead
// nowhere. An id past the end must be refused before the lookup.
constexpr std::array TreeShapes{Stem, Stem, ForkRight, ForkLeft, ForkBoth, Growth{.right = true}, Growth{.left = true},
                                End,  End};
// Cacti number their pieces differently from trees: here 1 forks right, 3 ends and 10 forks both
// ways.
constexpr std::array CactusShapes{Stem, ForkRight, ForkLeft, End, Stem, Stem, End, Stem, Stem, End, ForkBoth, End, End};

// What holds a torch, by its decor id, and the holds it falls back on, best first.
enum TorchHold : std::uint8_t { Standing, HeldOnLeft, HeldOnRight };
// Indexed by TorchHold, so its order must match the enum: entry 1, HeldOnLeft, is the cell to the
// left.
constexpr std::array TorchHolders{Vector2i::Down, Vector2i::Left, Vector2i::Right};
constexpr std::array TorchHoldPreference{Standing, HeldOnRight, HeldOnLeft};

// Void and the combined All layer count as empty, so asking to destroy them removes nothing.
bool HasContent(TileData cell, ChunkletLayer layer)
{
    if (cell.tileId == ItemId::Void || layer == ChunkletLayer::All)
        return false;
    return layer == ChunkletLayer::Liquid ? cell.ContainsLiquid() : cell.IdOf(layer) != ItemId::Air;
}

// Such tiles are held from above. They stay when the block below them goes and fall when the one
// above does.
bool Hangs(ItemId id)
{
    return EnumHelper::IsVines(id) || EnumHelper::IsUpDecos(id);
}

} // namespace

Destroyer::Destroyer(IMainInstance& mainInstance, Options options, ChunkletLayer layer)
    : _mainInstance(mainInstance), _world(mainInstance.GetWorld()), _options(options), _layer(layer)
{
    // The batch is marked before anything is added to it.
    if (_options.player)
        _updated.MarkPlayersOwn();
}

bool Destroyer::Destroy(Vector2i worldPos)
{
    const TileData oldBlock = _world.GetTileData(worldPos);
    if (HasContent(oldBlock, _layer))
        RemoveByKind(worldPos, oldBlock);
    // The batch goes to the world even if nothing was removed, and the world's answer is the
    // result.
    return _world.UpdateBlock(_updated, true, false, _options.updateRender);
}

void Destroyer::RemoveByKind(Vector2i worldPos, TileData oldBlock)
{
    // The kind is looked up on the layer being destroyed, so the tile and the wall of one cell can
    // take different paths.
    switch (oldBlock.GetTileSettings(_layer).GetBuildManagerType()) {
    case BuildManagerType::Regular: RemoveRegular(worldPos, oldBlock); break;
    case BuildManagerType::Door: RemoveDoor(worldPos, oldBlock); break;
    case BuildManagerType::Bed: RemoveBed(worldPos, oldBlock); break;
    case BuildManagerType::Chest: RemoveChest(worldPos, oldBlock); break;
    case BuildManagerType::Tree: RemoveTree(worldPos); break;
    case BuildManagerType::Cactus: RemoveCactus(worldPos); break;
    case BuildManagerType::Water:
    // Removing a liquid means setting the cell to no liquid at depth 0.
    case BuildManagerType::Lava: Spill(worldPos, LiquidType::None, 0); break;
    case BuildManagerType::Torch: RemoveGlowing(worldPos, oldBlock, ParticleType::TorchStaticLight); break;
    case BuildManagerType::ShiningFlower: RemoveGlowing(worldPos, oldBlock, ParticleType::ShiningFlower); break;
    case BuildManagerType::Campfire:
        // The tile entity goes only if the campfire really went; a refused removal must leave both
        // in place.
        if (RemoveGlowing(worldPos, oldBlock, ParticleType::CampfireStaticLight))
            _mainInstance.GetTileEntityManager().UnregisterTileEntity(oldBlock, worldPos);
        break;
    }
}

bool Destroyer::CanDestroy(Vector2i worldPos, TileData cell) const
{
    const TileSettings& kind = cell.GetTileSettings(_layer);
    if (!kind.IsDestroyable() || kind.IsNaturallyGenerated())
        return false;

    // A natural wall can only be peeled off from its edge.
    if (_layer == ChunkletLayer::Wall) {
        // A wall behind a tile cannot be reached. One placed by a player comes off anywhere, any
        // other only beside an empty cell.
        return cell.tileId == ItemId::Air &&
               (cell.IsLayerGeneratedByPlayer(_layer) ||
                IBuildManager::HasEmptyNeighbor(_world, worldPos, _layer, NeighborType::Nearest));
    }

    // The block under a trunk's lowest piece or under a chest stays until that is gone, so neither
    // loses its ground.
    const TileData above = _world.GetTileData(worldPos + Vector2i::Up);
    const bool carriesTree = EnumHelper::IsTreeTile(above.tileId) && above.tileDecorId == TrunkBase;
    return !carriesTree && !EnumHelper::IsChest(above.tileId);
}

void Destroyer::RemoveRegular(Vector2i worldPos, TileData oldBlock)
{
    if (!CanDestroy(worldPos, oldBlock))
        return;
    RemoveBlock(worldPos, oldBlock);
    // Light from ore is updated after the block is gone.
    if (EnumHelper::IsOre(oldBlock.tileId))
        _mainInstance.GetIlluminationManager().UpdateOres(worldPos, false);
    else if (_options.player && oldBlock.tileId == ItemId::Hellstone &&
             LayerOfRow(worldPos.y) == WorldLayer::Underworld)
        Spill(worldPos, LiquidType::Lava, HellstoneLavaDepth);
}

void Destroyer::RemoveDoor(Vector2i worldPos, TileData oldBlock)
{
    if (_options.updateTileEntity) {
        // Worked out from the piece that was hit, so any piece of the door leads to the same
        // entry.
        const Vector2i hinge = oldBlock.GetTileSettings().TileMainPosition(oldBlock, worldPos);
        _mainInstance.GetTileEntityManager().GetDoorManager().UnregisterEntity(hinge);
    }
    RemoveBlock(worldPos, oldBlock);
}

void Destroyer::RemoveBed(Vector2i worldPos, TileData oldBlock)
{
    if (!CanDestroy(worldPos, oldBlock))
        return;
    const Vector2i bed = oldBlock.GetTileSettings().TileMainPosition(oldBlock, worldPos);
    WorldData& record = _world.GetWorldData();
    for (const IPlayer* player : _world.Players()) {
        // A plain find, since GetSpawnInfo would create a record for a player who has none.
        const auto spawn = record.spawnPositions.find(player->PlayerId());
        if (spawn != record.spawnPositions.end() && spawn->second.respawnPosition == bed) {
            // A player who would return to this bed is sent to the world's spawn cell instead.
            spawn->second.respawnPosition = record.worldSpawnPosition;
            break;
        }
    }
    RemoveBlock(worldPos, oldBlock);
}

void Destroyer::RemoveChest(Vector2i worldPos, TileData oldBlock)
{
    const Vector2i origin = oldBlock.GetTileSettings().TileMainPosition(oldBlock, worldPos);
    TileEntityManager& tileEntities = _mainInstance.GetTileEntityManager();
    const auto chest = std::dynamic_pointer_cast<Chest>(tileEntities.GetChestManager().GetEntity(origin));
    // A chest with any item in it stays, and so does one whose entity is missing or of another
    // type.
    if (!chest || std::ranges::any_of(chest->Items(), [](const ItemPtr& item) { return item != nullptr; }))
        return;
    // The entity is registered at the chest's main cell, not at the cell that was hit.
    if (_options.updateTileEntity)
        tileEntities.UnregisterTileEntity(oldBlock, origin);
    RemoveBlock(worldPos, oldBlock);
}

// Returns whether the block went, which the campfire case needs before it drops the tile entity.
bool Destroyer::RemoveGlowing(Vector2i worldPos, TileData oldBlock, ParticleType glow)
{
    if (!CanDestroy(worldPos, oldBlock))
        return false;
    RemoveBlock(worldPos, oldBlock);
    // Hidden only after the removal, so a block that cannot be destroyed keeps its glow.
    _mainInstance.GetParticleManager().Hide(worldPos.ToVector2(), glow);
    return true;
}

void Destroyer::RemoveTree(Vector2i worldPos)
{
    const TileData piece = _world.GetTileData(worldPos);
    // Reached when leaves are hit directly or when the climb from the trunk arrives at them.
    if (EnumHelper::IsLeavesTile(piece.tileId)) {
        RemoveCrown(worldPos);
        return;
    }
    // Another tile ends the climb, and so does a decor id outside the table.
    if (!EnumHelper::IsTreeTile(piece.tileId) || piece.tileDecorId >= TreeShapes.size())
        return;

    // The piece is cleared first, then the climb follows its shape. A trunk hit halfway up loses
    // that piece and what grows on from it, while the part below stays.
    RemoveBlock(worldPos, piece);
    const Growth growth = TreeShapes[piece.tileDecorId];
    if (growth.right)
        RemoveTree(worldPos + Vector2i::Right);
    if (growth.left)
        RemoveTree(worldPos + Vector2i::Left);
    if (growth.up)
        RemoveTree(worldPos + Vector2i::Up);
}

// worldPos is the middle of the crown's bottom row.
void Destroyer::RemoveCrown(Vector2i worldPos)
{
    // A square of 3 by 3: from (20, 30) it covers x 19 to 21 and y 30 to 32. Cells in it without
    // leaves are left alone.
    for (int x = -1; x <= 1; ++x) {
        for (int y = 0; y <= 2; ++y) {
            const Vector2i cell = worldPos + Vector2i(x, y);
            if (const TileData leaves = _world.GetTileData(cell); EnumHelper::IsLeavesTile(leaves.tileId))
                RemoveBlock(cell, leaves);
        }
    }
}

void Destroyer::RemoveCactus(Vector2i worldPos)
{
    // Works as in RemoveTree, but with the cactus table and no crown. Reading each cell afresh
    // ends a branch where no cactus is left.
    const TileData piece = _world.GetTileData(worldPos);
    if (piece.tileId != ItemId::Cactus || piece.tileDecorId >= CactusShapes.size())
        return;

    RemoveBlock(worldPos, piece);
    const Growth growth = CactusShapes[piece.tileDecorId];
    if (growth.left)
        RemoveCactus(worldPos + Vector2i::Left);
    if (growth.right)
        RemoveCactus(worldPos + Vector2i::Right);
    if (growth.up)
        RemoveCactus(worldPos + Vector2i::Up);
}

// Sets a cell's liquid, or takes it away, with a splash.
void Destroyer::Spill(Vector2i worldPos, LiquidType liquid, std::uint8_t depth)
{
    _mainInstance.GetSoundController().PlaySound(SoundType::SpillWater, worldPos.ToVector2());
    // Read here instead of being passed in, because the caller may just have changed the cell.
    const TileData oldBlock = _world.GetTileData(worldPos);
    TileData newBlock = oldBlock;
    // The last argument tells whether a player caused the change.
    newBlock.UpdateLiquid(liquid, depth, _options.player != nullptr);
    TileSettings::SetBlock(worldPos, oldBlock, newBlock, ChunkletLayer::Liquid, _world, _updated);
}

void Destroyer::RemoveBlock(Vector2i worldPos, TileData oldBlock)
{
    const TileSettings& kind = oldBlock.GetTileSettings(_layer);
    // The digging sound is played here only for removals without a player, such as blocks that
    // fall with their support.
    if (!_options.player)
        _mainInstance.GetSoundController().PlaySound(kind.SoundDuringDigging(), worldPos.ToVector2());

    if (kind.IsBigTileEntity()) {
        const std::vector<Vector2i> offsets = kind.GetBigTileDataLocalPositions(oldBlock.faceDirection);
        // A piece number outside the object's layout gives no origin, so nothing is cleared and
        // nothing drops.
        if (oldBlock.tileDecorId >= offsets.size())
            return;
        // Steps back from the piece that was hit to the origin: a hit at (12, 7) on a piece with
        // offset (2, 1) gives (10, 6). All pieces are then cleared from there, whichever was hit.
        const Vector2i origin = worldPos - offsets[oldBlock.tileDecorId];
        for (const Vector2i offset : offsets)
            RemoveSingleBlock(origin + offset, _world.GetTileData(origin + offset));
    } else {
        RemoveSingleBlock(worldPos, oldBlock);
        // Taking away a wall does not disturb the tiles around it.
        if (_layer != ChunkletLayer::Wall) {
            CheckBlockAbove(worldPos);
            CheckBlockUnder(worldPos);
            CheckTorch(worldPos);
        }
    }
    // Once for the whole object, at the cell that was hit, so an object of six cells does not drop
    // six times.
    if (_options.drop)
        Drop(worldPos, oldBlock);
}

// The cell's liquid stays. The batch says so, or the liquid would not be woken.
void Destroyer::RemoveSingleBlock(Vector2i worldPos, TileData oldBlock)
{
    // Starts as an empty cell, and only the liquid is carried over from the old one.
    TileData newBlock;
    if (oldBlock.ContainsLiquid()) {
        newBlock.UpdateLiquid(oldBlock.liquidType, oldBlock.depth, false);
        newBlock.MarkGeneratedByPlayer(_layer, _options.player != nullptr);
    }
    TileSettings::SetBlock(worldPos, oldBlock, newBlock, _layer, _world, _updated);
}

void Destroyer::Drop(Vector2i worldPos, TileData oldBlock)
{
    const ItemId id = _layer == ChunkletLayer::Main ? oldBlock.tileId : oldBlock.wallId;
    // What drops can depend on the depth of the row as well as on the id.
    for (ItemPtr& item : oldBlock.GetTileSettings(_layer).GetDrop(id, LayerOfRow(worldPos.y))) {
        // Empty entries are skipped. The item is moved into the drop manager, so the list no
        // longer owns it. The offset shifts both axes: cell (10, 5) drops at (9.6, 4.6).
        if (item)
            _mainInstance.GetDropManager().Drop(std::move(item), worldPos.ToVector2() - DropOffset, true, true);
    }
}

void Destroyer::CheckBlockAbove(Vector2i worldPos)
{
    const TileData above = _world.GetTileData(worldPos + Vector2i::Up);
    const TileSettings& kind = above.GetTileSettings();
    // Falls only if it needs a floor: not if it can float, has its pivot at the top or hangs from
    // above.
    if (!kind.CanLevitate() && kind.GetPivot() != Pivot::Top && !Hangs(above.tileId))
        BringDown(worldPos + Vector2i::Up);
}

void Destroyer::CheckBlockUnder(Vector2i worldPos)
{
    const TileData under = _world.GetTileData(worldPos + Vector2i::Down);
    // A chandelier is held by its hook alone, so a block removed above another of its pieces does
    // not bring it down.
    const bool isHook = EnumHelper::IsChandelier(under.tileId) && under.tileDecorId == ChandelierHook;
    if (isHook || Hangs(under.tileId) || EnumHelper::IsDoor(under.tileId) || under.tileId == ItemId::Banner)
        BringDown(worldPos + Vector2i::Down);
}

// A torch minds only the loss of the block that holds it.
void Destroyer::CheckTorch(Vector2i worldPos)
{
    for (const Vector2i direction : Vector2i::Directions) {
        const TileData torch = _world.GetTileData(worldPos + direction);
        // The torch's holder must be the cell just emptied. For a torch above, the direction is Up
        // and a standing torch's holder is Down, which match; a torch to the right must be held on
        // its left.
        if (EnumHelper::IsTorch(torch.tileId) && torch.tileDecorId < TorchHolders.size() &&
            TorchHolders[torch.tileDecorId] == -direction)
            UpdateTorch(worldPos + direction, torch);
    }
}

void Destroyer::UpdateTorch(Vector2i torchPos, TileData torch)
{
    // Takes the first solid neighbour in order of preference: below, then right, then left.
    const auto hold = std::ranges::find_if(TorchHoldPreference, [&](TorchHold candidate) {
        return _world.GetTileData(torchPos + TorchHolders[candidate]).GetTileSettings().IsCollider();
    });
    const bool hasBlock = hold != TorchHoldPreference.end();
    // With no solid neighbour a wall behind the torch is enough; without that it falls.
    if (!hasBlock && !torch.GetTileSettings(ChunkletLayer::Wall).IsColliderForBuild()) {
        BringDown(torchPos);
        return;
    }

    TileData moved = torch;
    // On a wall alone the torch takes the standing form.
    moved.tileDecorId = hasBlock ? *hold : Standing;
    // The form is already right, as for a standing torch that now rests on the wall behind it, so
    // there is nothing to write.
    if (moved.tileDecorId == torch.tileDecorId)
        return;
    // A batch of its own, sent at once, because the torch is changed and not destroyed.
    EvolvedBlocks updated;
    moved.GetTileSettings().BuildBlock(torchPos, moved, MoveDirection::Down, std::span(&torch, 1), ChunkletLayer::Main,
                                       _world, updated);
    _world.UpdateBlock(updated, true, false, _options.updateRender);
}

// Works on the main layer and without a player, so the fall plays the digging sound and is not
// marked as a player's. It passes through the usual rules for the kind, so a block that may not be
// destroyed stays. Dropping and rendering follow the removal that caused it. As the new Destroyer
// checks its own neighbours, a row of vines comes down one below the other.
void Destroyer::BringDown(Vector2i worldPos)
{
    Destroyer(_mainInstance, {.drop = _options.drop, .updateRender = _options.updateRender}, ChunkletLayer::Main)
        .Destroy(worldPos);
}

} // namespace Quorvale
