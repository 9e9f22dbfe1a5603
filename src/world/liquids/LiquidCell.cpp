/*
 * Renders a cell as one line of text, with G true for obsidian too.
 */
#include "world/liquids/LiquidCell.h"

#include <fmt/format.h>

namespace Quorvale {

std::string LiquidCell::ToString() const
{
    return fmt::format("[({},{})=(W={},L={},G={},O={})]", x, y, water, lava, IsGround(), isObsidian);
}

} // namespace Quorvale
