/*
 * Dresses the rig by swapping the sprites of named parts. Equip takes the slot from the armour's
 * type, reads the matching look from the asset box and sets its sprites on that slot's bones,
 * pairing the two lists by position. An item without a look falls back to the bare one, and each
 * missing id is reported once.
 */
#include "player/views/PlayerArmorController.h"

#include "catalogue/Item.h"
#include "core/assets/AssetBox.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/graphics/SpriteRenderer.h"

#include <stdexcept>

namespace Quorvale {

namespace {

// In the order of a look's "Meshes".
std::vector<std::string_view> BonesOf(ArmorType type)
{
    switch (type) {
    case ArmorType::Helmet: return {"Helmet"};
    case ArmorType::Chestplate:
        return {"RightShoulderArmor", "RightArmArmor", "LeftShoulderArmor", "Chestplate", "LeftArmArmor"};
    case ArmorType::Greaves: return {"RightLegArmor", "LeftLegArmor"};
    // A type without bones is refused here, before a part is changed.
    default: throw std::out_of_range("type");
    }
}

} // namespace

PlayerArmorController::PlayerArmorController(Engine::Rig rig, const AssetBox& armorSetBox)
    : _rig(std::move(rig)), _armorSetBox(armorSetBox)
{
}

void PlayerArmorController::Equip(const Item* disarmed, const Item* equipped)
{
    // The disarmed piece only names the slot; its look is never read.
    const Item* piece = equipped ? equipped : disarmed;
    if (!piece) {
        Engine::Log::Error("Null armor items!");
        return;
    }

    const ArmorType type = piece->Properties().armor.armorType;
    const auto bones = BonesOf(type);
    auto meshes = GetCurrentSet(equipped);
    // A look may list fewer or more sprites than the slot has bones. Missing ones become null and
    // extra ones are dropped, so both the loop and front() below stay in range.
    meshes.resize(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (Engine::SpriteRenderer* part = _rig.Part(bones[i]))
            part->SetSprite(meshes[i]);
    }

    // Hair is hidden only while the helmet has a picture, and comes back with the bare head.
    if (Engine::SpriteRenderer* hair = _rig.Part("Hair"); hair && type == ArmorType::Helmet)
        hair->SetEnabled(!meshes.front());
}

std::vector<Engine::SpritePtr> PlayerArmorController::GetCurrentSet(const Item* armor)
{
    const ItemId id = armor ? armor->GetItemId() : ItemId::Air;
    const Engine::Json look = _armorSetBox.GetJson(EnumName(id));
    if (look.IsNull()) {
        if (_reportedMissing.insert(id).second)
            Engine::Log::Error("The armour {} has no look", EnumName(id));
        // The second call passes null, so a missing bare look ends in an empty list and not in
        // endless recursion.
        return armor ? GetCurrentSet(nullptr) : std::vector<Engine::SpritePtr>{};
    }

    std::vector<Engine::SpritePtr> meshes;
    for (const Engine::Json& name : look["Meshes"].Elements())
        meshes.push_back(name.IsNull() ? nullptr : Engine::Sprite::Find(name.AsString()));
    return meshes;
}

} // namespace Quorvale
