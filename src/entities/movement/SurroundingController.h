#pragma once

#include "core/Vector1i.h"
#include "engine/base/Event.h"
#include "entities/movement/SurroundingBlock.h"

#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace Quorvale {

class IEntity;
class ILivingCreature;
class IMainInstance;
class IWorld;

// A cached picture of the cells in and around an entity's box, and what follows from it: contact with liquids, webs,
// ropes and burning stone. Cell (x, y) spans x ± 0.5 and y ± 0.5.
class SurroundingController final {
public:
    static constexpr float LavaHitDuration = 0.5f; // seconds between two hits
    static constexpr float LavaDamageToPlayer = 40;
    static constexpr float LavaDamageToEntity = 50;
    static constexpr int SufficientLiquidDepth = 64; // of 128

    SurroundingController(IEntity& entity, IMainInstance& mainInstance);

    // Refreshes the picture for the entity at this position. Lava may kill the entity inside this call.
    void UpdateBlocks(Vector2 position, bool isPositionChanged, bool forced);
    void UpdateTile(Vector2i worldPosition);
    // For a chunk just loaded or unloaded, which raises no event for each of its cells: the cells across a border may
    // have been missing when they were last read, or be missing now.
    void UpdateChunk(Vector1i chunk);
    void UpdateBounds(bool forced);
    void Clear();
    // Has the processor fetch the picture, for a move that reads it after some other work.
    void Prefetch() const;

    // The entity's own cells and a border of one, column by column from the left, each from the bottom.
    std::span<const SurroundingBlock> SurroundingBlocks() const
    {
        return CollisionBlocks().first(_blocks.size() - (_bounds.y + 2));
    }
    // Those and one more column: a box may lie so far to the right in its cells that one step takes it past the border.
    std::span<const SurroundingBlock> CollisionBlocks() const { return _blocks; }
    // Of those, in the same order, the ones that stop a box or hold it up: all that a test of solid faces needs.
    std::span<const SurroundingBlock> SolidCollisionBlocks() const { return _solidBlocks; }
    // Column 0..width + 1, row 0..height + 1.
    const SurroundingBlock& SurroundingBlockAt(int column, int row) const;
    std::span<const TileData> UpperBoundTiles() const { return _upperBoundTiles; }
    std::span<const TileData> LowerBoundTiles() const { return _lowerBoundTiles; }
    // The feet are inside a full block, with room above the head to rise out of it.
    bool FeetAreStuck() const { return _feetAreStuck; }

    bool IsInWater() const { return _isInWater; }
    bool IsInLava() const { return _isInLava; }
    bool IsUnderWater() const { return _isUnderWater; }
    bool IsUnderLava() const { return _isUnderLava; }
    bool IsPartlyInLiquid() const { return _isPartlyInLiquid; }
    // Deep enough in a liquid to swim.
    bool IsSwim() const { return _isSwim; }
    bool IsInCobweb() const { return _isInCobweb; }
    bool IsBurning() const { return _isBurning; }

    bool IsEntityBlock(Vector2i cell) const;
    bool IsMovementCollider(Vector2i cell, const TileData& tile) const;

    // A rope at head height: in either of the box's first two columns, or only in the one on the facing side.
    bool CheckRope(bool bothColumns) const;
    // A rope at head height one cell further in this direction.
    bool CheckRope(Vector2 direction) const;
    bool CheckRopeAbove() const;

    // The lowest row at which the entity could stand one column to that side.
    float CheckRightColumn(float autojumpHeight, bool checkPlatform) const;
    float CheckLeftColumn(float autojumpHeight, bool checkPlatform) const;
    // Whether there is head room to rise until the feet are in this row.
    bool CheckRoof(int row) const;

    Engine::Event<LiquidType, bool> InLiquidStateChanged; // (liquid, entered)

private:
    // The cells that the edges of the box lie in, and those a tenth of a tile further out; of anyone but the player's,
    // only the rows of the first two.
    struct Edges {
        Vector2i outerMin, min, max, outerMax;

        bool operator==(const Edges&) const = default;
    };

    void CountCobwebPasses();
    void Rebuild(Vector2i cell);
    void Sense(const SurroundingBlock& block);
    void RefillRows();
    void SenseRows();
    void UpdateLiquidContact();
    void SetInLiquid(bool& flag, LiquidType liquid, bool value);
    void CheckHazards();
    void CheckBurning();
    float CheckColumn(int column, float autojumpHeight, bool checkPlatform) const;
    bool IsInBox(Vector2i cell, Vector2i boxCell) const;
    bool IsMovementCollider(Vector2i cell, const TileData& tile, Vector2i entityCell, const IWorld& world) const;

    // Null outside the grid.
    const SurroundingBlock* FindBlock(Vector2i cell) const;
    TileData TileAt(Vector2i cell) const;
    void CopyRow(std::vector<TileData>& tiles, int row) const;
    void CopyColumn(std::vector<TileData>& tiles, int column) const;
    bool RopeAt(int columnOffset, int rowAboveHead) const;
    int FacingColumn() const;

    IMainInstance& _mainInstance;
    IEntity& _entity;
    ILivingCreature* _livingCreature;
    bool _isPlayer;
    Vector2i _bounds;

    bool _built = false;
    Vector2i _worldPos{};
    std::optional<Edges> _edges;
    std::optional<Vector2> _lastPosition;
    double _lavaHitTime = -std::numeric_limits<double>::infinity();
    bool _forceUpdate = false; // keeps lava hurting an entity that stands still

    std::vector<SurroundingBlock> _blocks;
    std::vector<SurroundingBlock> _nextBlocks; // where a rebuild works
    std::vector<SurroundingBlock> _solidBlocks;
    std::vector<TileData> _upperBoundTiles, _lowerBoundTiles;
    // These are gathered for the player only, whose burning they tell.
    std::vector<TileData> _leftSideTiles, _rightSideTiles, _undergroundTiles, _aboveSkyTiles, _leftAdditionalTiles,
        _rightAdditionalTiles;

    bool _isInWater = false;
    bool _isInLava = false;
    bool _isUnderWater = false;
    bool _isUnderLava = false;
    bool _isPartlyInLiquid = false;
    bool _isSwim = false;
    bool _isInCobweb = false;
    bool _isBurning = false;
    bool _feetAreStuck = false; // read in every move, so kept as the rows change
};

} // namespace Quorvale
