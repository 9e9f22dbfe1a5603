#pragma once

#include "catalogue/ids/ParticleType.h"
#include "core/IPoolable.h"
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"

namespace Quorvale {

namespace Engine {
class ParticleSystem;
}
class IMainInstance;

// The pooled scene object of one effect, made from the kind's file in content/particles. Trails start by themselves;
// the other kinds wait for SetActive.
class ParticlesGO final : public Engine::Behaviour, public IPoolable {
public:
    static constexpr PoolPolicy Pooling{};
    static ParticlesGO* CreatePooled(ParticleType type);
    // Null for a kind without a template.
    static ParticlesGO* FromPool(IMainInstance& mainInstance, ParticleType type);

    ParticlesGO(ParticleType type, Engine::ParticleSystem& rootParticles);

    ParticleType Type() const { return _type; }
    Engine::ParticleSystem& RootParticles() const { return _rootParticles; }

    // Plays, or stops emitting and lets the live particles run out.
    void SetActive(bool active);
    void Clear();
    // Back to the pool.
    void Dispose() override;

    // The effect has run out.
    Engine::Event<> OnStop;

private:
    void OnPutToPool() override { OnStop.Clear(); }

    ParticleType _type;
    Engine::ParticleSystem& _rootParticles;
    Engine::Connection _onStopped;
};

} // namespace Quorvale
