/*
 * Runs one effect on a pooled view, from its start through an optional countdown to its end. Hide
 * stops the view, plans the removal of leftover particles and tells the listeners, while Dispose
 * hands the view back. After that the handle is empty, and showing, hiding or moving does nothing.
 */
#include "rendering/particles/ParticleController.h"

#include "core/IFrameEvents.h"
#include "core/IMainInstance.h"
#include "core/Utils.h"
#include "engine/scene/GameObject.h"
#include "rendering/particles/ParticlesGO.h"

#include <utility>

namespace Quorvale {
namespace {

constexpr float ClearDelay = 0.5f;

} // namespace

ParticleController::ParticleController(IMainInstance& container, ParticleType type)
    : _container(container), _view(ParticlesGO::FromPool(container, type)), _type(type)
{
}

void ParticleController::Init(Vector2 position, float duration)
{
    Move(position);
    // Without a duration the effect is only placed, and the caller has to show it.
    if (duration <= 0)
        return;
    _duration = duration;
    _container.GetFrameEvents().OnTick.Subscribe(_pending, [this](std::int64_t tick) { OnTicked(tick); });
    Show();
}

void ParticleController::Show()
{
    if (!_view)
        return;
    _isActive = true;
    _view->SetActive(true);
}

void ParticleController::Hide()
{
    if (!_view)
        return;
    _isActive = false;
    _view->SetActive(false);
    // Ends the countdown first. After the next call it would cancel the clearing too, as both
    // belong to _pending.
    _pending.EndLife();
    Utils::DeferredCall(_pending, ClearDelay, [this] {
        // Show may have started the effect again during the delay.
        if (!_isActive && _view)
            _view->Clear();
    });
    // Stays last, since no member may be touched once a handler has destroyed the controller.
    PlayFinished.Raise(*this);
}

void ParticleController::Move(Vector2 position)
{
    if (!_view)
        return;
    _worldPos = Vector2i(position);
    _view->GetGameObject().SetPosition(position);
}

void ParticleController::Dispose()
{
    _pending.EndLife();
    _isActive = false;
    // Emptying the handle first makes a second Dispose harmless to a view that is already back in
    // the pool.
    if (ParticlesGO* view = std::exchange(_view, {}).Get())
        view->Dispose();
}

// Time counts in the world's whole seconds.
void ParticleController::OnTicked(std::int64_t tick)
{
    // The duration drops only on ticks that complete a second, so 2.5 ends at the third of them.
    // The first may come early, as the effect can start between two.
    if (tick % IFrameEvents::TicksInSecond() == 0 && --_duration <= 0)
        Hide();
}

} // namespace Quorvale
