#pragma once

namespace Quorvale {

struct LiquidCellState;

namespace LiquidFlow {

// Applies the rules to one cell, whose neighbours must be linked: traces evaporate, water and lava that touch make
// obsidian, and what is left falls and then levels out. Answers the mass that left the cell.
int Flux(LiquidCellState& state, bool updateLava);

} // namespace LiquidFlow
} // namespace Quorvale
