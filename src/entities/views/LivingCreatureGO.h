#pragma once

#include "catalogue/ids/BuffId.h"
#include "core/threads/Steps.h"
#include "engine/base/Connection.h"
#include "engine/base/Handle.h"
#include "entities/views/EntityGO.h"

#include <functional>
#include <map>
#include <memory>
#include <string_view>

namespace Quorvale {

namespace Engine {
class Animator;
class AudioClip;
class AudioSource;
class Material;
class Rig;
} // namespace Engine
class ArmController;
class HealthbarViewer;
class ParticlesGO;

// The jointed body of a creature, built from the kind's file in content/views, with its health bar.
class LivingCreatureGO : public EntityGO {
public:
    using EntityGO::EntityGO;

    // Reads what the kind's first body loads from the data, its rig, each atlas of its pictures and its cry, a step
    // for each; they stay read once the game has them, so that its first creature's frame need not. Main thread.
    static Steps PrepareLooks(EntityId entityId);

    void UpdatePosition(Vector2 position, float rotation) override;
    void SetBlockLight(Vector4 light) override;
    void Dispose() override;

    bool IsFacingRight() const { return _facingRight; }
    // By the sign; 0 keeps the facing.
    void SetFaceDirection(float x);
    Vector2 AttackPoint() const;
    // Degrees added to the animated pose. The left arm is left alone when only the right one is turned.
    void SetArmsRotations(float angleRight, float angleLeft);
    void UpdateModelSize(Vector2 size);

    void PlayIdle();
    void PlayWalk(float direction);
    void SetWalkAnimationSpeed(float speed);
    void PlayClimb(float directionX, float directionY, bool isClimbing);
    // The clip calls back once at its blow and once at its end.
    virtual void PlayAttack(std::function<void()> start, std::function<void()> finish);
    void PlayUltAttack(std::function<void()> callback);
    void StopUltAttack();
    // Speeds the attack clip up where it would outlast the cooldown (seconds).
    void AdjustAttackSpeed(float cooldown);
    void ChangeAttackSpeed(float factor);
    virtual void PlayDeath(Vector2 hitDirection);

    void VisualizeHit(float soundVolume);
    void UpdateHealth(float current, float max);
    void AddBuff(BuffId buffId);
    void RemoveBuff(BuffId buffId);

    Engine::Animator& ModelAnimator() const { return *_animator; }
    const Engine::Rig& GetRig() const;

protected:
    // Builds the body; an override calls this first.
    void Awake() override;
    void OnDisable() override;

    // What the body does when it is hit, besides crying out.
    virtual void ShowHit() {}
    virtual bool HasHealthbar() const { return true; }
    // Of the hindmost part: above every earlier view.
    virtual std::int64_t FirstDrawingOrder() const;
    // While set, walking does not turn the body.
    void SetIgnoreFlipping(bool ignore) { _ignoreFlipping = ignore; }

private:
    void OnClipEvent(std::string_view name);
    void PlayHurtSound(float volume);
    void SetFlag(bool& flag, std::string_view parameter, bool value);

    Engine::GameObject* _body = nullptr; // mirrored to face left
    Engine::Animator* _animator = nullptr;
    std::shared_ptr<Engine::Material> _material; // its own, to carry its own light
    ArmController* _rightArmController = nullptr;
    ArmController* _leftArmController = nullptr;
    HealthbarViewer* _healthbarViewer = nullptr;
    Engine::AudioSource* _hurtAudioSource = nullptr;
    std::shared_ptr<const Engine::AudioClip> _hurtClip;

    std::function<void()> _attackStartCallback;
    std::function<void()> _attackFinishCallback;
    std::map<BuffId, Engine::Handle<ParticlesGO>> _buffs;
    Engine::Connection _onClipEvent;

    bool _facingRight = true;
    bool _ignoreFlipping = false;
    bool _isWalking = false;
    bool _isClimbing = false;
    bool _isVerticalClimbing = false;
    bool _isHorizontalClimbing = false;
};

} // namespace Quorvale
