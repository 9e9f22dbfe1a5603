/*
 * Keeps the list of running effects, which holds a reference to each so that it lives until it
 * ends. Every ending by Hide comes back through PlayFinished, where the view is returned and the
 * entry removed. World events start the effects of special blocks and end them with their
 * chunklet. Init must come first, because the other calls reach the game through the pointer it
 * stores.
 */
#include "rendering/particles/ParticleManager.h"

#include "catalogue/EnumHelper.h"
#include "core/Helper.h"
#include "core/IMainInstance.h"
#include "core/threads/ThreadProcessor.h"
#include "items/tile_entities/TileEntityManager.h"
#include "rendering/SpecialBlockData.h"
#include "rendering/particles/TileHitParticleController.h"
#include "world/IWorld.h"

#include <algorithm>
#include <utility>

namespace Quorvale {

void ParticleManager::Init(IMainInstance& mainInstance)
{
    _mainInstance = &mainInstance;
    mainInstance.GameEjected.Subscribe(_game, [this] { OnGameEjected(); });
    mainInstance.GetWorld().ChunkletActivated.Subscribe(_game, [this](Vector2i worldPos, bool shown) {
        if (!shown)
            OnChunkletHidden(worldPos);
    });
    mainInstance.GetWorld().SpecialBlocksAdded.Subscribe(_game, [this](const std::vector<SpecialBlockData>& blocks) {
        for (const SpecialBlockData& block : blocks)
            OnSpecialBlockAdded(block);
    });
}

ParticleControllerPtr ParticleManager::Show(Vector2 position, ParticleType type, float duration)
{
    auto particle = std::make_shared<ParticleController>(*_mainInstance, type);
    // Stops before anything is listed or subscribed, so an effect without a view leaves no trace
    // here.
    if (!particle->View())
        return nullptr;
    particle->Init(position, duration);
    particle->PlayFinished.Subscribe(_game, [this](ParticleController& finished) { OnPlayFinished(finished); });
    // Init shows only effects with a positive duration, so this starts those that last until
    // hidden.
    particle->Show();
    return _particlesActive.emplace_back(std::move(particle));
}

// A cell can hold several effects at once (a torch's flame and a recall's glow), so the kind must match as well as the
// cell: hiding by the cell alone would put out whichever happened to be found first.
void ParticleManager::Hide(Vector2 position, ParticleType type)
{
    // The cell and the kind are captured by value, because the task runs after this call has
    // returned. The search waits until then as well, so the list is touched only on the main
    // thread, and an effect that has ended meanwhile is simply not found.
    const auto hide = [this, cell = Vector2i(position), type] {
        const auto found = std::ranges::find_if(_particlesActive, [&](const ParticleControllerPtr& particle) {
            return particle->WorldPos() == cell && particle->GetParticleType() == type;
        });
        if (found != _particlesActive.end())
            (*found)->Hide();
    };
    ThreadProcessor::Instance().AddTask(_game, hide, Priority::MainThread);
}

void ParticleManager::Move(Vector2 position, const ParticleControllerPtr& particle)
{
    if (particle)
        particle->Move(position);
}

void ParticleManager::ShowTileHit(Vector2 position, const TileData& tile, ChunkletLayer layer)
{
    // The controller ends with this function and is not listed. Its view plays on and returns
    // itself to the pool when it stops. If Init finds nothing to show, the view is already gone
    // and Show does nothing.
    TileHitParticleController hit(*_mainInstance);
    hit.Init(position, tile, layer);
    hit.Show();
}

bool ParticleManager::IsBlockParticle(ParticleType type)
{
    using enum ParticleType;
    return EnumHelper::IsAnyOf(type, TorchStaticLight, CampfireStaticLight, OreSparkles, ShiningFlower);
}

void ParticleManager::OnPlayFinished(ParticleController& particle)
{
    // Comes before the removal, which may drop the last reference and destroy the particle.
    particle.Dispose();
    std::erase_if(_particlesActive, [&](const ParticleControllerPtr& active) { return active.get() == &particle; });
}

void ParticleManager::OnSpecialBlockAdded(const SpecialBlockData& block)
{
    ParticleType type = ParticleType::None;
    if (block.type == SpecialBlockType::Torch)
        type = ParticleType::TorchStaticLight;
    else if (block.type == SpecialBlockType::Flowers)
        type = ParticleType::ShiningFlower;
    else if (block.type == SpecialBlockType::Campfire && IsBurningCampfire(block.position))
        type = ParticleType::CampfireStaticLight;
    // A duration of 0 sets no countdown, so the effect stays until it is hidden by a call or with
    // its chunklet.
    if (type != ParticleType::None)
        Show(block.position.ToVector2(), type, 0);
}

bool ParticleManager::IsBurningCampfire(Vector2i cell) const
{
    const auto campfire = _mainInstance->GetTileEntityManager().GetCampfireManager().FindCampfire(cell);
    // A cell without a campfire counts as not burning.
    return campfire && campfire->IsBurning();
}

void ParticleManager::OnChunkletHidden(Vector2i worldPos)
{
    // Walks a copy, because Hide leads to OnPlayFinished, which erases from the list during the
    // loop. The copy also keeps each controller alive until its Hide has returned.
    for (const ParticleControllerPtr& particle : std::vector(_particlesActive)) {
        if (IsBlockParticle(particle->GetParticleType()) &&
            Helper::WorldToChunkletPosition(particle->WorldPos()) == worldPos)
            particle->Hide();
    }
}

void ParticleManager::OnGameEjected()
{
    // First ends the subscriptions and waiting tasks, so that none of them acts on effects that
    // are being given back.
    _game.EndLife();
    // Dispose raises no PlayFinished, so the views go back without the detour through
    // OnPlayFinished.
    for (const ParticleControllerPtr& particle : std::exchange(_particlesActive, {}))
        particle->Dispose();
}

} // namespace Quorvale
