#pragma once

#include "catalogue/ids/ItemId.h"
#include "engine/animation/Rig.h"
#include "engine/graphics/Sprite.h"

#include <set>

namespace Quorvale {

class AssetBox;
class Item;

// Dresses the player's body. The look of a piece is its file in content/armor, and that of "Air" the bare one.
class PlayerArmorController final {
public:
    PlayerArmorController(Engine::Rig rig, const AssetBox& armorSetBox);

    // Without a piece to put on, the slot of the disarmed one is left bare.
    void Equip(const Item* disarmed, const Item* equipped);

private:
    std::vector<Engine::SpritePtr> GetCurrentSet(const Item* armor);

    Engine::Rig _rig;
    const AssetBox& _armorSetBox;
    std::set<ItemId> _reportedMissing;
};

} // namespace Quorvale
