/*
 * Wraps a particle system in a scene object that can be used again and again. FromPool asks the
 * pool for one, CreatePooled builds one from the kind's JSON, and Dispose empties and stops it
 * before putting it back.
 */
#include "rendering/particles/ParticlesGO.h"

#include "core/Main.h"
#include "core/assets/WorldObjects.h"
#include "core/pools/PoolManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace Quorvale {

ParticlesGO* ParticlesGO::CreatePooled(ParticleType type)
{
    const Engine::Json json = Main::Instance().GetWorldObjects().ParticleBox().GetJson(EnumName(type));
    // Without JSON for the kind no scene object is made, and callers have to check for null.
    if (json.IsNull())
        return nullptr;
    Engine::ParticleEffect effect = Engine::ParticleEffect::FromJson(json);
    auto& object = Engine::GameObject::Create(std::string(EnumName(type)) + "(Clone)");
    return &object.AddComponent<ParticlesGO>(type, object.AddComponent<Engine::ParticleSystem>(std::move(effect)));
}

ParticlesGO* ParticlesGO::FromPool(IMainInstance& mainInstance, ParticleType type)
{
    return mainInstance.GetPoolManager().Get<ParticlesGO>(type);
}

// This connection lasts across uses of the pooled object, whereas the handlers on OnStop belong to
// one use and are dropped when it goes back.
ParticlesGO::ParticlesGO(ParticleType type, Engine::ParticleSystem& rootParticles)
    : _type(type),
      _rootParticles(rootParticles),
      _onStopped(rootParticles.Stopped.Subscribe([this] { OnStop.Raise(); }))
{
}

void ParticlesGO::SetActive(bool active)
{
    if (active)
        _rootParticles.Play();
    else
        _rootParticles.Stop();
}

void ParticlesGO::Clear()
{
    _rootParticles.Clear();
}

void ParticlesGO::Dispose()
{
    Clear();
    SetActive(false);
    // Comes last, so that the object is empty and stopped by the time the pool has it.
    ObjectPool::Put(*this);
}

} // namespace Quorvale
