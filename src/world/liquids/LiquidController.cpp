/*
 * Connects the simulation to the world's events. A change to cells or chunks is passed to the
 * processor, which takes it up in a later pass; each tick asks for passes, and every third one
 * hands the gathered changes to the world. A changed cell goes through HoldFlow first and
 * CheckFlow afterwards, which lifts the hold.
 */
#include "world/liquids/LiquidController.h"

#include "core/IFrameEvents.h"
#include "core/IMainInstance.h"
#include "world/IChunk.h"
#include "world/IWorld.h"
#include "world/WorldData.h"

namespace Quorvale {

LiquidController::LiquidController(IMainInstance& container, IWorld& world)
    : _world(world), _accessor(container, world), _processor(std::make_shared<LiquidSimulationProcessor>(_accessor))
{
    _connections += container.GetFrameEvents().OnTick.Subscribe([this](std::int64_t) { OnTick(); });
    _connections +=
        world.TileChanged.Subscribe([this](IChunk&, std::span<const BlockChange> changes) { CheckFlow(changes); });
    _connections += world.ChunkCreated.Subscribe([this](IChunk& chunk) { Notify(chunk.WorldPos()); });
    _connections += world.ChunkDisposed.Subscribe([this](Vector1i chunkPos) { Notify(chunkPos); });
    // Nothing may move between the saving of the cells to wake and that of the chunks.
    _connections += world.OnExitWorld.Subscribe([this] { _processor->Clear(); });

    _processor->SetLiquidsFromsave(world.GetWorldData().updatedLiquids);
    // ChunkCreated cannot tell of chunks that came before the subscription. Without this loop the
    // saved cells in them would sleep on.
    for (const IChunk* chunk : world.Chunks())
        Notify(chunk->WorldPos());
}

LiquidController::~LiquidController()
{
    // A queued task shares the processor and can outlive this object, so it must be stopped before
    // the accessor is destroyed.
    _processor->Clear();
}

void LiquidController::Notify(Vector1i chunkPos)
{
    _processor->CheckChunk(chunkPos.x, Constants::ChunkSizeX);
}

void LiquidController::HoldFlow(std::span<const BlockChange> changes)
{
    for (const BlockChange& change : changes)
        _processor->Hold(change.worldPos, change.newBlock.ContainsLiquid());
}

void LiquidController::CheckFlow(std::span<const BlockChange> changes)
{
    for (const BlockChange& change : changes)
        _processor->UpdateWater(change.worldPos, change.newBlock.ContainsLiquid());
}

// The report raises LiquidTileChanged only, so the simulation does not wake itself.
void LiquidController::OnTick()
{
    _processor->Tick();
    // Ticks one and two return here; the third reports and starts the count again.
    if (++_ticks <= UpdateMeshDurationInTicks)
        return;
    _ticks = 0;
    _world.UpdateBlock(_accessor.TakeChanges(), false, true, true);
}

} // namespace Quorvale
