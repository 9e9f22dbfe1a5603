#pragma once

#include "catalogue/TileSettingsSet.h"
#include "catalogue/cells/BrickStyle.h"
#include "catalogue/cells/ChunkletLayer.h"
#include "catalogue/cells/LiquidType.h"
#include "catalogue/cells/MoveDirection.h"
#include "catalogue/cells/WorldLayer.h"
#include "catalogue/ids/ItemId.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace Quorvale {

class TileSettings;
struct Bounds;

// One cell of the world. Write one as TileData{.tileId = ItemId::Dirt}; the default is air.
struct TileData {
    static constexpr std::uint8_t FullDepth = 128;

    ItemId tileId{}; // Void outside the loaded world
    ItemId wallId{};
    std::uint8_t tileDecorId = 0; // picture variant, or the cell's index inside a multi-cell object
    std::uint8_t wallDecorId = 0;
    BrickStyle brickStyle = BrickStyle::Full;
    LiquidType liquidType = LiquidType::None;
    MoveDirection faceDirection = MoveDirection::Undefined;
    std::uint8_t isGeneratedByPlayer = 0; // a bit per layer: Helper::GetGeneratedByPlayerMask
    std::uint8_t depth = 0;               // 0..FullDepth; means nothing without a liquid
    std::uint8_t spare = 0;

    constexpr bool operator==(const TileData&) const = default;

    constexpr bool ContainsLiquid() const { return liquidType != LiquidType::None; }
    constexpr bool ContainsWater() const { return liquidType == LiquidType::Water; }
    constexpr bool ContainsLava() const { return liquidType == LiquidType::Lava; }
    constexpr bool EqualsLiquid(LiquidType type) const { return ContainsLiquid() && liquidType == type; }
    constexpr bool IsEmptyWater() const { return tileId == ItemId::Air && ContainsWater(); }
    constexpr bool IsEmptyLava() const { return tileId == ItemId::Air && ContainsLava(); }

    // Whether any layer holds anything.
    constexpr bool HasContent() const { return tileId != ItemId::Air || wallId != ItemId::Air || ContainsLiquid(); }

    constexpr bool IsLayerGeneratedByPlayer(ChunkletLayer layer) const
    {
        return (isGeneratedByPlayer & Helper::GetGeneratedByPlayerMask(layer)) != 0;
    }

    // The filled share of the cell: its liquid's when it has one, else its block's.
    constexpr float Height() const
    {
        if (ContainsLiquid())
            return static_cast<float>(depth) / FullDepth;
        return brickStyle == BrickStyle::Full ? 1.0f : 0.5f;
    }

    // The id that governs a layer. The liquid layer of a dry cell is governed by its main tile.
    constexpr ItemId IdOf(ChunkletLayer layer) const
    {
        if (layer == ChunkletLayer::Wall)
            return wallId;
        if (layer == ChunkletLayer::Liquid && ContainsLiquid())
            return ContainsLava() ? ItemId::Lava : ItemId::Water;
        return tileId;
    }

    const TileSettings& GetTileSettings(ChunkletLayer layer = ChunkletLayer::Main) const
    {
        return TileSettingsSet::GetTileSettings(IdOf(layer));
    }

    static Bounds GetBoundBox();
    std::string ToString() const;

    // The three updates add the layer's player bit when asked, and never clear it.
    constexpr void UpdateMainTile(ItemId id, BrickStyle style, std::uint8_t decorId, MoveDirection facing,
                                  bool byPlayer)
    {
        tileId = id;
        brickStyle = style;
        tileDecorId = decorId;
        faceDirection = facing;
        MarkGeneratedByPlayer(ChunkletLayer::Main, byPlayer);
    }

    constexpr void UpdateWallTile(ItemId id, std::uint8_t decorId, bool byPlayer)
    {
        wallId = id;
        wallDecorId = decorId;
        MarkGeneratedByPlayer(ChunkletLayer::Wall, byPlayer);
    }

    constexpr void UpdateLiquid(LiquidType type, std::uint8_t newDepth, bool byPlayer)
    {
        liquidType = type;
        depth = newDepth;
        MarkGeneratedByPlayer(ChunkletLayer::Liquid, byPlayer);
    }

    constexpr void UpdateDecorId(std::uint8_t decorId, ChunkletLayer layer)
    {
        if (layer == ChunkletLayer::Main || layer == ChunkletLayer::Liquid)
            tileDecorId = decorId;
    }

    constexpr void UpdateFaceDirection(MoveDirection facing) { faceDirection = facing; }

    constexpr void MarkGeneratedByPlayer(ChunkletLayer layer, bool byPlayer = true)
    {
        if (byPlayer)
            isGeneratedByPlayer |= Helper::GetGeneratedByPlayerMask(layer);
    }
};

static_assert(sizeof(TileData) == 12 && std::is_trivially_copyable_v<TileData>);

} // namespace Quorvale
