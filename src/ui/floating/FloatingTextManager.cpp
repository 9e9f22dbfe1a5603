#include "ui/floating/FloatingTextManager.h"

#include "catalogue/Item.h"
#include "core/IMainInstance.h"
#include "core/pools/PoolManager.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "ui/floating/FloatingCombatText.h"
#include "ui/localization/LocalizationController.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Quorvale {
namespace {

constexpr float LineGap = 0.1f;    // tiles
constexpr float ViewMargin = 0.5f; // tiles

// Rests that only touch do not overlap.
bool Overlap(const Rect& a, const Rect& b)
{
    const Rect both = a.Intersection(b);
    return both.width > 0 && both.height > 0;
}

bool Inside(const Rect& rect, const Rect& view)
{
    return rect.Intersection(view) == rect;
}

// Where a span starts that lies within another, or, when it is the longer, is centred on it.
float Within(float start, float length, float outerStart, float outerLength)
{
    if (length >= outerLength)
        return outerStart + (outerLength - length) / 2;
    return std::clamp(start, outerStart, outerStart + outerLength - length);
}

// What the main camera shows of the world, less a margin.
std::optional<Rect> View()
{
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera)
        return std::nullopt;
    const Vector2 min = camera->ScreenToWorldPoint({0, 0});
    const Vector2 max = camera->ScreenToWorldPoint(Engine::Screen::Size());
    const Vector2 margin = glm::min(Vector2(ViewMargin), (max - min) / 4.0f);
    if (min.x >= max.x || min.y >= max.y)
        return std::nullopt;
    return Rect::FromMinMax(min + margin, max - margin);
}

} // namespace

void FloatingTextManager::ShowFloatingDropText(const Item& item, Vector2 worldPos, Color color)
{
    const std::string name = _main.GetLocalizationController().GetItemDescription(item.GetItemId()).name;
    if (const auto live = _dropTexts.find(item.GetItemId()); live != _dropTexts.end() && live->second) {
        live->second->UpdateStackValue(name, item.StackCount());
        return;
    }
    auto* label = _main.GetPoolManager().Get<FloatingCombatText>();
    _dropTexts[item.GetItemId()] = *label;
    label->ShowDropText(name, item.StackCount(), worldPos, LivePickUps(), color);
    StackUp(*label);
}

void FloatingTextManager::ShowDamageText(int value, Vector2 worldPos, Color color)
{
    ShowFloatingCombatText(std::to_string(value), worldPos, color);
}

FloatingCombatText* FloatingTextManager::ShowFloatingCombatText(const std::string& text, Vector2 worldPos, Color color)
{
    auto* label = _main.GetPoolManager().Get<FloatingCombatText>();
    label->Show(text, worldPos, LivePickUps(), color);
    StackUp(*label);
    return label;
}

// A label's handle empties as it goes back to its pool.
int FloatingTextManager::LivePickUps()
{
    std::erase_if(_dropTexts, [](const auto& entry) { return !entry.second; });
    return static_cast<int>(_dropTexts.size());
}

// Each label rests where its order puts it. Only one whose rest would overlap another live label's rises above that
// one, a line at a time, so that pick-ups and hits read apart; and one that would then leave the view comes back
// into it, and goes down past the others instead.
void FloatingTextManager::StackUp(FloatingCombatText& label)
{
    std::erase_if(_shown, [&label](const Engine::Handle<FloatingCombatText>& shown) {
        return !shown || shown.Get() == &label || !shown->GetGameObject().ActiveInHierarchy();
    });
    Rect rest = label.Rest();
    // The others' rests, laid out once: a crowd's hits bring many labels at a time.
    std::vector<Rect> others;
    others.reserve(_shown.size());
    for (const Engine::Handle<FloatingCombatText>& other : _shown)
        others.push_back(other->Rest());
    const auto settle = [&others, &rest](float direction) {
        for (bool moved = true; moved;) {
            moved = false;
            for (const Rect& taken : others) {
                if (Overlap(rest, taken)) {
                    rest.y = direction > 0 ? taken.Max().y + LineGap : taken.y - LineGap - rest.height;
                    moved = true;
                }
            }
        }
    };
    settle(1);
    if (const std::optional<Rect> view = View(); view && !Inside(rest, *view)) {
        rest.x = Within(rest.x, rest.width, view->x, view->width);
        rest.y = Within(rest.y, rest.height, view->y, view->height);
        settle(-1);
    }
    label.SetRest(rest.Center());
    _shown.emplace_back(label);
}

} // namespace Quorvale
