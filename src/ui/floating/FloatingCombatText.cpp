#include "ui/floating/FloatingCombatText.h"

#include "core/Main.h"
#include "core/pools/PoolManager.h"
#include "engine/base/Time.h"
#include "engine/graphics/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/framework/Layouts.h"

#include <fmt/core.h>

namespace Quorvale {
namespace {

constexpr float FloatingSpeed = 2;
constexpr float Lifetime = 2;      // seconds
constexpr float UnitsPerTile = 32; // of the label's world canvas
const Vector2 RestFromStart{2, 3};

std::string DropText(const std::string& name, int count)
{
    return fmt::format("{} ({})", name, count);
}

} // namespace

FloatingCombatText* FloatingCombatText::CreatePooled()
{
    auto& label = Engine::Instantiate<FloatingCombatText>("FloatingCombatText");
    auto& canvas = label.GetGameObject().AddComponent<Ui::Canvas>(Ui::Canvas::Space::World);
    canvas.takesPointers = false;
    canvas.WorldRenderer().SetSortingLayer(Engine::SortingLayer::Interface);
    Engine::GameObject& text = Layouts::Build("FloatingText", &label.GetGameObject());
    text.SetActive(true);
    label._textMesh = &text.RequireComponent<Ui::Text>();
    return &label;
}

void FloatingCombatText::Show(const std::string& text, Vector2 worldPos, Color color)
{
    UpdateText(text);
    _textMesh->color = color;
    GetGameObject().SetPosition(worldPos);
    _finishPos = worldPos + RestFromStart;
}

void FloatingCombatText::ShowDropText(const std::string& name, int value, Vector2 worldPos, Color color)
{
    _stackCount = value;
    Show(DropText(name, value), worldPos, color);
}

Rect FloatingCombatText::Rest() const
{
    const Vector2 size = _textMesh->Lines().extent / UnitsPerTile;
    return {_finishPos.x - size.x / 2, _finishPos.y - size.y / 2, size.x, size.y};
}

void FloatingCombatText::UpdateText(const std::string& text)
{
    _textMesh->SetText(text);
    _timer = 0;
}

void FloatingCombatText::UpdateStackValue(const std::string& name, int value)
{
    UpdateText(DropText(name, _stackCount += value));
}

void FloatingCombatText::UpdateDamageValue(int value)
{
    UpdateText(std::to_string(_stackCount += value));
}

void FloatingCombatText::Dispose()
{
    _stackCount = 0;
    Disposed.Raise(*this);
    Disposed.Clear();
    _textMesh->SetText({});
    Main::Instance().GetPoolManager().Put(*this);
}

void FloatingCombatText::Update()
{
    if (_timer >= Lifetime)
        return Dispose();
    const Vector2 position = GetGameObject().Position();
    if (Math::SqrMagnitude(_finishPos - position) > 0.1f)
        GetGameObject().SetPosition(Math::Lerp(position, _finishPos, FloatingSpeed * Engine::Time::Delta()));
    _timer += Engine::Time::Delta();
}

} // namespace Quorvale
