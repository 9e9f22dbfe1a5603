/*
 * Keeps a picture of the world cells around an entity's box and derives from it whether the entity
 * swims, is under liquid, burns or has a rope at hand. UpdateBlocks drives it: a new cell or a
 * forced call rebuilds the blocks, then the box's edges choose which tiles go into the rows.
 * Liquid contact and lava damage are worked out from those rows, so they have to follow the
 * refill. The column and roof searches read the world directly, starting from the cell of the last
 * rebuild.
 */
#include "entities/movement/SurroundingController.h"

#include "catalogue/EnumHelper.h"
#include "catalogue/Item.h"
#include "catalogue/ItemSet.h"
#include "catalogue/TileSettings.h"
#include "core/Constants.h"
#include "core/Helper.h"
#include "core/IMainInstance.h"
#include "creatures/effects/IEffectManager.h"
#include "engine/base/Time.h"
#include "entities/LivingCreatureController.h"
#include "items/CobwebManager.h"
#include "player/IPlayer.h"
#include "world/IChunk.h"
#include "world/IWorld.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Quorvale {

namespace {

bool IsCollider(const TileData& tile)
{
    return tile.GetTileSettings().IsCollider();
}

bool IsDeep(const TileData& tile)
{
    return tile.depth >= SurroundingController::SufficientLiquidDepth;
}

void ApplyDebuff(ILivingCreature& creature, ItemId debuff)
{
    if (const auto item = ItemSet::GetItem(debuff))
        creature.GetEffectManager().Apply(*item);
}

} // namespace

// The picture holds one column left of the box, two right of it, and one row below and above: 5 *
// 5 = 25 blocks for a box 2 wide and 3 high. Members are initialised in the order of their
// declaration, so _bounds has to be declared before the vectors sized from it.
SurroundingController::SurroundingController(IEntity& entity, IMainInstance& mainInstance)
    : _mainInstance(mainInstance),
      _entity(entity),
      _livingCreature(dynamic_cast<ILivingCreature*>(&entity)),
      _isPlayer(dynamic_cast<IPlayer*>(&entity) != nullptr),
      _bounds(entity.BoundsSizeInt()),
      _blocks((_bounds.x + 3) * (_bounds.y + 2)),
      _nextBlocks(_blocks.size()),
      _upperBoundTiles(_bounds.x),
      _lowerBoundTiles(_bounds.x),
      _leftSideTiles(_bounds.y),
      _rightSideTiles(_bounds.y),
      _undergroundTiles(_bounds.x),
      _aboveSkyTiles(_bounds.x),
      _leftAdditionalTiles(2),
      _rightAdditionalTiles(2)
{
    _solidBlocks.reserve(_blocks.size());
    SenseRows();
}

void SurroundingController::UpdateBlocks(Vector2 position, bool isPositionChanged, bool forced)
{
    if (_entity.Disposed())
        return;
    // Comes before any rebuild, so the passes are counted on the blocks of the previous picture.
    if (_isPlayer && (isPositionChanged || forced))
        CountCobwebPasses();

    const Vector2i cell = Helper::ToV2i(position);
    // _forceUpdate, set by CheckHazards on contact with lava, defeats this shortcut, so a creature
    // standing still in lava goes on being checked for damage.
    if (_built && cell == _worldPos && !forced && !_forceUpdate) {
        UpdateBounds(false);
        return;
    }

    Rebuild(cell);
    UpdateBounds(forced);
    // With a collider in the foot row the update ends here: the liquid flags keep their former
    // values and no lava damage is dealt.
    if (std::ranges::any_of(_lowerBoundTiles, IsCollider))
        return;
    UpdateLiquidContact();
    CheckHazards();
}

void SurroundingController::UpdateTile(Vector2i worldPosition)
{
    // Cells outside the picture, and any cell before the first build, are passed over.
    if (FindBlock(worldPosition))
        UpdateBlocks(_worldPos.ToVector2(), false, true);
}

void SurroundingController::UpdateChunk(Vector1i chunk)
{
    // The outermost columns of the picture. With a box 2 wide at column 31 they are 30 and 34, so
    // a chunk starting at column 32 is affected.
    const int first = _worldPos.x - 1;
    const int last = _worldPos.x + _bounds.x + 1;
    if (_built && first < chunk.x + Constants::ChunkSizeX && last >= chunk.x)
        UpdateBlocks(_worldPos.ToVector2(), false, true);
}

void SurroundingController::UpdateBounds(bool forced)
{
    const Bounds box = _entity.GetBounds();
    if (!forced && _edges && box.center == _lastPosition)
        return;
    _lastPosition = box.center;

    // The rows of anyone but the player follow from the rows of the box's edges alone, as the picture changes only
    // with a forced refill.
    const Edges edges =
        _isPlayer ? Edges{Helper::ToV2i(box.Min() - 0.1f), Helper::ToV2i(box.Min()), Helper::ToV2i(box.Max()),
                          Helper::ToV2i(box.Max() + 0.1f)}
                  : Edges{.min = {0, RoundAwayFromZero(box.Min().y)}, .max = {0, RoundAwayFromZero(box.Max().y)}};
    // Movement inside the same cells leaves the edges equal and needs no refill. After a Rebuild
    // _edges is empty, which differs from any value and so forces one.
    if (forced || edges != _edges) {
        _edges = edges;
        RefillRows();
    }
    if (_isPlayer)
        CheckBurning();
}

// Runs only when the entity is disposed, so the liquid, cobweb and burning flags go as well: nothing is left that
// could read them, and keeping them would only hold on to a state that no longer belongs to anything.
void SurroundingController::Clear()
{
    _built = false;
    _worldPos = {};
    _edges.reset();
    _lastPosition.reset();
    std::ranges::fill(_blocks, SurroundingBlock{});
    _solidBlocks.clear();
    for (auto* tiles : {&_upperBoundTiles, &_lowerBoundTiles, &_leftSideTiles, &_rightSideTiles, &_undergroundTiles,
                        &_aboveSkyTiles, &_leftAdditionalTiles, &_rightAdditionalTiles})
        std::ranges::fill(*tiles, TileData{});
    SenseRows();

    // Cleared directly and not through SetInLiquid, so no InLiquidStateChanged is raised.
    _forceUpdate = _isInWater = _isInLava = _isUnderWater = _isUnderLava = false;
    _isPartlyInLiquid = _isSwim = _isInCobweb = _isBurning = false;
}

void SurroundingController::Prefetch() const
{
    for (const void* data :
         {static_cast<const void*>(_blocks.data()), static_cast<const void*>(_solidBlocks.data()),
          static_cast<const void*>(_lowerBoundTiles.data()), static_cast<const void*>(_upperBoundTiles.data())})
        __builtin_prefetch(data);
}

const SurroundingBlock& SurroundingController::SurroundingBlockAt(int column, int row) const
{
    // Blocks lie column by column, and column 0, row 0 is the cell diagonally below and left of
    // the box. For a box 3 high a column has 5 blocks, so the box's own lowest left cell is 1 * 5
    // + 1 = 6. The loops in Rebuild must keep this order.
    return _blocks[column * (_bounds.y + 2) + row];
}

bool SurroundingController::IsEntityBlock(Vector2i cell) const
{
    return IsInBox(cell, _entity.CurrentPosWorld());
}

bool SurroundingController::IsMovementCollider(Vector2i cell, const TileData& tile) const
{
    return IsMovementCollider(cell, tile, _entity.CurrentPosWorld(), _mainInstance.GetWorld());
}

bool SurroundingController::IsInBox(Vector2i cell, Vector2i boxCell) const
{
    const Vector2i offset = cell - boxCell;
    return offset.x >= 0 && offset.x < _bounds.x && offset.y >= 0 && offset.y < _bounds.y;
}

// The entity's own cells let it pass, so that it can get out of a block that has appeared inside it. But a block that
// stopped it before stays solid: the feet reach into the cell of a half brick they stand on, and for one step into the
// floor they land on.
bool SurroundingController::IsMovementCollider(Vector2i cell, const TileData& tile, Vector2i entityCell,
                                               const IWorld& world) const
{
    if (IsInBox(cell, entityCell)) {
        // During Rebuild this still finds the previous picture, which is how it is known whether
        // the block stopped the entity before.
        const SurroundingBlock* known = FindBlock(cell);
        if (!known || !known->isMovementCollider)
            return false;
    }
    if (bool treatAsCollider = false; world.IsCustomCollider(cell, treatAsCollider))
        return treatAsCollider;
    return IsCollider(tile);
}

bool SurroundingController::CheckRope(bool bothColumns) const
{
    return bothColumns ? RopeAt(0, 0) || RopeAt(1, 0) : RopeAt(FacingColumn(), 0);
}

bool SurroundingController::CheckRope(Vector2 direction) const
{
    // Columns 2 and -1 lie just outside a box of two columns. Without a sideways part both columns
    // are asked, in the row next to the head's on the side the direction points to.
    const int row = (direction.y > 0) - (direction.y < 0);
    if (direction.x != 0)
        return RopeAt(direction.x > 0 ? 2 : -1, row);
    return RopeAt(0, row) || RopeAt(1, row);
}

bool SurroundingController::CheckRopeAbove() const
{
    return RopeAt(FacingColumn(), 1);
}

float SurroundingController::CheckRightColumn(float autojumpHeight, bool checkPlatform) const
{
    return CheckColumn(_worldPos.x + 1, autojumpHeight, checkPlatform);
}

float SurroundingController::CheckLeftColumn(float autojumpHeight, bool checkPlatform) const
{
    return CheckColumn(_worldPos.x - 1, autojumpHeight, checkPlatform);
}

bool SurroundingController::CheckRoof(int row) const
{
    const IWorld& world = _mainInstance.GetWorld();
    for (int x = _worldPos.x; x < _worldPos.x + _bounds.x; ++x) {
        // Covers the whole rise: a box 3 high at row 10 going to row 12 needs rows 11 to 14 free.
        // The world is asked directly, as these rows can lie above the picture.
        for (int y = _worldPos.y + 1; y < row + _bounds.y; ++y) {
            const TileData tile = world.GetTileData(Vector2i(x, y));
            if (tile.tileId == ItemId::Void || IsCollider(tile))
                return false;
        }
    }
    return true;
}

void SurroundingController::CountCobwebPasses()
{
    Bounds box = _entity.GetBounds();
    box.size -= 0.1f;
    for (const SurroundingBlock& block : _blocks) {
        if (block.tileData.tileId == ItemId::Cobweb &&
            (box.Intersects(block.boundBox) || box.Contains(block.position.ToVector2())))
            _mainInstance.GetCobwebManager().MovementInCobweb(block.position);
    }
}

void SurroundingController::Rebuild(Vector2i cell)
{
    const IWorld& world = _mainInstance.GetWorld();
    const Vector2i entityCell = _entity.CurrentPosWorld();
    // Filled beside the old picture, because IsMovementCollider still looks up earlier blocks in
    // _blocks by the old _worldPos. Swapping or setting _worldPos before the loop ends would lose
    // what stopped the entity before.
    auto next = _nextBlocks.begin();
    for (int x = -1; x <= _bounds.x + 1; ++x) {
        for (int y = -1; y <= _bounds.y; ++y) {
            const Vector2i position = cell + Vector2i(x, y);
            const TileData tile = world.GetTileData(position);
            *next++ = {position, tile, IsMovementCollider(position, tile, entityCell, world)};
        }
    }
    _blocks.swap(_nextBlocks);
    _solidBlocks.clear();
    // Platforms are listed even when they are not movement colliders.
    std::ranges::copy_if(_blocks, std::back_inserter(_solidBlocks), [](const SurroundingBlock& block) {
        return block.isMovementCollider || EnumHelper::IsPlatform(block.tileData.tileId);
    });
    _worldPos = cell;
    _built = true;
    _edges.reset();

    // Sense can only turn these on, so they have to start as false.
    _isSwim = _isInCobweb = false;
    for (const SurroundingBlock& block : SurroundingBlocks())
        Sense(block);
}

// Liquid beside the box counts for swimming too.
void SurroundingController::Sense(const SurroundingBlock& block)
{
    const TileData& tile = block.tileData;
    const Vector2i cell = block.position;
    if (!_isSwim && tile.ContainsLiquid()) {
        const Bounds box = _entity.GetBounds();
        // With the centre at 11 and Extents().y of 1.5 the line is at 11.45. Liquid of height 1 in
        // row 11 reaches 11.5 and makes the entity swim; at height 0.5 it reaches 11 and does not.
        // Low boxes have to be covered further up, to 0.8 of the extent.
        const float swimLine = box.center.y + box.Extents().y * (box.Extents().y > 0.5f ? 0.3f : 0.8f);
        _isSwim = swimLine < static_cast<float>(cell.y) - 0.5f + tile.Height();
    }
    if (_isPlayer && tile.tileId == ItemId::Cobweb && IsEntityBlock(cell))
        _isInCobweb = true;
}

void SurroundingController::RefillRows()
{
    // Bound by position, so the names must follow the order of the members in Edges.
    const auto [outerMin, min, max, outerMax] = *_edges;
    CopyRow(_lowerBoundTiles, min.y);
    CopyRow(_upperBoundTiles, max.y);
    SenseRows();
    // The tiles around the box are refreshed only for the player. For others they stay as the
    // constructor or Clear left them, also where UpdateLiquidContact reads _undergroundTiles.
    if (!_isPlayer)
        return;

    CopyColumn(_leftSideTiles, outerMin.x);
    CopyColumn(_rightSideTiles, outerMax.x);
    CopyRow(_undergroundTiles, outerMin.y);
    CopyRow(_aboveSkyTiles, outerMax.y);
    _leftAdditionalTiles = {TileAt({outerMin.x, outerMin.y}), TileAt({outerMin.x, outerMax.y})};
    _rightAdditionalTiles = {TileAt({max.x, outerMin.y}), TileAt({max.x, outerMax.y})};
}

void SurroundingController::SenseRows()
{
    // Stuck means a full-height collider in the foot row with no collider in the head row; a half
    // brick under the feet does not count.
    _feetAreStuck = std::ranges::any_of(_lowerBoundTiles,
                                        [](const TileData& tile) { return tile.Height() == 1 && IsCollider(tile); }) &&
                    std::ranges::none_of(_upperBoundTiles, IsCollider);
}

void SurroundingController::UpdateLiquidContact()
{
    using std::ranges::all_of, std::ranges::any_of;

    _isUnderWater = all_of(_upperBoundTiles, [](const TileData& tile) { return tile.ContainsWater() && IsDeep(tile); });
    _isUnderLava = all_of(_upperBoundTiles, [](const TileData& tile) { return tile.ContainsLava() && IsDeep(tile); });
    // The events go out before _isPartlyInLiquid is worked out, so a listener still finds its
    // former value there.
    SetInLiquid(_isInWater, LiquidType::Water, any_of(_lowerBoundTiles, &TileData::ContainsWater));
    SetInLiquid(_isInLava, LiquidType::Lava, any_of(_lowerBoundTiles, &TileData::ContainsLava));

    _isPartlyInLiquid = false;
    for (int i = 0; i < _bounds.x; ++i) {
        const TileData& feet = _lowerBoundTiles[i];
        // A shallow layer counts only if there is liquid in the underground tile as well.
        if (feet.ContainsLiquid() && (IsDeep(feet) || _undergroundTiles[i].ContainsLiquid()))
            _isPartlyInLiquid = true;
    }
}

void SurroundingController::SetInLiquid(bool& flag, LiquidType liquid, bool value)
{
    // The flag is stored before the event, so a listener reads the new state, and an unchanged
    // value raises nothing.
    if (std::exchange(flag, value) != value)
        InLiquidStateChanged.Raise(liquid, value);
}

void SurroundingController::CheckHazards()
{
    if (!_livingCreature || !_isInLava)
        return;
    // Set before the returns below, so that waiting for the next hit also keeps the updates
    // coming.
    _forceUpdate = true;
    if (_entity.GetMovementBaseData().lavaImmunity || !Engine::Time::HasPassed(_lavaHitTime, LavaHitDuration))
        return;

    _lavaHitTime = Engine::Time::PreciseNow();
    _livingCreature->ReceiveDamage(nullptr, Vector2(0), DamageType::Lava,
                                   _isPlayer ? LavaDamageToPlayer : LavaDamageToEntity, 0);
    // The damage may have disposed of the entity, so this is asked before its effects are touched.
    if (!_entity.Disposed() && !_livingCreature->GetEffectManager().HasEffect(BuffId::ObsidianSkin))
        ApplyDebuff(*_livingCreature, ItemId::OnFire);
}

void SurroundingController::CheckBurning()
{
    const auto burns = [](const std::vector<TileData>* tiles) {
        return std::ranges::any_of(*tiles, EnumHelper::CausesBurningEffect, &TileData::tileId);
    };
    _isBurning = std::ranges::any_of(std::array{&_undergroundTiles, &_aboveSkyTiles, &_leftSideTiles, &_rightSideTiles,
                                                &_leftAdditionalTiles, &_rightAdditionalTiles},
                                     burns);

    // Needs a player that is also an ILivingCreature, as the pointer is used untested. The debuff
    // is applied or removed only when it disagrees with the tiles; ObsidianSkin keeps it from
    // being applied but does not remove it.
    IEffectManager& effects = _livingCreature->GetEffectManager();
    const bool hasDebuff = effects.HasEffect(BuffId::Burning);
    if (_isBurning && !hasDebuff && !effects.HasEffect(BuffId::ObsidianSkin))
        ApplyDebuff(*_livingCreature, ItemId::Burning);
    else if (!_isBurning && hasDebuff)
        effects.Remove(BuffId::Burning);
}

float SurroundingController::CheckColumn(int column, float autojumpHeight, bool checkPlatform) const
{
    const IWorld& world = _mainInstance.GetWorld();
    // Finds the lowest row that takes the whole box, starting one below the entity. From row 10
    // with a height of 3 it tries 9 to 13; if the box does not fit at 9, 10 and 11, the answer is
    // 12, which AutoJumpTarget turns into a ledge at 11.5.
    for (int row = _worldPos.y - 1; static_cast<float>(row - _worldPos.y) <= autojumpHeight; ++row) {
        if (!world.CanFit(Vector2i(column, row), _bounds))
            continue;
        // Beside a platform one row below, the entity's own row is the answer, whichever row was
        // found.
        const bool onPlatform =
            checkPlatform && EnumHelper::IsPlatform(world.GetTileData(Vector2i(column, _worldPos.y - 1)).tileId);
        return static_cast<float>(onPlatform ? _worldPos.y : row);
    }

    // Nothing fitted within reach: the answer comes from the chunk's height for this column, or is
    // ChunkSizeY when there is no chunk.
    const IChunk* chunk = world.GetChunk(Vector2i(column, _worldPos.y));
    return static_cast<float>(chunk ? chunk->GetHeight(column - chunk->WorldPos().x) + 1 : Constants::ChunkSizeY);
}

const SurroundingBlock* SurroundingController::FindBlock(Vector2i cell) const
{
    // The + 1 allows for the column and row before the box. The result points into _blocks, so it
    // must not be kept past the next Rebuild.
    const int column = cell.x - _worldPos.x + 1;
    const int row = cell.y - _worldPos.y + 1;
    const bool inside = column >= 0 && column < _bounds.x + 3 && row >= 0 && row < _bounds.y + 2;
    return _built && inside ? &SurroundingBlockAt(column, row) : nullptr;
}

TileData SurroundingController::TileAt(Vector2i cell) const
{
    // Cells outside the picture are read from the world, so callers need not check the range.
    const SurroundingBlock* block = FindBlock(cell);
    return block ? block->tileData : _mainInstance.GetWorld().GetTileData(cell);
}

void SurroundingController::CopyRow(std::vector<TileData>& tiles, int row) const
{
    for (int i = 0; i < _bounds.x; ++i)
        tiles[i] = TileAt({_worldPos.x + i, row});
}

void SurroundingController::CopyColumn(std::vector<TileData>& tiles, int column) const
{
    for (int i = 0; i < _bounds.y; ++i)
        tiles[i] = TileAt({column, _worldPos.y + i});
}

bool SurroundingController::RopeAt(int columnOffset, int rowAboveHead) const
{
    // Offset 0 is the top row of the box: 3 high at row 10, it is row 12, and offset 1 is row 13.
    return EnumHelper::IsRope(TileAt(_worldPos + Vector2i(columnOffset, _bounds.y - 1 + rowAboveHead)).tileId);
}

int SurroundingController::FacingColumn() const
{
    return _livingCreature && _livingCreature->GetLivingCreatureController().IsFacingRight() ? 1 : 0;
}

} // namespace Quorvale
