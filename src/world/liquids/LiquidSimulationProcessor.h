#pragma once

#include "core/Vector2i.h"
#include "core/threads/ChangesBuffer.h"
#include "core/threads/Steps.h"
#include "engine/base/Event.h"
#include "world/liquids/LiquidCellRepository.h"

#include <cstddef>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

namespace Quorvale {

// Moves water and lava in passes on the Low worker. Make it with std::make_shared, since its tasks share it, and call
// Clear before the accessor goes.
//
// The world lock guards it all but the `next` cells: a pass takes the lock to read and again to write back, and
// works out the flow in between.
class LiquidSimulationProcessor final : public std::enable_shared_from_this<LiquidSimulationProcessor> {
public:
    static constexpr int ClearUnusedCellsIntervalInTicks = 100;
    // A pass over a flood pauses after each this many cells, so that where the workers share the main thread it
    // holds up no frame for long.
    static constexpr std::size_t CellsAStep = 4096;

    struct FlownLiquid {
        int amount = 0; // mass moved
        int count = 0;  // cells it left
    };

    explicit LiquidSimulationProcessor(IWorldAccessor& accessor) : _accessor(accessor), _liquids(accessor) {}

    // Queues this tick's passes, unless all is calm or the last tick's are still queued or running.
    void Tick();
    // One tick's passes, and one pass, on the calling thread.
    void ProcessTick();
    FlownLiquid ProcessPass();
    // A tick's passes, a step each.
    Steps PassesOfATick();

    // A cell has been changed from outside. Without force, that matters only if there is liquid in it or next to it.
    void UpdateWater(Vector2i worldPosition, bool force);
    // A cell is being changed from outside, and UpdateWater will follow. Until it does, or until the cell's chunk
    // is checked, no pass writes: the simulation still holds the cell as it was. A cell that UpdateWater would
    // leave alone is not held.
    void Hold(Vector2i worldPosition, bool force);
    // Cells that were moving when the world was saved. Each sleeps until CheckChunk covers it.
    void SetLiquidsFromsave(std::span<const Vector2i> liquidsFromSave);
    // Some columns have been loaded or unloaded. What is known of them is dropped, and their liquid is woken now or
    // when they are back.
    void CheckChunk(int x, int sizeX);

    // Every cell whose liquid may be moving, asleep or awake, by column and then row.
    std::vector<Vector2i> GetLiquids() const;
    bool IsCalm() const;
    bool IsHeld() const;

    // Ends the simulation for good: the accessor is not called again, even by a pass that is under way.
    void Clear();

    // After a pass with a visible change; raised on the worker, with the world lock held.
    Engine::Event<> WaterChanged;

private:
    struct Change {
        Vector2i position;
        bool force;
    };
    struct Columns {
        int x;
        int sizeX;
    };

    // Gives what it moved, or nothing when it comes to nothing or is out of date by its end.
    Steps Pass(FlownLiquid& flown);
    std::span<LiquidCellState* const> ReadWorld();
    void ApplyChunkChanges();
    void ApplyCellChanges();
    void WriteWorld(std::span<LiquidCellState* const> changed);

    IWorldAccessor& _accessor;
    LiquidCellRepository _liquids;
    ChangesBuffer<Change> _changesBuffer;
    std::vector<Columns> _changedChunks;
    std::unordered_set<Vector2i> _dormant; // cells with liquid that are not, or not yet, in the repository
    std::vector<Vector2i> _held;           // once for each Hold that awaits its UpdateWater
    std::weak_ptr<void> _tickInFlight;     // lives as long as the task
    int _tickCounter = 0;                  // passes made
    bool _isDirty = false;
    bool _ended = false;
};

} // namespace Quorvale
