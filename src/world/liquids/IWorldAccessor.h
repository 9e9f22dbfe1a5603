#pragma once

#include "world/liquids/LiquidCell.h"

#include <optional>

namespace Quorvale {

// The liquid simulation's only window on a world. It is called on the Low worker, with the world lock held.
class IWorldAccessor {
public:
    virtual ~IWorldAccessor() = default;

    // Nothing where there is no such cell.
    virtual std::optional<LiquidCell> GetWaterCell(int x, int y) = 0;
    // Stores a changed cell; true when the change can be seen.
    virtual bool UpdateBlock(const LiquidCell& cell) = 0;
};

} // namespace Quorvale
