/*
 * Declares the constants that describe a tile kind. The defaults make a solid one-cell block that
 * pickaxes dig and that drops itself, so changing one affects each kind that leaves the field
 * unset.
 */
#pragma once

#include "catalogue/ids/CraftingStation.h"
#include "catalogue/ids/ItemId.h"
#include "catalogue/ids/SoundType.h"
#include "catalogue/ids/Submesh.h"
#include "catalogue/ids/TileEnums.h"

#include <cstdint>

namespace Quorvale {

enum class TileBody : std::uint8_t {
    Solid,     // stops movement and building
    Occupying, // can be walked through, but not built into
    Open,      // stops nothing
};

// AnyHand includes an empty hand; Nothing refuses every tool.
enum class Harvest : std::uint8_t { Pickaxes, Hammers, Nothing, AnyHand };

struct TileDrop {
    enum class Kind : std::uint8_t { Itself, Nothing, Other };

    // The id and the counts below are read for a drop only when this is Other; Itself yields a
    // single item.
    Kind kind = Kind::Itself;
    ItemId itemId = ItemId::Air;
    int minCount = 1;
    int maxCount = 1;
};

struct MapColor {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 0;
};

// The constant values of one tile kind, which the game reads through TileSettings.
struct TileTraits {
    TileBody body = TileBody::Solid;
    Submesh submesh = Submesh::Tiles;
    Pivot pivot = Pivot::Center;
    BuildManagerType buildManagerType = BuildManagerType::Regular;
    CraftingStation craftingStation = CraftingStation::None;
    Harvest harvest = Harvest::Pickaxes;
    SoundType digSound = SoundType::None;
    MapColor color{};
    TileDrop drop{};
    // Size in cells. A cell's index is stored in eight bits, so width times height must not exceed
    // 256.
    std::uint8_t sizeX = 1;
    std::uint8_t sizeY = 1;
    // With 100, a tool of power 35 needs ceil(100 / 35) = 3 strokes.
    float digTime = 100;
    float blastResistance = 0;
    float brightness = 0;
    bool bigTileEntity = false;
    bool transparent = false;
    bool multipleTiles = false;
    bool multipleAtlases = false;
    bool needColliderUnder = false;
    bool canLevitate = true;
    bool destroyable = true;
    bool naturallyGenerated = false;
    bool ignoreLava = false;
    bool destroyBySwingAttack = false;
};

} // namespace Quorvale
