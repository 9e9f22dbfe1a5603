#pragma once

#include "catalogue/ids/ParticleType.h"
#include "core/Vector2i.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"

#include <memory>

namespace Quorvale {

class IMainInstance;
class ParticlesGO;

// One running effect. It may be kept after the effect has ended: Move and Hide then do nothing.
class ParticleController {
public:
    // Takes a pooled view; there is none for a kind without a template.
    ParticleController(IMainInstance& container, ParticleType type);

    // With a positive duration, in seconds, it is shown and later hides itself.
    void Init(Vector2 position, float duration);
    void Show();
    void Hide();
    void Move(Vector2 position);
    // Gives the view back.
    void Dispose();

    ParticlesGO* View() const { return _view.Get(); }
    ParticleType GetParticleType() const { return _type; }
    Vector2i WorldPos() const { return _worldPos; }
    bool IsActive() const { return _isActive; }
    float Duration() const { return _duration; }

    // Raised by Hide. A handler may destroy the controller.
    Engine::Event<ParticleController&> PlayFinished;

protected:
    IMainInstance& Container() const { return _container; }

private:
    void OnTicked(std::int64_t tick);

    IMainInstance& _container;
    Engine::Handle<ParticlesGO> _view;
    ParticleType _type;
    Vector2i _worldPos;
    bool _isActive = false;
    float _duration = 0;
    Engine::Tracked _pending; // owns the countdown, and the clearing that follows Hide
};

using ParticleControllerPtr = std::shared_ptr<ParticleController>;

} // namespace Quorvale
