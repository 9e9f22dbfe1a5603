/*
 * Keeps the catalogue in one static object, fills it from the item tables and hands out shared
 * prototypes or fresh stacks. Loading has to come first, as every lookup in an empty catalogue
 * gives null. Readers take no lock, so a load must not overlap with them.
 */
#include "catalogue/ItemSet.h"

#include "catalogue/ItemTable.h"
#include "core/IFrameEvents.h"
#include "core/assets/AssetBox.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

namespace Quorvale {

namespace {

struct Catalogue {
    std::vector<ConstItemPtr> items;
    std::unordered_map<ItemId, ConstItemPtr> byId;

    // The first row of an id wins.
    void Add(const ConstItemPtr& item)
    {
        // A repeated id still joins the list, so Items can show a row that GetItem does not
        // return.
        items.push_back(item);
        byId.try_emplace(item->GetItemId(), item);
    }
};

Catalogue& Loaded()
{
    static Catalogue catalogue;
    return catalogue;
}

ItemPtr MakeTestPickaxe()
{
    const ItemProperties properties{
        .tool = {.toolType = ToolType::Pickaxe, .damage = 50000, .power = 100, .knockback = 1, .miningSpeed = 12},
        .useTime = 1};
    return std::make_shared<Item>(ItemId::TestPickaxe, 1, std::numeric_limits<int>::max(), properties,
                                  ItemCategory::Tool, 0, Rarity::Common);
}

} // namespace

void ItemSet::LoadItems(const TableSource& tables, int ticksInSecond)
{
    // Filled apart and moved in at the end, so that a table that throws leaves the earlier
    // catalogue as it was.
    Catalogue catalogue;
    for (const ItemTable& table : ItemTable::All()) {
        const auto text = tables(table.name);
        if (!text)
            continue;
        const Engine::CsvTable csv(*text, std::string(table.name));
        for (const auto& row : csv.Rows())
            catalogue.Add(table.ReadItem(row, ticksInSecond));
        // Added after the rows of the tool table: without that table there is no test pickaxe, and
        // an earlier row with its id would win the lookup.
        if (table.name == "ToolDataHolder")
            catalogue.Add(MakeTestPickaxe());
    }
    Loaded() = std::move(catalogue);
}

void ItemSet::LoadItems(const AssetBox& itemBox)
{
    const auto textOf = [&](std::string_view name) {
        const std::string* text = itemBox.GetAsset(name);
        return text ? std::optional(*text) : std::nullopt;
    };
    LoadItems(textOf, IFrameEvents::TicksInSecond());
}

ConstItemPtr ItemSet::GetItem(ItemId itemId)
{
    const auto found = Loaded().byId.find(itemId);
    return found != Loaded().byId.end() ? found->second : nullptr;
}

ItemPtr ItemSet::GetItemClone(ItemId itemId, int count)
{
    const ConstItemPtr prototype = GetItem(itemId);
    if (!prototype)
        return nullptr;
    ItemPtr item = prototype->Clone();
    // With a maximum of 99, a count of 0 gives 1 and a count of 150 gives 99.
    item->SetStackCount(count < 1 ? 1 : std::min(count, item->MaxStackCount()));
    return item;
}

std::span<const ConstItemPtr> ItemSet::Items()
{
    // The span points into the catalogue's own vector, so it must not be kept across a load.
    return Loaded().items;
}

} // namespace Quorvale
