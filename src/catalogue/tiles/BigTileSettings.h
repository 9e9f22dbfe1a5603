#pragma once

#include "catalogue/TileSettings.h"

namespace Quorvale {

// An object of several cells. Each cell carries the object's id, its facing and, as decor id, its index in the object,
// so the whole can be found from any part. The origin is the bottom cell at the end that the object faces away from.
class BigTileSettings : public TileSettings {
public:
    using TileSettings::TileSettings;

    // Both throw std::out_of_range for the facings Up and Down.
    std::optional<Placement> CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection faceDirection,
                                      ChunkletLayer layer, IWorld& world) const override;
    void BuildBlock(Vector2i worldPos, TileData newTileData, MoveDirection faceDirection,
                    std::span<const TileData> oldBlocks, ChunkletLayer layer, IWorld& world,
                    EvolvedBlocks& updated) const override;

    std::vector<Vector2i> GetBigTileDataLocalPositions(MoveDirection faceDirection) const final;
    Vector2i TileMainPosition(TileData tileData, Vector2i worldPos) const final;

protected:
    std::vector<Vector2i> CheckedOffsets(MoveDirection faceDirection) const;
    // Accepts when none of the object's cells is occupied or holds lava.
    std::optional<Placement> FitAt(Vector2i origin, ItemId itemId, MoveDirection faceDirection, ChunkletLayer layer,
                                   IWorld& world) const;
};

// A banner or chandelier: the aimed cell becomes the middle of its top row, under a solid block.
class HangingTileSettings final : public BigTileSettings {
public:
    using BigTileSettings::BigTileSettings;

    std::optional<Placement> CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection faceDirection,
                                      ChunkletLayer layer, IWorld& world) const override;
};

// Refuses water in and beside its origin.
class CampfireTileSettings final : public BigTileSettings {
public:
    using BigTileSettings::BigTileSettings;

    std::optional<Placement> CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection faceDirection,
                                      ChunkletLayer layer, IWorld& world) const override;
};

// Needs a floor and a lintel.
class WoodenDoorClosedTileSettings final : public BigTileSettings {
public:
    using BigTileSettings::BigTileSettings;

    std::optional<Placement> CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection faceDirection,
                                      ChunkletLayer layer, IWorld& world) const override;
};

// Needs a floor, a lintel and room to swing; the hinge column may still hold the closed door.
class WoodenDoorOpenedTileSettings final : public BigTileSettings {
public:
    using BigTileSettings::BigTileSettings;

    std::optional<Placement> CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection faceDirection,
                                      ChunkletLayer layer, IWorld& world) const override;
};

} // namespace Quorvale
