#include "ui/floating/FloatingTextManager.h"

#include "catalogue/Item.h"
#include "core/IMainInstance.h"
#include "core/pools/PoolManager.h"
#include "ui/floating/FloatingCombatText.h"
#include "ui/localization/LocalizationController.h"

#include <algorithm>

namespace Quorvale {

void FloatingTextManager::ShowFloatingDropText(const Item& item, Vector2 worldPos, Color color)
{
    const std::string name = _main.GetLocalizationController().GetItemDescription(item.GetItemId()).name;
    Engine::Handle<FloatingCombatText>& label = _dropTexts[item.GetItemId()];
    if (label) {
        label->UpdateStackValue(name, item.StackCount());
        return;
    }
    label = _main.GetPoolManager().Get<FloatingCombatText>();
    label->ShowDropText(name, item.StackCount(), worldPos, LiveDropTexts(), color);
}

void FloatingTextManager::ShowDamageText(int value, Vector2 worldPos, Color color)
{
    ShowFloatingCombatText(std::to_string(value), worldPos, color);
}

FloatingCombatText* FloatingTextManager::ShowFloatingCombatText(const std::string& text, Vector2 worldPos, Color color)
{
    auto* label = _main.GetPoolManager().Get<FloatingCombatText>();
    label->Show(text, worldPos, LiveDropTexts(), color);
    return label;
}

int FloatingTextManager::LiveDropTexts() const
{
    return static_cast<int>(
        std::ranges::count_if(_dropTexts, [](const auto& entry) { return entry.second != nullptr; }));
}

} // namespace Quorvale
