#include "ui/floating/FloatingTextManager.h"

#include "catalogue/Item.h"
#include "core/IMainInstance.h"
#include "core/pools/PoolManager.h"
#include "engine/scene/GameObject.h"
#include "ui/floating/FloatingCombatText.h"
#include "ui/localization/LocalizationController.h"

#include <algorithm>

namespace Quorvale {
namespace {

constexpr float LineGap = 0.1f; // tiles

} // namespace

void FloatingTextManager::ShowFloatingDropText(const Item& item, Vector2 worldPos, Color color)
{
    const std::string name = _main.GetLocalizationController().GetItemDescription(item.GetItemId()).name;
    Engine::Handle<FloatingCombatText>& label = _dropTexts[item.GetItemId()];
    if (label) {
        label->UpdateStackValue(name, item.StackCount());
        return;
    }
    label = _main.GetPoolManager().Get<FloatingCombatText>();
    label->ShowDropText(name, item.StackCount(), worldPos, color);
    StackUp(*label);
}

void FloatingTextManager::ShowDamageText(int value, Vector2 worldPos, Color color)
{
    ShowFloatingCombatText(std::to_string(value), worldPos, color);
}

FloatingCombatText* FloatingTextManager::ShowFloatingCombatText(const std::string& text, Vector2 worldPos, Color color)
{
    auto* label = _main.GetPoolManager().Get<FloatingCombatText>();
    label->Show(text, worldPos, color);
    StackUp(*label);
    return label;
}

// A label that would come to rest on another rises above it, a line at a time, so that pick-ups and hits read apart.
void FloatingTextManager::StackUp(FloatingCombatText& label)
{
    std::erase_if(_shown, [&label](const Engine::Handle<FloatingCombatText>& shown) {
        return !shown || shown.Get() == &label || !shown->GetGameObject().ActiveInHierarchy();
    });
    Rect rest = label.Rest();
    for (bool moved = true; moved;) {
        moved = false;
        for (const Engine::Handle<FloatingCombatText>& other : _shown) {
            if (const Rect taken = other->Rest(); !rest.Intersection(taken).IsEmpty()) {
                rest.y = taken.Max().y + LineGap;
                moved = true;
            }
        }
    }
    label.SetRest(rest.Center());
    _shown.emplace_back(label);
}

} // namespace Quorvale
