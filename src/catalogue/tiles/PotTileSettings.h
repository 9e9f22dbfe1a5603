#pragma once

#include "catalogue/Loot.h"
#include "catalogue/tiles/BigTileSettings.h"

namespace Quorvale {

// What a pot holds depends only on how deep it stands.
class PotTileSettings final : public BigTileSettings {
public:
    using BigTileSettings::BigTileSettings;

    static LootData LootAt(WorldLayer layer);
    std::vector<ItemPtr> GetDrop(ItemId itemId, WorldLayer layer) const override;
};

} // namespace Quorvale
