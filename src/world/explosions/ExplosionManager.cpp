/*
 * Keeps a pool of blast controllers and sets off TNT after a delay. ActivateController marks a
 * slot as busy, and OnExploded, called at the end of the controller's Explosion, frees it. FuseTnt
 * joins the two through a deferred call.
 */
#include "world/explosions/ExplosionManager.h"

#include "core/IFrameEvents.h"
#include "core/IMainInstance.h"
#include "core/Utils.h"
#include "engine/base/Handle.h"
#include "player/IPlayer.h"
#include "rendering/particles/ParticleManager.h"
#include "world/IBuildManager.h"

#include <algorithm>

namespace Quorvale {

ExplosionManager::ExplosionManager(IMainInstance& container) : _container(container)
{
    container.GameEjected.Subscribe(_game, [this] { _game.EndLife(); });
}

ExplosionController& ExplosionManager::ActivateController()
{
    const auto free = std::ranges::find(_explosionControllers, false, &Slot::busy);
    // The pool grows when all slots are busy. A deque keeps its elements in place when one is
    // added at the end, so controllers already handed out stay valid.
    Slot& slot = free != _explosionControllers.end()
                     ? *free
                     : _explosionControllers.emplace_back(Slot{ExplosionController(_container)});
    slot.busy = true;
    return slot.controller;
}

void ExplosionManager::OnExploded(const ExplosionController& controller)
{
    for (Slot& slot : _explosionControllers) {
        if (&slot.controller == &controller)
            slot.busy = false;
    }
}

void ExplosionManager::FuseTnt(Vector2i worldPos, IPlayer* player, float explosionPower)
{
    const float fuseTime = TntFuseTimeInTicks * IFrameEvents::TickInterval();
    // The controller is reserved when the fuse is lit and stays busy while it burns. The causer is
    // held by a handle, not a bare pointer, until then.
    Utils::DeferredCall(
        _game, fuseTime,
        [this, worldPos, explosionPower, &controller = ActivateController(), causer = Engine::Handle<IPlayer>(player)] {
            // Comes before the blast, so that its rays do not start in this block.
            _container.GetBuildManager().Destroy(nullptr, true, worldPos, true, true, ChunkletLayer::Main);
            controller.Explosion(worldPos.ToVector2(), explosionPower, false, causer.Get());
        });
    _container.GetParticleManager().Show(worldPos.ToVector2() + Vector2(0, 0.4f), ParticleType::TNT, fuseTime);
}

} // namespace Quorvale
