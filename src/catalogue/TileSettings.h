#pragma once

#include "catalogue/ItemPtr.h"
#include "catalogue/TileTraits.h"
#include "catalogue/cells/TileData.h"
#include "catalogue/cells/WorldLayer.h"
#include "core/Vector2i.h"
#include "engine/math/Color.h"

#include <optional>
#include <span>
#include <vector>

namespace Quorvale {

class EvolvedBlocks;
class IMainInstance;
class IPlayer;
class IWorld;

struct BuildCandidate {
    Vector2i position;
    ItemId itemId;
};

// What an accepted placement would do.
struct Placement {
    std::vector<TileData> oldBlocks{};             // the cells it replaces
    std::vector<BuildCandidate> buildCandidates{}; // one BuildBlock and one item each; there may be none
    std::vector<Vector2i> ground{};                // the cells it stands on
};

// One kind of cell content, shared by all its cells (see TileSettingsSet). It never changes, so any thread may read it.
// Used as it is for plain blocks; the subclasses in tiles/ are the kinds with rules of their own.
class TileSettings {
public:
    explicit TileSettings(const TileTraits& traits) : _traits(traits) {}
    TileSettings(const TileSettings&) = delete;
    TileSettings& operator=(const TileSettings&) = delete;
    virtual ~TileSettings() = default;

    bool IsCollider() const { return _traits.body == TileBody::Solid; }
    // Whether the cell counts as occupied, which a passable one may.
    bool IsColliderForBuild() const { return _traits.body != TileBody::Open; }
    bool NeedColliderUnder() const { return _traits.needColliderUnder; }
    bool CanLevitate() const { return _traits.canLevitate; }
    Pivot GetPivot() const { return _traits.pivot; }
    BuildManagerType GetBuildManagerType() const { return _traits.buildManagerType; }
    CraftingStation GetCraftingStation() const { return _traits.craftingStation; }

    bool IsBigTileEntity() const { return _traits.bigTileEntity; }
    int SizeX() const { return _traits.sizeX; }
    int SizeY() const { return _traits.sizeY; }

    bool IsDestroyable() const { return _traits.destroyable; }
    bool IsNaturallyGenerated() const { return _traits.naturallyGenerated; }
    bool IsIgnoreLava() const { return _traits.ignoreLava; }
    bool DestroyBySwingAttack() const { return _traits.destroyBySwingAttack; }
    float BlastResistance() const { return _traits.blastResistance; }
    // Digging takes ceil(this / the tool's power) strokes.
    float DigTimeMultiplyer() const { return _traits.digTime; }
    SoundType SoundDuringDigging() const { return _traits.digSound; }

    Submesh GetSubmesh() const { return _traits.submesh; }
    bool IsTransparent() const { return _traits.transparent; }
    bool MultipleTiles() const { return _traits.multipleTiles; }
    bool MultipleAtalses() const { return _traits.multipleAtlases; }
    bool IsLightSource() const { return _traits.brightness > 0; }
    // 0 to 100.
    float BrightnessHigh() const { return _traits.brightness; }
    // On the world map; always opaque.
    Color32 GetColor() const { return {_traits.color.r, _traits.color.g, _traits.color.b, 255}; }

    // `itemInHand` is null for an empty hand.
    bool CanDig(const Item* itemInHand) const;
    const TileDrop& GetTileDrop() const { return _traits.drop; }
    virtual std::vector<ItemPtr> GetDrop(ItemId itemId, WorldLayer layer) const;

    // Nothing when the place is refused.
    virtual std::optional<Placement> CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection faceDirection,
                                              ChunkletLayer layer, IWorld& world) const;
    // Writes one candidate of a placement and records the change in `updated`.
    virtual void BuildBlock(Vector2i worldPos, TileData newTileData, MoveDirection faceDirection,
                            std::span<const TileData> oldBlocks, ChunkletLayer layer, IWorld& world,
                            EvolvedBlocks& updated) const;
    // Writes one cell, if it is loaded, and records the change in `updated`.
    static void SetBlock(Vector2i worldPos, TileData oldBlock, TileData newBlock, ChunkletLayer layer, IWorld& world,
                         EvolvedBlocks& updated);

    // A multi-cell object's offsets from its origin, indexed by a cell's decor id: bottom row first, away from the
    // origin. Empty for a single-cell kind and for the facings Up and Down.
    virtual std::vector<Vector2i> GetBigTileDataLocalPositions(MoveDirection faceDirection) const;
    // The origin of the object to which the cell at `worldPos` belongs.
    virtual Vector2i TileMainPosition(TileData tileData, Vector2i worldPos) const;

    // The player taps a cell of this kind. True when that uses up the tap.
    virtual bool Use(IPlayer& player, Vector2i worldPos, TileData tileData, IMainInstance& mainInstance) const;

protected:
    // The cell itself when a wall or a neighbour holds it, after the cell that bridges the gap to that neighbour, if
    // any.
    static std::vector<BuildCandidate> SupportedCells(Vector2i worldPos, ItemId itemId, IWorld& world,
                                                      std::span<const ItemId> alsoHeldBy = {});

private:
    TileTraits _traits;
};

} // namespace Quorvale
