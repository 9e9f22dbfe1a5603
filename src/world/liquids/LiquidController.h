#pragma once

#include "core/Vector1i.h"
#include "engine/base/Connection.h"
#include "world/liquids/LiquidSimulationProcessor.h"
#include "world/liquids/WorldAccessor.h"

#include <memory>
#include <span>
#include <vector>

namespace Quorvale {

// Runs the liquid simulation for a world: drives it from the clock, wakes it when cells and chunks change, and tells
// the world what it has done. It begins with the cells that were moving when the world was saved. Main thread.
class LiquidController final {
public:
    // Ticks that pass between two reports to the world.
    static constexpr int UpdateMeshDurationInTicks = 2;

    LiquidController(IMainInstance& container, IWorld& world);
    LiquidController(const LiquidController&) = delete;
    LiquidController& operator=(const LiquidController&) = delete;
    ~LiquidController();

    // To be called within the change itself, which TileChanged tells later: a pass made in between would write
    // over the changed cells.
    void HoldFlow(std::span<const BlockChange> changes);
    std::vector<Vector2i> GetLiquids() const { return _processor->GetLiquids(); }

private:
    void CheckFlow(std::span<const BlockChange> changes);
    void Notify(Vector1i chunkPos);
    void OnTick();

    IWorld& _world;
    WorldAccessor _accessor;
    std::shared_ptr<LiquidSimulationProcessor> _processor;
    int _ticks = 0;
    Engine::Connections _connections;
};

} // namespace Quorvale
