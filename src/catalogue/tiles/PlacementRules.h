#pragma once

#include "catalogue/TileSettings.h"

// The single-cell kinds that are placed by a rule of their own.

namespace Quorvale {

bool IsSolid(IWorld& world, Vector2i cell, ChunkletLayer layer = ChunkletLayer::Main);

// Goes next to a block or another wall.
class WallTileSettings final : public TileSettings {
public:
    using TileSettings::TileSettings;

    std::optional<Placement> CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection faceDirection,
                                      ChunkletLayer layer, IWorld& world) const override;
};

// Goes into a dry cell. Its decor id says how it is held: 0 standing, 1 from the left, 2 from the right.
class TorchTileSettings final : public TileSettings {
public:
    using TileSettings::TileSettings;

    std::optional<Placement> CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection faceDirection,
                                      ChunkletLayer layer, IWorld& world) const override;
    void BuildBlock(Vector2i worldPos, TileData newTileData, MoveDirection faceDirection,
                    std::span<const TileData> oldBlocks, ChunkletLayer layer, IWorld& world,
                    EvolvedBlocks& updated) const override;
};

// Grows on dirt, mud or grass.
class HerbTileSettings final : public TileSettings {
public:
    using TileSettings::TileSettings;

    std::optional<Placement> CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection faceDirection,
                                      ChunkletLayer layer, IWorld& world) const override;
};

// Stands on a platform or on furniture with a top.
class PlacedBottleTileSettings final : public TileSettings {
public:
    using TileSettings::TileSettings;

    std::optional<Placement> CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection faceDirection,
                                      ChunkletLayer layer, IWorld& world) const override;
};

// Needs no block to lean on beside another platform or before a wall.
class PlatformTileSettings final : public TileSettings {
public:
    using TileSettings::TileSettings;

    std::optional<Placement> CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection faceDirection,
                                      ChunkletLayer layer, IWorld& world) const override;
};

// Aiming at a hanging rope lengthens it at its lower end.
class RopeTileSettings final : public TileSettings {
public:
    using TileSettings::TileSettings;

    std::optional<Placement> CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection faceDirection,
                                      ChunkletLayer layer, IWorld& world) const override;
};

// Cannot be poured onto lava, nor into a cell that is nearly full.
class WaterTileSettings final : public TileSettings {
public:
    using TileSettings::TileSettings;

    std::optional<Placement> CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection faceDirection,
                                      ChunkletLayer layer, IWorld& world) const override;
};

// Can be poured onto shallow water, but not into a cell that is nearly full.
class LavaTileSettings final : public TileSettings {
public:
    using TileSettings::TileSettings;

    std::optional<Placement> CanBuild(Vector2i worldPos, ItemId itemId, MoveDirection faceDirection,
                                      ChunkletLayer layer, IWorld& world) const override;
};

} // namespace Quorvale
