/*
 * Fills a pot's drop from a table picked by world layer. GetDrop ignores the item id, takes the
 * table from LootAt and lets Helper::GetLoot turn it into items in a local list.
 */
#include "catalogue/tiles/PotTileSettings.h"

namespace Quorvale {

namespace {

// An entry that names just its item stands for a count of one at probability 0.5.
LootItem Find(ItemId itemId, int minCount = 1, int maxCount = 1, float probability = 0.5f)
{
    return {itemId, LootType::Common, minCount, maxCount, probability};
}

} // namespace

LootData PotTileSettings::LootAt(WorldLayer layer)
{
    using enum ItemId;
    switch (layer) {
    case WorldLayer::Surface:
    case WorldLayer::Underground:
        // Two layers share this table and differ in the RecallPotion alone: 0.5 on the Surface,
        // 0.6 Underground.
        return {{Find(LesserHealingPotion), Find(GoldenCoin, 50, 150), Find(ObsidianSkinPotion),
                 Find(WoodenArrow, 10, 20), Find(Torch, 2, 5), Find(Shuriken, 10, 20), Find(Rope, 20, 40),
                 Find(RecallPotion, 1, 1, layer == WorldLayer::Surface ? 0.5f : 0.6f)}};
    case WorldLayer::Caverns:
        return {{Find(LesserHealingPotion), Find(GoldenCoin, 100, 300), Find(ObsidianSkinPotion),
                 Find(WoodenArrow, 10, 20), Find(Torch, 2, 5), Find(Shuriken, 10, 20), Find(RecallPotion, 1, 1, 0.7f),
                 Find(Rope, 20, 40)}};
    case WorldLayer::Underworld:
        return {{Find(GoldenCoin, 125, 378), Find(ObsidianSkinPotion), Find(HealingPotion), Find(Torch, 2, 5),
                 Find(RecallPotion, 1, 1, 0.8f)}};
    // A layer without a table of its own gives empty LootData.
    default: return {};
    }
}

std::vector<ItemPtr> PotTileSettings::GetDrop(ItemId, WorldLayer layer) const
{
    std::vector<ItemPtr> items;
    Helper::GetLoot(LootAt(layer), items);
    return items;
}

} // namespace Quorvale
