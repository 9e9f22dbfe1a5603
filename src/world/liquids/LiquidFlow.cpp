/*
 * Works out how one cell's water and lava move in a pass. Both liquids go through the same
 * template, with an adapter to name the field and the reactions. Evaporation or hardening ends the
 * work on that liquid; otherwise it falls, and may then spread sideways. Amounts are read from
 * current and results gathered in next, where several cells can add to the same neighbour.
 */
#include "world/liquids/LiquidFlow.h"

#include "world/liquids/LiquidCellRepository.h"

#include <algorithm>

namespace Quorvale::LiquidFlow {
namespace {

using namespace LiquidConstants;
using enum BrickStyle;

// Water poured on lava hardens the lava and lava poured on water hardens the water, if there is enough of it;
// the upper liquid is used up either way.
void Pour(LiquidCellState& upper, int LiquidCell::* poured, LiquidCellState& lower)
{
    // This is set to zero, not reduced, so what flowed in earlier in the pass goes too.
    upper.next.*poured = 0;
    // With 1000 the lower cell hardens; with 999 it stays liquid.
    if (upper.current.*poured >= ObsidianMass)
        lower.next.SetObsidian();
}

// Side by side, any water hardens the lava.
bool Touch(LiquidCellState& water, LiquidCellState& lava)
{
    if (water.current.water < MinMass || lava.current.lava < MinMass)
        return false;
    lava.next.SetObsidian();
    water.next.water = 0;
    return true;
}

// The two adapters let one set of flow rules serve both liquids.
struct WaterProcessingAdapter {
    static constexpr int LiquidCell::* Amount = &LiquidCell::water;
    static constexpr int MinAmount = MinWater;

    static bool TryTransitionToObsidian(LiquidCellState& cell)
    {
        // Both adapters look first for water above lava, then for lava above water, and try the
        // sides only when neither is found.
        if (cell.bottom->current.lava >= MinMass) {
            Pour(cell, &LiquidCell::water, *cell.bottom);
            return true;
        }
        if (cell.top->current.lava >= MinMass) {
            Pour(*cell.top, &LiquidCell::lava, cell);
            return true;
        }
        // Both sides are tried before the results are joined; a plain || of the two calls could
        // skip one, and water between two lava cells must harden both.
        const bool onTheRight = Touch(cell, *cell.right);
        return Touch(cell, *cell.left) || onTheRight;
    }
};

struct LavaProcessingAdapter {
    static constexpr int LiquidCell::* Amount = &LiquidCell::lava;
    static constexpr int MinAmount = MinLava;

    static bool TryTransitionToObsidian(LiquidCellState& cell)
    {
        if (cell.top->current.water >= MinMass) {
            Pour(*cell.top, &LiquidCell::water, cell);
            return true;
        }
        if (cell.bottom->current.water >= MinMass) {
            Pour(cell, &LiquidCell::lava, *cell.bottom);
            return true;
        }
        const bool onTheRight = Touch(*cell.right, cell);
        return Touch(*cell.left, cell) || onTheRight;
    }
};

// A side of a cell, by the two slopes that close it.
struct Side {
    BrickStyle first;
    BrickStyle second;

    bool IsClosedBy(BrickStyle style) const { return style == first || style == second; }
};

bool CanFlow(const LiquidCell& from, Side exit, const LiquidCell& to, Side entry)
{
    // Slopes matter only when the target is ground; an open cell can be entered whatever the style
    // of either.
    if (!to.IsGround())
        return true;
    return to.brickStyle != Full && !entry.IsClosedBy(to.brickStyle) && !exit.IsClosedBy(from.brickStyle);
}

// Each slope closes one horizontal and one vertical side: SlopeTopLeft, for instance, is listed
// for the bottom and the right.
constexpr Side TopSide{SlopeBottomRight, SlopeBottomLeft};
constexpr Side BottomSide{SlopeTopRight, SlopeTopLeft};
constexpr Side LeftSide{SlopeTopRight, SlopeBottomRight};
constexpr Side RightSide{SlopeTopLeft, SlopeBottomLeft};

bool CanFlowBottom(const LiquidCell& from, const LiquidCell& to)
{
    return CanFlow(from, BottomSide, to, TopSide);
}

bool CanFlowLeft(const LiquidCell& from, const LiquidCell& to)
{
    return CanFlow(from, LeftSide, to, RightSide);
}

bool CanFlowRight(const LiquidCell& from, const LiquidCell& to)
{
    return CanFlow(from, RightSide, to, LeftSide);
}

// Liquid waits for the cell below to fill up before it spreads.
bool HoldsBackSpreading(const LiquidCell& below, int remaining)
{
    const auto hasRoom = [&](int mass) {
        return mass >= MinMass && (mass < CriticalMass || remaining <= MaxMass - mass);
    };
    // Ask this only when liquid can fall. Solid ground is empty too, and would otherwise stop all
    // spreading over a floor. With 9000 below, a remaining 500 still fits and waits, while 3000
    // does not and spreads.
    return below.IsEmpty() || hasRoom(below.water) || hasRoom(below.lava);
}

template <class Adapter>
int Flux(LiquidCellState& cell)
{
    constexpr auto amount = Adapter::Amount;
    const int mass = cell.current.*amount;
    if (mass < MinMass)
        return 0;

    const LiquidCell& here = cell.current;
    const LiquidCell& below = cell.bottom->current;
    const LiquidCell& left = cell.left->current;
    const LiquidCell& right = cell.right->current;

    // Only the cell's own mass is taken off, so what neighbours sent in this pass stays. A mass of
    // 6 between 4 and 0 evaporates; next to 40 it does not. The floor of zero covers a next that a
    // reaction has already emptied.
    if (std::max({mass, left.*amount, right.*amount}) < Adapter::MinAmount) {
        cell.next.*amount = std::max(0, cell.next.*amount - mass);
        return 0;
    }
    if (Adapter::TryTransitionToObsidian(cell))
        return 0;

    int remaining = mass;
    const auto send = [&](LiquidCellState& to, int flow) {
        // A negative flow becomes zero, so nothing is pulled from a fuller neighbour, and the cell
        // never gives more than it has left.
        flow = std::clamp(flow, 0, std::min(MaxSpeed, remaining));
        cell.next.*amount -= flow;
        to.next.*amount += flow;
        remaining -= flow;
    };

    if (CanFlowBottom(here, below)) {
        // With 3000 here and 8000 below, 2000 fits and half of it, 1000, falls. The remaining 2000
        // still fits below, so nothing spreads in this pass.
        const int flow = std::min(mass + below.*amount, MaxMass + MaxCompress) - below.*amount;
        send(*cell.bottom, flow > MinFlow ? flow / 2 : flow);
        if (HoldsBackSpreading(below, remaining))
            return mass - remaining;
    }

    const bool canLeft = CanFlowLeft(here, left);
    const bool canRight = CanFlowRight(here, right);
    // A neighbour's liquid counts only if it could flow here, while the divisor counts the sides
    // that this cell can flow to. With 900 here, 300 left, 0 right and all open, the average is
    // 400: 100 goes left, 400 goes right and 400 stays. What the division drops stays here as
    // well.
    const int total =
        mass + (CanFlowRight(left, here) ? left.*amount : 0) + (CanFlowLeft(right, here) ? right.*amount : 0);
    const int average = total / (1 + canLeft + canRight);
    if (canLeft)
        send(*cell.left, average - left.*amount);
    if (canRight)
        send(*cell.right, average - right.*amount);
    return mass - remaining;
}

} // namespace

int Flux(LiquidCellState& state, bool updateLava)
{
    // Lava that sits out this pass can still be hardened, since the water step also changes the
    // lava it meets.
    const int water = Flux<WaterProcessingAdapter>(state);
    return water + (updateLava ? Flux<LavaProcessingAdapter>(state) : 0);
}

} // namespace Quorvale::LiquidFlow
