// The part of PlayerController that digs, hammers, builds and scoops.
#include "catalogue/EnumHelper.h"
#include "catalogue/Item.h"
#include "catalogue/ItemSet.h"
#include "catalogue/TileSet.h"
#include "catalogue/TileSettings.h"
#include "core/Constants.h"
#include "core/IMainInstance.h"
#include "engine/base/Time.h"
#include "items/IBackpack.h"
#include "items/ItemHelper.h"
#include "player/IPlayerClient.h"
#include "player/PlayerController.h"
#include "rendering/particles/TileMaterials.h"
#include "ui/ISoundController.h"
#include "world/IBuildManager.h"
#include "world/IWorld.h"

#include <cmath>
#include <utility>

namespace Quorvale {

namespace {

constexpr float ReshapeInterval = 0.5f; // seconds
constexpr float DigTimeWithoutTool = 100;

// What the first item turns into when it is placed. An item without an entry is placed as itself.
// The backpack is still charged for the first.
constexpr std::pair<ItemId, ItemId> PlacedAs[] = {
    {ItemId::Amethyst, ItemId::AmethystOre},
    {ItemId::Topaz, ItemId::TopazOre},
    {ItemId::Sapphire, ItemId::SapphireOre},
    {ItemId::Emerald, ItemId::EmeraldOre},
    {ItemId::Ruby, ItemId::RubyOre},
    {ItemId::Diamond, ItemId::DiamondOre},
    {ItemId::WaterBucket, ItemId::Water},
    {ItemId::LavaBucket, ItemId::Lava},
    {ItemId::WoodenDoorOpened, ItemId::WoodenDoorClosed},
};

TileData MakePlacedCell(ItemId id)
{
    TileData cell;
    // A poured liquid fills the cell to full depth and sets neither tile nor wall.
    if (id == ItemId::Water || id == ItemId::Lava)
        cell.UpdateLiquid(id == ItemId::Lava ? LiquidType::Lava : LiquidType::Water, TileData::FullDepth, true);
    else if (EnumHelper::IsWall(id))
        cell.UpdateWallTile(id, 0, true);
    else
        cell.UpdateMainTile(id, BrickStyle::Full, 0, MoveDirection::Undefined, true);
    return cell;
}

BrickStyle GetNextStyle(BrickStyle style)
{
    // After SlopeBottomLeft the round starts again at Full. Before it, each call goes up by one
    // value, so the enum has to stay without gaps.
    return style >= BrickStyle::SlopeBottomLeft ? BrickStyle::Full
                                                : static_cast<BrickStyle>(static_cast<int>(style) + 1);
}

} // namespace

void PlayerController::ProcessBuildAction(Vector2i cell, bool enableAction, bool updateCursor)
{
    const TileData tile = World().GetTileData(cell);
    if (IsDigging())
        PlayDigSound(cell, tile, enableAction);
    if (updateCursor)
        UpdateCursor(cell, tile);

    // Entering another cell starts the time anew, so that 0.4 seconds spent on one block do not
    // count for the next. The out-of-range sound hangs on the same test and is played once on
    // entering a cell, not on every call.
    if (std::exchange(_lastPos, cell) != cell) {
        if (_state == State::Build && !InRange(cell, Constants::DIG_RADIUS))
            GetMainInstance().GetSoundController().PlaySound(SoundType::BuildOutOfRange, cell.ToVector2());
        if (!_inBuildingState)
            _holdTime = 0;
    }
    if (!enableAction || !HasWorkAt(tile))
        return;

    // Adds the time of one frame, so a second call within the same frame would speed up the work.
    _holdTime += Engine::Time::Delta();
    // Digging goes straight to Destroy. A hammer tries Reshape first and goes on to the wall only
    // if that returns true.
    if (_state == State::Build)
        BuildOnce(cell);
    else if (_state == State::Scoop)
        Scoop(cell, _holdTime, true);
    else if (_state != State::Destroy || Reshape(cell, tile))
        Destroy(cell, _holdTime, true);
}

void PlayerController::PlayDigSound(Vector2i cell, const TileData& tile, bool enableAction)
{
    ISoundController& sound = GetMainInstance().GetSoundController();
    if (enableAction && (tile.tileId != ItemId::Air || tile.wallId != ItemId::Air))
        sound.PlayDigSound(tile.GetTileSettings(_chunkletLayer).SoundDuringDigging(), cell.ToVector2());
    else
        sound.StopDigPlaying();
}

bool PlayerController::HasWorkAt(const TileData& tile) const
{
    // A hammer has work on a tile and on a bare wall alike, as it reshapes the one and removes the
    // other. Whether a cell can be built on is judged later, in Build.
    switch (_state) {
    case State::Dig: return tile.tileId != ItemId::Air;
    case State::Destroy: return tile.tileId != ItemId::Air || tile.wallId != ItemId::Air;
    case State::Scoop: return tile.ContainsLiquid();
    default: return true;
    }
}

void PlayerController::BuildOnce(Vector2i cell)
{
    if (!CanUse())
        return;
    _inBuildingState = true;
    // With the player at x 10.4, cell 10 lies to the left and cell 11 to the right.
    const bool toTheRight = static_cast<float>(cell.x) >= _player.TrPosition().x;
    if (TileSet::GetTile(_player.ItemInHand()->GetItemId()).tileId != ItemId::Void)
        Build(cell, toTheRight ? MoveDirection::Right : MoveDirection::Left, true);
}

// A hammer takes a made block through its slopes. False when the block carries something and is to be left alone.
bool PlayerController::Reshape(Vector2i cell, const TileData& tile)
{
    const TileSettings& block = tile.GetTileSettings();
    // True sends the caller on to Destroy, which is how a hammer gets past an empty tile to the
    // wall behind it.
    if (tile.tileId == ItemId::Air || !block.IsCollider() || !block.MultipleTiles() || block.IsNaturallyGenerated())
        return true;

    const TileData above = World().GetTileData(cell + Vector2i::Up);
    if (cell.y + 1 < World().Size().y &&
        (EnumHelper::IsTreeTile(above.tileId) || above.GetTileSettings().GetSubmesh() == Submesh::NonColliders))
        return false;

    // Holding on steps the style once per interval, not once per call. True is returned in between
    // as well, and Destroy then stops at the collider in front of the wall.
    if (Engine::Time::PreciseNow() - _lastTimeBrickStyleChanged > ReshapeInterval) {
        _lastTimeBrickStyleChanged = Engine::Time::PreciseNow();
        GetMainInstance().GetBuildManager().UpdateBrickStyle(&_player, cell, GetNextStyle(tile.brickStyle));
    }
    return true;
}

bool PlayerController::Destroy(Vector2i cell, float& holdTime, bool updateRender)
{
    const ItemPtr tool = _player.ItemInHand();
    const ChunkletLayer layer = _chunkletLayer;
    // A copy from before the cell changes, since TileDestroyed has to name what stood there.
    const TileData tile = World().GetTileData(cell);
    const bool wallIsCovered = _state == State::Destroy && tile.GetTileSettings().IsCollider();
    if (!IsDigging() || !tool || wallIsCovered || !tile.GetTileSettings(layer).CanDig(tool.get()))
        return false;

    _aids.PlayHit(cell, tile, layer, TileMaterials::BlockLight(World().GetLightData(cell)));
    // MiningSpeed returns the seconds to hold, not a rate. Until they are reached, a call only
    // plays the hit.
    if (holdTime < MiningSpeed(tile, *tool))
        return false;

    const bool destroyed = GetMainInstance().GetBuildManager().Destroy(&_player, true, cell, true, updateRender, layer);
    // Reset even when the build manager refuses, so that the next attempt takes the full time
    // again.
    holdTime = 0;
    _aids.StopHit();
    if (destroyed)
        TileDestroyed.Raise(tile.IdOf(layer));
    return destroyed;
}

// A hammer's time goes by what stands in front of the wall, not by the wall.
float PlayerController::MiningSpeed(const TileData& tile, const Item& item)
{
    const ToolProperties& tool = item.Properties().tool;
    if (tool.toolType != ToolType::Pickaxe && tool.toolType != ToolType::Hammer)
        return DigTimeWithoutTool;

    // Strokes are rounded up to whole ones, and miningSpeed counts sixtieths of a second per
    // stroke. A multiplier of 100 against power 50 makes 2 strokes; at miningSpeed 30 that is 60 /
    // 60 = 1 second, or 0.5 with a hammer.
    const float strokes = std::ceil(tile.GetTileSettings().DigTimeMultiplyer() / tool.power);
    return strokes * tool.miningSpeed * (tool.toolType == ToolType::Hammer ? 0.5f : 1) / 60;
}

ItemId PlayerController::UpdateItemId(ItemId itemId)
{
    for (const auto& [held, placed] : PlacedAs) {
        if (held == itemId)
            return placed;
    }
    return itemId;
}

bool PlayerController::Build(Vector2i cell, MoveDirection buildDirection, bool updateRender)
{
    // Held here, since the hand is emptied when the stack runs out.
    const ItemPtr item = _player.ItemInHand();
    if (_state != State::Build || !item || item->GetItemId() == ItemId::Void)
        return false;

    const TileData tile = MakePlacedCell(UpdateItemId(item->GetItemId()));
    const TileSettings& settings = tile.GetTileSettings(_chunkletLayer);
    const auto placement = settings.CanBuild(cell, tile.tileId, buildDirection, _chunkletLayer, World());
    // Counted by the id of the held item, not of the placed one. A placement with three candidates
    // needs three pieces, and the loop below uses up one for each.
    if (!placement || _player.GetBackpack()->GetItemCount(item->GetItemId()) < std::ssize(placement->buildCandidates))
        return false;
    if (!GetMainInstance().GetBuildManager().Build(&_player, buildDirection, cell, tile, true, updateRender, false))
        return false;

    for (std::size_t i = 0; i < placement->buildCandidates.size(); ++i) {
        TileBuilded.Raise(tile.tileId);
        UseUp(item);
    }

    ISoundController& sound = GetMainInstance().GetSoundController();
    if (tile.ContainsLiquid())
        sound.PlaySound(SoundType::SpillWater, cell.ToVector2());
    else
        sound.PlayBuildSound(settings, cell.ToVector2());
    return true;
}

// From the item's own stack while that lasts, then from others of its kind. A poured bucket is kept.
void PlayerController::UseUp(const ItemPtr& item)
{
    IBackpack& backpack = *_player.GetBackpack();
    // The stack may have run out in an earlier turn of Build's loop, which leaves the slot empty
    // or open to another item. The piece is taken from there only if the slot still holds the same
    // kind.
    const int slot = item->BackpackId();
    const bool inItsSlot =
        slot >= 0 && slot < backpack.Size() && backpack.Items()[slot] && backpack.Items()[slot]->IsSameItem(*item);
    backpack.RemoveItem(item, 1, inItsSlot);

    if (EnumHelper::IsAnyOf(item->GetItemId(), ItemId::WaterBucket, ItemId::LavaBucket))
        Helper::StowOrThrow(_player, ItemSet::GetItemClone(ItemId::Bucket), OriginOfItem::Backpack, GetMainInstance());
}

bool PlayerController::Scoop(Vector2i cell, float& holdTime, bool updateRender)
{
    const ItemPtr bucket = _player.ItemInHand();
    const TileData tile = World().GetTileData(cell);
    if (_state != State::Scoop || !bucket || !tile.ContainsLiquid() || holdTime <= bucket->Properties().UseSeconds())
        return false;
    const std::optional<ScoopShares> shares = GetScoopShares(cell);
    if (!shares)
        return false;

    // Reset before the attempt, so that a refused one waits the full time again.
    holdTime = 0;
    IMainInstance& mainInstance = GetMainInstance();
    if (!mainInstance.GetBuildManager().ScoopLiquid(&_player, cell, shares->right, shares->left, updateRender))
        return false;

    // The empty bucket goes first, so that the slot it may free can take the full one. The kind of
    // liquid is read from tile, the copy made before ScoopLiquid.
    UseUp(bucket);
    const ItemId full = tile.ContainsLava() ? ItemId::LavaBucket : ItemId::WaterBucket;
    Helper::StowOrThrow(_player, ItemSet::GetItemClone(full), OriginOfItem::Drop, mainInstance);
    mainInstance.GetSoundController().PlaySound(SoundType::SpillWater, cell.ToVector2());
    return true;
}

std::optional<PlayerController::ScoopShares> PlayerController::GetScoopShares(Vector2i cell) const
{
    const TileData tile = World().GetTileData(cell);
    // If FullDepth were 8 and the cell 3 deep, 5 would be missing. With 2 from the right and 1
    // from the left, 2 stay missing, which is below 4, so the scoop goes ahead. Without such
    // neighbours the 5 remain and nothing is scooped.
    int missing = std::max(TileData::FullDepth - tile.depth, 0);
    const auto takeFrom = [&](Vector2i side) {
        const TileData neighbour = World().GetTileData(cell + side);
        const int share = neighbour.EqualsLiquid(tile.liquidType) ? std::min<int>(missing, neighbour.depth) : 0;
        missing -= share;
        return share;
    };

    // Each call lowers missing, so the left side gives only what the right could not. Initializers
    // in braces are evaluated in the order written.
    const ScoopShares shares{.right = takeFrom(Vector2i::Right), .left = takeFrom(Vector2i::Left)};
    return missing < TileData::FullDepth / 2 ? std::optional(shares) : std::nullopt;
}

} // namespace Quorvale
