/*
 * Turns the player's actions into animator flags, arm angles, opacity and a picture in the hand.
 * Awake creates the item's visualizer and the armour controller, which nearly everything else goes
 * through. Whether an attack clip runs is kept in one flag: it filters repeated requests and
 * decides if StopAttack may hide the item. A clip that is let go is played to the end of its loop
 * by a delayed routine, which must be stopped whenever a new action takes over.
 */
#include "player/views/PlayerGO.h"

#include "catalogue/EnumHelper.h"
#include "catalogue/Item.h"
#include "core/IMainInstance.h"
#include "core/Main.h"
#include "core/assets/WorldObjects.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "player/views/ItemInHandVisualizer.h"
#include "player/views/PlayerArmorController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace Quorvale {

namespace {

constexpr int AttackLayer = 1;
// Each blink has a dim and a restored half of 0.05 s, so the five take half a second.
constexpr int Blinks = 5;
constexpr float BlinkSeconds = 0.05f;
constexpr float BlinkAlpha = 0.25f;

struct AttackClip {
    std::string_view flag;
    std::string_view speedParameter;
    float speed;
};

// A clip lasts a second, so that one loop takes the use time; the spear's two thirds of one, to match the thrust.
AttackClip ClipFor(const ItemProperties& item)
{
    // A use time of 0.5 s gives a speed of 2.
    const float usesInSecond = 1 / item.UseSeconds();
    switch (item.weapon.weaponType) {
    case WeaponType::Shortsword: return {"IsDaggerAttack", "AttackSpeed", usesInSecond};
    case WeaponType::Bow: return {"IsBowShoot", "ShootSpeed", usesInSecond};
    case WeaponType::SnowCannon: return {"IsWeaponShoot", "ShootSpeed", usesInSecond};
    case WeaponType::Spear:
        // At a velocity of 3 the thrust lasts 1/3 s; the clip runs at speed 2, and its 2/3 s take
        // just as long.
        return {"IsSpearAttack", "AttackSpeed", item.weapon.velocity > 0 ? item.weapon.velocity / 1.5f : usesInSecond};
    default: return {"IsSwingAttack", "AttackSpeed", usesInSecond};
    }
}

} // namespace

PlayerGO::PlayerGO(EntityId entityId) : LivingCreatureGO(entityId) {}
PlayerGO::~PlayerGO() = default;

void PlayerGO::Awake()
{
    LivingCreatureGO::Awake();
    _itemInHandVisualizer =
        &Engine::GameObject::Create("ItemInHand", &GetGameObject()).AddComponent<ItemInHandVisualizer>();
    _playerArmorController =
        std::make_unique<PlayerArmorController>(GetRig(), Main::Instance().GetWorldObjects().ArmorSetBox());
    // Needs the visualizer made above. The right hand is the start until SetItem chooses one.
    TakeInHand("RightHand");
}

// In front of every creature.
std::int64_t PlayerGO::FirstDrawingOrder() const
{
    // The shift is done in 64 bits; a plain int could not hold it.
    return std::int64_t{1} << 40;
}

void PlayerGO::OnEnable()
{
    SetAlpha(_invisibilityIntensity);
}

void PlayerGO::OnDisable()
{
    LivingCreatureGO::OnDisable();
    // Left set, the flag would make the next request to start an attack look like a repeat.
    _attackAnimationRuns = false;
}

void PlayerGO::Dispose()
{
    // Puts out a torch's flame before the base class disposes of the body.
    UpdateItemState(false);
    LivingCreatureGO::Dispose();
}

void PlayerGO::SetItem(const Item* itemInHand)
{
    // Read before the stops below clear the flag, and while the old item is still in hand. An
    // umbrella sets the same flag, but must not make the next item attack.
    const bool wasAttacking = _attackAnimationRuns && !HoldsUmbrella();
    ModelAnimator().SetTrigger("Reset");
    StopRunningAnimation();
    // Needed besides the call above, which returns early when no attack runs. A throw sets no such
    // flag, and its delayed end has just been cancelled.
    StopAttack();

    _itemInHandVisualizer->SetItem(itemInHand);
    const VisualizerType type = _itemInHandVisualizer->Type();
    // An umbrella goes in the left hand like a bow, not in the right: its clip holds the left arm over the head.
    TakeInHand(type == VisualizerType::Bow || HoldsUmbrella() ? "LeftHand" : "RightHand");
    ModelAnimator().SetBool("IsTorch", type == VisualizerType::Torch);
    if (HoldsUmbrella())
        ActivateUmbrella();
    // A held attack goes on with the new item's clip and speed.
    if (wasAttacking)
        PlayAttackAnimation(itemInHand, true);
}

// The hand is a part without a picture of its own: it marks the item's place in the drawing order.
void PlayerGO::TakeInHand(std::string_view hand)
{
    const Engine::SpriteRenderer* part = GetRig().Part(hand);
    // A rig without that hand leaves the item where it hung.
    if (!part)
        return;
    _itemInHandVisualizer->GetGameObject().SetParent(&part->GetGameObject());
    _itemInHandVisualizer->ItemRenderer().SetSortingOrder(part->SortingOrder());
    _itemInHandVisualizer->ItemRenderer().SetSharedMaterial(part->SharedMaterial());
}

void PlayerGO::UpdateArmor(const Item* disarmed, const Item* equiped)
{
    _playerArmorController->Equip(disarmed, equiped);
}

void PlayerGO::UpdateItemState(bool showParticles)
{
    _itemInHandVisualizer->UpdateItemState(showParticles);
}

void PlayerGO::UpdateVisibility(float intensity)
{
    // Remembered even while the body blinks, so that HitCor restores the latest value.
    if (std::exchange(_invisibilityIntensity, intensity) != intensity)
        SetAlpha(intensity);
}

void PlayerGO::PlayAttackAnimation(const Item* item, bool activate)
{
    // A repeat would restart the wait for the end of the loop. An umbrella is left out because it
    // holds the attack flag itself.
    if (HoldsUmbrella() || _attackAnimationRuns == activate)
        return;
    _attackAnimationRuns = activate;
    SetIgnoreFlipping(activate);
    if (!item)
        return;

    // The flag to clear is found from the item, so a stop has to name the same kind of item as the
    // start.
    const AttackClip clip = ClipFor(item->Properties());
    ModelAnimator().SetBool(clip.flag, activate);
    ModelAnimator().SetFloat(clip.speedParameter, clip.speed);
    // A pending end of the last attack would otherwise reset the arms in the middle of this one.
    _delayedStopAttack.Stop();
    if (activate)
        _itemInHandVisualizer->Enable();
    else
        _delayedStopAttack = StartRoutine(DelayedStopAttack(0));
}

void PlayerGO::PlayAttack(std::function<void()> start, std::function<void()>)
{
    LivingCreatureGO::PlayAttack(std::move(start), nullptr);
}

// The throw's clip begins with the animator's next step.
void PlayerGO::Shoot(const Item* weapon, float)
{
    // For a gun this only checks the type; its clip is run by PlayAttackAnimation.
    if (weapon) {
        if (!EnumHelper::IsProjectileGunWeapon(weapon->Properties().weapon.weaponType))
            throw std::out_of_range("Only a bow or a cannon shoots");
        return;
    }
    SetIgnoreFlipping(true);
    ModelAnimator().SetTrigger("IsThrown");
    _delayedStopAttack.Stop();
    _delayedStopAttack = StartRoutine(DelayedStopAttack(1));
}

Engine::Routine PlayerGO::DelayedStopAttack(int framesToBegin)
{
    co_await Engine::Frames{framesToBegin};
    const Engine::Animator::StateInfo state = ModelAnimator().CurrentState(AttackLayer);
    // Waits out the rest of the current loop. With a length of 0.5 s and a normalized time of 2.4,
    // the remaining 0.6 of the loop is 0.3 s.
    co_await Engine::Seconds{state.length * (1 - std::fmod(state.normalizedTime, 1.0f))};
    StopAttack();
}

void PlayerGO::StopAttack()
{
    SetIgnoreFlipping(false);
    SetArmsRotations(0, 0);
    // An attack still running, or an open umbrella, keeps the item in sight.
    if (!_attackAnimationRuns)
        _itemInHandVisualizer->Disable();
}

void PlayerGO::StopRunningAnimation()
{
    _delayedStopAttack.Stop();
    if (!std::exchange(_attackAnimationRuns, false))
        return;

    // It is not known here which item began the attack, so the flag of every clip is cleared.
    for (const std::string_view flag :
         {"IsSwingAttack", "IsDaggerAttack", "IsWeaponShoot", "IsSpearAttack", "IsBowShoot", "IsUmbrella"})
        ModelAnimator().SetBool(flag, false);
    ModelAnimator().SetTrigger("Reset");
    StopAttack();
}

// An open umbrella counts as a running attack, so that it stays in sight.
void PlayerGO::ActivateUmbrella()
{
    // Comes first, as it would undo the flags set below.
    StopRunningAnimation();
    _itemInHandVisualizer->Enable();
    ModelAnimator().SetBool("IsUmbrella", true);
    _attackAnimationRuns = true;
}

void PlayerGO::RotateArms(float angle)
{
    switch (_itemInHandVisualizer->Type()) {
    // The second angle is half as large again, within 0 to 135: 60 gives 90, 100 gives 135, and a
    // negative one gives 0.
    case VisualizerType::Spear: return SetArmsRotations(angle, std::clamp(angle * 1.5f, 0.0f, 135.0f));
    case VisualizerType::Canon: return SetArmsRotations(angle, 0);
    // Below zero the first arm follows less and less: -50 gives -25, and -100 gives 0. From zero
    // up both arms share the angle.
    case VisualizerType::Bow: return SetArmsRotations(std::min(angle / 100 + 1, 1.0f) * angle, angle);
    default: return SetArmsRotations(0, 0);
    }
}

void PlayerGO::PlayFall(bool isFalling)
{
    ModelAnimator().SetBool("IsFalling", isFalling);
}

void PlayerGO::PlayDeath(Vector2)
{
    ModelAnimator().SetBool("IsDead", true);
    StopRunningAnimation();
    // Resets the arms even if no attack was running, as when a throw's delayed end has just been
    // cancelled.
    StopAttack();
}

void PlayerGO::Resurect()
{
    ModelAnimator().SetBool("IsDead", false);
    // Death cleared the umbrella's flag, so it has to be opened again.
    if (HoldsUmbrella())
        ActivateUmbrella();
}

void PlayerGO::ShowHit()
{
    // A second hit restarts the blinking; two routines at once would set the opacity against each
    // other.
    _blink.Stop();
    _blink = StartRoutine(HitCor());
}

Engine::Routine PlayerGO::HitCor()
{
    for (int i = 0; i < Blinks; ++i) {
        SetBodyAlpha(BlinkAlpha);
        co_await Engine::Seconds{BlinkSeconds};
        // Only the opacity comes back, not plain white: the parts keep the shade that darkens the far limbs.
        SetBodyAlpha(_invisibilityIntensity);
        co_await Engine::Seconds{BlinkSeconds};
    }
}

// Changes body and item together, while the blinking of a hit goes through SetBodyAlpha and leaves
// the item alone.
void PlayerGO::SetAlpha(float alpha)
{
    SetBodyAlpha(alpha);
    _itemInHandVisualizer->ItemRenderer().SetAlpha(alpha);
}

void PlayerGO::SetBodyAlpha(float alpha)
{
    for (Engine::SpriteRenderer* part : GetRig().Parts())
        part->SetAlpha(alpha);
}

Vector2 PlayerGO::ItemInHandPosition() const
{
    return _itemInHandVisualizer->GetGameObject().Position();
}

bool PlayerGO::HoldsUmbrella() const
{
    return _itemInHandVisualizer->Type() == VisualizerType::Umbrella;
}

} // namespace Quorvale
