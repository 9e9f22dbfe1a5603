#include "world/liquids/LiquidSimulationProcessor.h"

#include "core/threads/ThreadProcessor.h"
#include "engine/base/WorldLock.h"
#include "world/liquids/LiquidFlow.h"

#include <algorithm>
#include <utility>

namespace Quorvale {
namespace {

bool HasMovedEnough(LiquidSimulationProcessor::FlownLiquid flown)
{
    using namespace LiquidConstants;
    const int limit = flown.count <= MaxLowFlowCells ? MinMassForFrameLowFlow : MinMassForFrameHighFlow;
    return flown.count != 0 && flown.amount / flown.count >= limit;
}

} // namespace

void LiquidSimulationProcessor::Tick()
{
    const Engine::WorldLock lock;
    if (IsCalm() || !_tickInFlight.expired())
        return;
    const auto ticket = std::make_shared<std::shared_ptr<LiquidSimulationProcessor>>(shared_from_this());
    _tickInFlight = ticket;
    ThreadProcessor::Instance().AddSteps([ticket] { return (*ticket)->PassesOfATick(); }, Priority::Low);
}

void LiquidSimulationProcessor::ProcessTick()
{
    PassesOfATick().RunToEnd();
}

// A trickle gets many passes a tick and a flood few, which makes both look about as fast.
Steps LiquidSimulationProcessor::PassesOfATick()
{
    FlownLiquid flown;
    while (true) {
        FlownLiquid pass;
        co_await Pass(pass);
        flown.amount += pass.amount;
        if (pass.count > 0)
            flown.count = pass.count;
        if (IsCalm() || IsHeld() || HasMovedEnough(flown))
            co_return;
        co_yield Pause{};
    }
}

LiquidSimulationProcessor::FlownLiquid LiquidSimulationProcessor::ProcessPass()
{
    FlownLiquid flown;
    Pass(flown).RunToEnd();
    return flown;
}

// The flow is worked out apart from the world, which the pass reads at its start and writes at its end, so a pause
// between its cells changes nothing: a change to the world meanwhile makes the pass out of date, as it does on a
// thread.
Steps LiquidSimulationProcessor::Pass(FlownLiquid& flown)
{
    std::span<LiquidCellState* const> waters;
    {
        const Engine::WorldLock lock;
        if (IsCalm() || IsHeld())
            co_return;
        waters = ReadWorld();
    }

    // Lava is sluggish: it moves on every other pass.
    const bool updateLava = _tickCounter % 2 == 0;
    FlownLiquid moved;
    for (std::size_t done = 0; done < waters.size(); ++done) {
        if (done > 0 && done % CellsAStep == 0)
            co_yield Pause{};
        if (const int amount = LiquidFlow::Flux(*waters[done], updateLava); amount > 0) {
            moved.amount += amount;
            ++moved.count;
        }
    }
    const auto changed = _liquids.GetChanged();

    const Engine::WorldLock lock;
    if (_ended || !_changedChunks.empty() || _changesBuffer.Count() > 0 || IsHeld()) {
        // The pass is out of date: it would write over a changed cell, or lose what flows into a chunk that has gone.
        for (LiquidCellState* cell : changed)
            cell->next = cell->current;
        co_return;
    }
    _isDirty = !changed.empty() || !updateLava;
    WriteWorld(changed);
    if (++_tickCounter > ClearUnusedCellsIntervalInTicks) {
        _tickCounter = 0;
        _liquids.ClearUnused();
    }
    flown = moved;
}

void LiquidSimulationProcessor::UpdateWater(Vector2i worldPosition, bool force)
{
    const Engine::WorldLock lock;
    if (const auto held = std::ranges::find(_held, worldPosition); held != _held.end())
        _held.erase(held);
    if (_ended)
        return;
    if (force)
        _dormant.insert(worldPosition);
    // Building or digging away from any liquid must not cost a pass over all the liquid there is.
    else if (!_liquids.FindCellToWake(worldPosition))
        return;
    _changesBuffer.AddMessage({worldPosition, force});
}

void LiquidSimulationProcessor::Hold(Vector2i worldPosition, bool force)
{
    const Engine::WorldLock lock;
    if (!_ended && (force || _liquids.FindCellToWake(worldPosition)))
        _held.push_back(worldPosition);
}

void LiquidSimulationProcessor::SetLiquidsFromsave(std::span<const Vector2i> liquidsFromSave)
{
    const Engine::WorldLock lock;
    _dormant.insert(liquidsFromSave.begin(), liquidsFromSave.end());
}

void LiquidSimulationProcessor::CheckChunk(int x, int sizeX)
{
    const Engine::WorldLock lock;
    _changedChunks.push_back({x, sizeX});
    // Their changes may never be told: a chunk that is gone takes its TileChanged with it.
    std::erase_if(_held, [&](Vector2i cell) { return cell.x >= x && cell.x < x + sizeX; });
}

std::vector<Vector2i> LiquidSimulationProcessor::GetLiquids() const
{
    const Engine::WorldLock lock;
    std::vector<Vector2i> cells = _liquids.WetPositions();
    cells.insert(cells.end(), _dormant.begin(), _dormant.end());
    std::ranges::sort(cells, {}, [](Vector2i cell) { return std::pair(cell.x, cell.y); });
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

bool LiquidSimulationProcessor::IsHeld() const
{
    const Engine::WorldLock lock;
    return !_held.empty();
}

bool LiquidSimulationProcessor::IsCalm() const
{
    const Engine::WorldLock lock;
    return _ended || (!_isDirty && _changedChunks.empty() && _changesBuffer.Count() == 0);
}

void LiquidSimulationProcessor::Clear()
{
    const Engine::WorldLock lock;
    _ended = true;
}

std::span<LiquidCellState* const> LiquidSimulationProcessor::ReadWorld()
{
    ApplyChunkChanges();
    ApplyCellChanges();
    const auto waters = _liquids.GetWaters();
    for (LiquidCellState* cell : waters) {
        if (!cell->top)
            _liquids.LinkNeighbors(*cell);
    }
    return waters;
}

void LiquidSimulationProcessor::ApplyChunkChanges()
{
    for (const Columns columns : std::exchange(_changedChunks, {})) {
        for (const Vector2i cell : _liquids.ForgetColumns(columns.x, columns.sizeX))
            _dormant.insert(cell);
        for (const Vector2i cell : _dormant) {
            if (cell.x >= columns.x && cell.x < columns.x + columns.sizeX)
                _changesBuffer.AddMessage({cell, true});
        }
    }
}

void LiquidSimulationProcessor::ApplyCellChanges()
{
    for (const Change& change : _changesBuffer.GetBlockChangedData()) {
        const auto cell = change.force ? change.position : _liquids.FindCellToWake(change.position);
        if (cell && _liquids.UpdateWaterByUser(*cell))
            _dormant.erase(*cell);
    }
}

void LiquidSimulationProcessor::WriteWorld(std::span<LiquidCellState* const> changed)
{
    bool visible = false;
    for (LiquidCellState* cell : changed) {
        cell->Update(cell->next);
        visible |= _accessor.UpdateBlock(cell->current);
    }
    if (visible)
        WaterChanged.Raise();
}

} // namespace Quorvale
