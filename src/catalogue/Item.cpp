/*
 * Carries out the work of an item stack: copying, pricing, changing the count and composing its
 * text. A count change is announced to subscribers, while the text is fetched from the
 * localization on each call.
 */
#include "catalogue/Item.h"

#include "core/IMainInstance.h"
#include "core/Main.h"
#include "ui/localization/LocalizationController.h"

#include <algorithm>

namespace Quorvale {

Item::Item(ItemId itemId, int stackCount, int maxStackCount, const ItemProperties& properties, ItemCategory category,
           int buyPrice, Rarity rarity)
    : _itemId(itemId),
      _category(category),
      _rarity(rarity),
      _stackCount(stackCount),
      _maxStackCount(maxStackCount),
      _buyPrice(buyPrice),
      _properties(properties)
{
}

ItemPtr Item::Clone() const
{
    auto clone =
        std::make_shared<Item>(_itemId, _stackCount, _maxStackCount, _properties, _category, _buyPrice, _rarity);
    // The constructor takes no slot, so without this line the clone would report -1.
    clone->_backpackId = _backpackId;
    return clone;
}

int Item::SellPrice() const
{
    // A quarter rounded down, but at least 1 for anything with a price: 10 sells for 2, and 3 for
    // 1.
    return _buyPrice > 0 ? std::max(1, _buyPrice / 4) : 0;
}

void Item::SetStackCount(int count)
{
    // Stored before the event, so that subscribers read the new count.
    _stackCount = count;
    StackCountChanged.Raise(*this);
}

std::string Item::GetDescription(bool includeName, bool includeDescription) const
{
    const ItemDescription texts = Main::Instance().GetLocalizationController().GetItemDescription(_itemId);
    std::string text = includeName ? texts.name : "";
    if (includeDescription && !texts.description.empty())
        text += (text.empty() ? "" : "\r\n") + texts.description;
    return text;
}

} // namespace Quorvale
