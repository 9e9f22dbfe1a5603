#pragma once

#include "catalogue/cells/BrickStyle.h"
#include "core/Vector2i.h"
#include "world/liquids/LiquidConstants.h"

#include <string>

namespace Quorvale {

// A cell as the liquid simulation sees it. It can hold both liquids.
struct LiquidCell {
    int x = 0;
    int y = 0;
    int water = 0;
    int lava = 0;
    bool isGround = false; // a full solid block
    bool isObsidian = false;
    BrickStyle brickStyle = BrickStyle::Full;

    Vector2i Position() const { return {x, y}; }
    bool IsGround() const { return isGround || isObsidian; }
    bool IsEmptyWater() const { return water == 0; }
    bool IsEmptyLava() const { return lava == 0; }
    bool IsEmpty() const { return IsEmptyWater() && IsEmptyLava(); }
    bool IsFullWater() const { return water >= LiquidConstants::MaxMass; }
    bool IsFullLava() const { return lava >= LiquidConstants::MaxMass; }

    void SetObsidian()
    {
        water = lava = 0;
        isGround = isObsidian = true;
    }

    void Clear()
    {
        water = lava = 0;
        isGround = isObsidian = false;
    }

    // Compares the contents, not the place.
    bool Equals(const LiquidCell& other) const
    {
        return water == other.water && lava == other.lava && IsGround() == other.IsGround() &&
               isObsidian == other.isObsidian && brickStyle == other.brickStyle;
    }

    // Takes the other's contents, of which ground keeps no liquid; false when they were equal.
    bool TryUpdate(const LiquidCell& other)
    {
        if (Equals(other))
            return false;
        isGround = other.isGround;
        isObsidian = other.isObsidian;
        brickStyle = other.brickStyle;
        water = other.IsGround() ? 0 : other.water;
        lava = other.IsGround() ? 0 : other.lava;
        return true;
    }

    std::string ToString() const;
};

} // namespace Quorvale
