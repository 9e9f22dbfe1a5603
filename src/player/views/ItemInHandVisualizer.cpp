/*
 * Works out from an item's properties how it lies in the hand, and applies that to its own object
 * and sprite renderer. Awake makes the renderer that the other calls rely on, so it has to run
 * before them. SetItem stores the type, which later decides whether hiding takes effect. The flame
 * is a separate particle object, taken from a pool, hung below this one and held by a handle.
 */
#include "player/views/ItemInHandVisualizer.h"

#include "catalogue/EnumHelper.h"
#include "catalogue/Item.h"
#include "core/IMainInstance.h"
#include "core/Main.h"
#include "core/assets/ResourceManager.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "rendering/particles/ParticlesGO.h"

#include <utility>

namespace Quorvale {

namespace {

// A weapon is drawn upright with its pivot at the grip, and a cannon pointing right. At -90 it stands across the
// forearm, so upright in an outstretched hand; at -180 it continues the arm.
constexpr ItemInHandSettings SwingWeapon{VisualizerType::SwingWeapon, {0, 0}, -90};
// The 0.5 is multiplied with the scale that SetItem works out for an icon.
constexpr ItemInHandSettings SwingItem{VisualizerType::SwingItem, {0.15f, -0.15f}, -90, 0.5f};
constexpr ItemInHandSettings ShortSword{VisualizerType::ShortSwoard, {0, 0}, -180};
constexpr ItemInHandSettings Canon{VisualizerType::Canon, {0, 0}, -90};
constexpr ItemInHandSettings Spear{VisualizerType::Spear, {0, 0}, -180};
constexpr ItemInHandSettings Bow{VisualizerType::Bow, {0, 0}, -90};
constexpr ItemInHandSettings Torch{VisualizerType::Torch, {0, 0}, -90};
constexpr ItemInHandSettings Umbrella{VisualizerType::Umbrella, {0, 0}, -90};

constexpr float IconSize = 1.5f;    // tiles, at a scale of 1
constexpr float FlameHeight = 0.8f; // up the torch's picture

} // namespace

// The order of the tests decides: weapon types with a pose of their own come first, and whatever
// matches nothing is held as a plain swung item. An empty hand gets the default settings, of type
// None.
ItemInHandSettings ItemInHandVisualizer::GetSettings(const Item* item)
{
    if (!item)
        return {};

    const ItemProperties& properties = item->Properties();
    switch (properties.weapon.weaponType) {
    case WeaponType::Bow: return Bow;
    case WeaponType::Shortsword: return ShortSword;
    case WeaponType::SnowCannon: return Canon;
    case WeaponType::Spear: return Spear;
    default: break;
    }

    const ToolType tool = properties.tool.toolType;
    // Tested before the fallback, which would otherwise take a boomerang for a swung item.
    if (properties.projectile.projectileType == ProjectileType::Boomerang)
        return {};
    if (properties.weapon.weaponType == WeaponType::Broadsword || tool == ToolType::Hammer || tool == ToolType::Pickaxe)
        return SwingWeapon;
    if (EnumHelper::IsTorch(item->GetItemId()))
        return Torch;
    return tool == ToolType::Umbrella ? Umbrella : SwingItem;
}

void ItemInHandVisualizer::Awake()
{
    _itemRenderer = &GetGameObject().AddComponent<Engine::SpriteRenderer>();
}

void ItemInHandVisualizer::SetItem(const Item* item)
{
    // A copy, because the scale may be changed below for this one item.
    ItemInHandSettings settings = GetSettings(item);
    const ResourceManager& resources = Main::Instance().GetResourceManager();
    Engine::SpritePtr sprite = item ? resources.GetWeaponToolSprite(item->GetItemId()) : nullptr;
    // Items without a picture for the hand show their icon. If that is missing too, the renderer
    // is given null.
    if (item && !sprite) {
        sprite = resources.GetItemIcon(item->GetItemId());
        // Scaled by the longer side, so the icon's shape is kept. One of 2 by 1 tiles gets 0.75,
        // and as a swung item 0.375, which makes it 0.75 tiles long.
        if (sprite)
            settings.scale *= IconSize / std::max(sprite->Size().x, sprite->Size().y);
    }

    // Set before Disable is called below, since that reads the type to keep a torch visible.
    _type = settings.type;
    GetGameObject().SetLocalPosition(settings.position);
    GetGameObject().SetLocalRotation(settings.rotation);
    GetGameObject().SetLocalScale(Vector2(settings.scale));
    _itemRenderer->SetSprite(std::move(sprite));
    Disable();
    // Going from torch to torch keeps a burning flame; any other item puts it out.
    if (_type != VisualizerType::Torch)
        UpdateItemState(false);
}

void ItemInHandVisualizer::Enable()
{
    _itemRenderer->SetEnabled(true);
}

void ItemInHandVisualizer::Disable()
{
    _itemRenderer->SetEnabled(_type == VisualizerType::Torch);
}

void ItemInHandVisualizer::UpdateItemState(bool showParticles)
{
    if (!showParticles) {
        // The handle is emptied before the flame is disposed of, and a flame that is already gone
        // is passed over.
        if (ParticlesGO* flame = std::exchange(_itemParticle, nullptr).Get())
            flame->Dispose();
        return;
    }
    // Repeated calls keep the one flame instead of taking another from the pool.
    if (_itemParticle)
        return;

    _itemParticle = ParticlesGO::FromPool(Main::Instance(), ParticleType::TorchDynamicLight);
    if (!_itemParticle)
        return;
    // Without a sprite the rectangle is empty and the flame sits at the object's origin.
    const Rect torch = _itemRenderer->GetSprite() ? _itemRenderer->GetSprite()->LocalRect() : Rect{};
    Engine::GameObject& flame = _itemParticle->GetGameObject();
    flame.SetParent(&GetGameObject());
    flame.SetLocalScale({1, 1});
    // Local to the torch, so it is set after the parent. For a picture from y = 0 to 1 the flame
    // sits at 0.8, centred across it.
    flame.SetLocalPosition({torch.Center().x, torch.y + torch.height * FlameHeight});
    _itemParticle->SetActive(true);
}

} // namespace Quorvale
