/*
 * Builds the jointed body of a creature and drives its animation, arms, cry, health bar and
 * flames. Awake has to run first, since it makes the model, the animator and the material that the
 * other calls use. The play methods set parameters of the animator, and its clip events come back
 * through OnClipEvent to run the callbacks of an attack. Disposal drops callbacks and buffs before
 * the view returns to the pool.
 */
#include "entities/views/LivingCreatureGO.h"

#include "core/IMainInstance.h"
#include "core/Main.h"
#include "core/assets/ResourceManager.h"
#include "core/assets/WorldObjects.h"
#include "core/pools/PoolManager.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "entities/EntitySettings.h"
#include "entities/views/ArmController.h"
#include "entities/views/ExplodingCorpseController.h"
#include "entities/views/HealthbarViewer.h"
#include "rendering/particles/ParticlesGO.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace Quorvale {

using Engine::GameObject;

namespace {

constexpr float HealthbarClearance = 0.55f;
constexpr float HurtSoundRange = 50;

std::shared_ptr<const Engine::RigData> LoadRig(EntityId entityId)
{
    return Main::Instance().GetWorldObjects().Rig(std::string(EnumName(entityId)));
}

// Null when the rig names no sound, which PlayHurtSound takes as silence.
std::shared_ptr<const Engine::AudioClip> HurtClipOf(const Engine::RigData& rig)
{
    const std::string sound = rig.Property("hurtSound");
    return sound.empty() ? nullptr : Engine::AudioClip::Find("Sounds/" + sound);
}

Engine::MaterialPtr LitMaterial()
{
    return Engine::Material::Load("LitSprite");
}

ArmController* AddArmController(GameObject* arm)
{
    return arm ? &arm->AddComponent<ArmController>() : nullptr;
}

// The callback may ask for the next attack, so it is taken out before it is called.
void CallOnce(std::function<void()>& callback)
{
    if (const auto pending = std::exchange(callback, nullptr))
        pending();
}

} // namespace

Steps LivingCreatureGO::PrepareLooks(EntityId entityId)
{
    const auto rig = LoadRig(entityId);
    co_yield Pause{};
    std::vector<std::string_view> atlases;
    for (const Engine::RigData::Bone& bone : rig->bones) {
        if (!bone.sprite || bone.sprite->empty())
            continue;
        // The atlas is the name up to the first slash, or the whole name without one: "a/head" and
        // "a/arm" both give "a", so just the first is looked up. The views point into the rig's
        // strings, which the local rig pointer keeps alive across the pauses.
        const std::string_view atlas = std::string_view(*bone.sprite).substr(0, bone.sprite->find('/'));
        if (std::ranges::count(atlases, atlas) == 0) {
            atlases.push_back(atlas);
            Engine::Sprite::Find(*bone.sprite);
            co_yield Pause{};
        }
    }
    HurtClipOf(*rig);
    LitMaterial();
}

// The model turns about the middle of the box; the body inside it stands on the bottom of the box.
void LivingCreatureGO::Awake()
{
    const Vector2 size = Main::Instance().GetResourceManager().GetEntitySettings(GetEntityId()).size;
    GameObject& model = GameObject::Create("Model", &GetGameObject());
    model.SetLocalPosition(size / 2.0f);
    SetModel(model);
    _body = &GameObject::Create("Body", &model);
    // For a box of 2 by 3 the model sits at (1, 1.5), and the body 1.5 below it at (1, 0), the
    // middle of the bottom edge.
    _body->SetLocalPosition({0, -size.y / 2});

    _animator = &model.AddComponent<Engine::Animator>(Engine::Rig(*_body, LoadRig(GetEntityId())));
    _onClipEvent = _animator->ClipEventReached.Subscribe([this](std::string_view name) { OnClipEvent(name); });
    const Engine::Rig& rig = GetRig();
    _ignoreFlipping = rig.Data().Property("ignoreFlipping") == "true";
    _rightArmController = AddArmController(rig.Bone("RightArm"));
    _leftArmController = AddArmController(rig.Bone("LeftArm"));

    _hurtAudioSource = &model.AddComponent<Engine::AudioSource>();
    _hurtAudioSource->SetRange(HurtSoundRange);
    _hurtClip = HurtClipOf(rig.Data());

    // All parts share this one clone, so SetBlockLight lights the whole body with a single call
    // and leaves other creatures as they are.
    if (const auto lit = LitMaterial())
        _material = lit->Clone();
    const std::int64_t firstOrder = FirstDrawingOrder();
    for (Engine::SpriteRenderer* part : rig.Parts()) {
        part->SetSharedMaterial(_material);
        // The rig's own order is kept on top of the base: with a base of 500, parts 0 to 3 get 500
        // to 503.
        part->SetSortingOrder(firstOrder + part->SortingOrder());
    }

    if (HasHealthbar()) {
        // A child of the view and not of the model, so the rotation given to the model does not
        // tilt the bar.
        GameObject& bar = GameObject::Create("Healthbar", &GetGameObject(), false);
        bar.SetLocalPosition({size.x / 2, size.y + HealthbarClearance});
        // As wide as the creature within limits: a width of 1 gives a bar of 1.4, a width of 6 one
        // of 4.
        _healthbarViewer = &bar.AddComponent<HealthbarViewer>(std::clamp(size.x, 1.4f, 4.0f));
        _healthbarViewer->SetSortingLayer(Engine::SortingLayer::Interface);
    }
}

// Renderers are numbered as they are made, so the parts of two bodies never interleave.
std::int64_t LivingCreatureGO::FirstDrawingOrder() const
{
    const auto parts = GetRig().Parts();
    // The minimum of an empty range is undefined, so a rig without parts has to leave here.
    if (parts.empty())
        return 0;
    return static_cast<std::int64_t>(std::ranges::min(parts, {}, &Engine::Renderer::Serial)->Serial());
}

// The animator forgets its parameters at the same time.
void LivingCreatureGO::OnDisable()
{
    // These copies must be cleared as well, or SetFlag would take a value as already sent and
    // never pass it to the animator.
    _isWalking = _isClimbing = _isHorizontalClimbing = _isVerticalClimbing = false;
}

void LivingCreatureGO::Dispose()
{
    // A clip event that comes late must not reach the callbacks of the view's last user.
    _attackStartCallback = _attackFinishCallback = nullptr;
    // RemoveBuff takes its entry out of the map each time, which is what ends this loop.
    while (!_buffs.empty())
        RemoveBuff(_buffs.begin()->first);
    EntityGO::Dispose();
}

const Engine::Rig& LivingCreatureGO::GetRig() const
{
    return _animator->GetRig();
}

void LivingCreatureGO::UpdatePosition(Vector2 position, float rotation)
{
    EntityGO::UpdatePosition(position, rotation);
    ModelPosition().SetLocalRotation(rotation);
}

void LivingCreatureGO::SetBlockLight(Vector4 light)
{
    if (_material)
        _material->SetVector("_BlockLight", light);
}

void LivingCreatureGO::SetFaceDirection(float x)
{
    if (x == 0 || (x > 0) == _facingRight)
        return;
    _facingRight = x > 0;
    // The old sign is taken off because UpdateModelSize sets it from the new facing: (1.5, 1.5)
    // turned left becomes (-1.5, 1.5).
    UpdateModelSize(glm::abs(_body->LocalScale()));
}

void LivingCreatureGO::UpdateModelSize(Vector2 size)
{
    _body->SetLocalScale({_facingRight ? size.x : -size.x, size.y});
}

Vector2 LivingCreatureGO::AttackPoint() const
{
    const GameObject* point = GetRig().Bone("AttackPoint");
    return (point ? *point : ModelPosition()).Position();
}

void LivingCreatureGO::SetArmsRotations(float angleRight, float angleLeft)
{
    if (_rightArmController)
        _rightArmController->SetAngle(angleRight);
    // (30, 0) leaves the left arm at its angle, (30, 10) turns both, and (0, 0) brings both back
    // to the animated pose.
    if (_leftArmController && (angleRight == 0 || angleLeft != 0))
        _leftArmController->SetAngle(angleLeft);
}

void LivingCreatureGO::SetFlag(bool& flag, std::string_view parameter, bool value)
{
    // The exchange stores the new value and returns the old one, so the animator hears only of
    // changes.
    if (std::exchange(flag, value) != value)
        _animator->SetBool(parameter, value);
}

void LivingCreatureGO::PlayIdle()
{
    SetFlag(_isWalking, "IsWalking", false);
}

void LivingCreatureGO::PlayWalk(float direction)
{
    SetFlag(_isWalking, "IsWalking", true);
    if (!_ignoreFlipping)
        SetFaceDirection(direction);
}

void LivingCreatureGO::SetWalkAnimationSpeed(float speed)
{
    _animator->SetFloat("WalkSpeed", speed);
}

void LivingCreatureGO::PlayClimb(float directionX, float directionY, bool isClimbing)
{
    SetFlag(_isClimbing, "IsClimbing", isClimbing);
    SetFlag(_isHorizontalClimbing, "IsHorizontalClimbing", isClimbing && directionX != 0);
    // Sideways wins over up and down: a diagonal climb counts as horizontal, so the two flags are
    // never set together.
    SetFlag(_isVerticalClimbing, "IsVerticalClimbing", isClimbing && directionX == 0 && directionY != 0);
    if (!_ignoreFlipping)
        SetFaceDirection(directionX);
}

// The walk stays off until the creature has stood still once.
void LivingCreatureGO::PlayAttack(std::function<void()> start, std::function<void()> finish)
{
    _animator->SetTrigger("Attack");
    // Set past SetFlag, so a walking creature keeps _isWalking true; PlayWalk then sees no change
    // and sends nothing until PlayIdle has cleared the flag.
    _animator->SetBool("IsWalking", false);
    _attackStartCallback = std::move(start);
    _attackFinishCallback = std::move(finish);
}

void LivingCreatureGO::PlayUltAttack(std::function<void()> callback)
{
    _animator->SetBool("UltAttack", true);
    _attackStartCallback = std::move(callback);
    // An aim left on the arms would be added to the pose of this clip.
    SetArmsRotations(0, 0);
}

void LivingCreatureGO::StopUltAttack()
{
    _animator->SetBool("UltAttack", false);
}

void LivingCreatureGO::OnClipEvent(std::string_view name)
{
    if (name == "LaunchAttack")
        CallOnce(_attackStartCallback);
    else if (name == "FinishAttack")
        CallOnce(_attackFinishCallback);
}

void LivingCreatureGO::AdjustAttackSpeed(float cooldown)
{
    // A clip of 0.9 seconds with a cooldown of 0.6 plays at 1.5; with 1.2 the ratio is 0.75 and is
    // raised to 1, so the clip is never slowed. A cooldown of 0 or less also gives 1 and avoids
    // the division.
    if (const auto length = _animator->ClipLength("attack"))
        ChangeAttackSpeed(cooldown > 0 ? std::max(1.0f, *length / cooldown) : 1);
}

void LivingCreatureGO::ChangeAttackSpeed(float factor)
{
    _animator->SetFloat("AttackSpeed", factor);
}

void LivingCreatureGO::PlayDeath(Vector2 hitDirection)
{
    // The parts are read only during this call, so the flying pieces do not depend on this body
    // afterwards.
    Main::Instance().GetPoolManager().Get<ExplodingCorpseController>()->StartExploding(hitDirection, GetRig().Parts());
}

void LivingCreatureGO::VisualizeHit(float soundVolume)
{
    if (!GetGameObject().ActiveInHierarchy())
        return;
    PlayHurtSound(soundVolume);
    ShowHit();
}

void LivingCreatureGO::PlayHurtSound(float volume)
{
    // A cry still sounding is left to finish, so quick hits do not start it over.
    if (volume <= 0 || !_hurtClip || _hurtAudioSource->IsPlaying())
        return;
    _hurtAudioSource->SetVolume(volume);
    _hurtAudioSource->Play(_hurtClip);
}

void LivingCreatureGO::UpdateHealth(float current, float max)
{
    if (_healthbarViewer)
        _healthbarViewer->UpdateHealth(current, max);
}

void LivingCreatureGO::AddBuff(BuffId buffId)
{
    // Only fire has a look here. A second call for it is ignored, or its flames would replace the
    // first ones in the map and those would never be disposed.
    if (buffId != BuffId::OnFire || _buffs.contains(buffId))
        return;
    ParticlesGO* flames = ParticlesGO::FromPool(Main::Instance(), ParticleType::OnFire);
    if (!flames)
        return;

    _buffs[buffId] = flames;
    flames->GetGameObject().SetParent(&GetGameObject());
    flames->GetGameObject().SetPosition(ModelPosition().Position());
    flames->SetActive(true);
}

void LivingCreatureGO::RemoveBuff(BuffId buffId)
{
    // The entry leaves the map before its flames are disposed; a buff that was not added, or a
    // handle that is empty, is passed over.
    if (const auto entry = _buffs.extract(buffId); entry && entry.mapped())
        entry.mapped()->Dispose();
}

} // namespace Quorvale
