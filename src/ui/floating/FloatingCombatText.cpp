/*
 * Runs one pooled label in the world: Show sets its text, start and rest, and Update eases it
 * towards the rest, adjusts its scale to the camera and counts its time. Changing the text
 * restarts that time, and when it runs out Dispose tells listeners, wipes the label and returns it
 * to the pool. Rest measures the current text and reads the finish that Show sets, so it needs a
 * Show first.
 */
#include "ui/floating/FloatingCombatText.h"

#include "core/Main.h"
#include "core/pools/PoolManager.h"
#include "engine/base/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderer.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/framework/Layouts.h"

#include <fmt/core.h>

#include <algorithm>

namespace Quorvale {
namespace {

constexpr float FloatingSpeed = 2;
constexpr float Lifetime = 2;      // seconds
constexpr float UnitsPerTile = 32; // of the label's world canvas
constexpr float RestRight = 2;     // tiles
constexpr float RestAbove = 3;     // tiles, and one more for each live pick-up label
constexpr float LeastCaption = 22; // units of a screen canvas
constexpr float ViewShare = 0.9f;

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

void FloatingCombatText::Show(const std::string& text, Vector2 worldPos, int order, Color color)
{
    // The text goes first, because Scale measures it.
    UpdateText(text);
    _textMesh->color = color;
    GetGameObject().SetPosition(worldPos);
    GetGameObject().SetLocalScale(Vector2(Scale()));
    // From (10, 5) with order 2 the rest is (12, 10).
    _finishPos = worldPos + Vector2(RestRight, static_cast<float>(order) + RestAbove);
}

void FloatingCombatText::ShowDropText(const std::string& name, int value, Vector2 worldPos, int order, Color color)
{
    _stackCount = value;
    Show(DropText(name, value), worldPos, order, color);
}

Rect FloatingCombatText::Rest() const
{
    const Vector2 size = _textMesh->Lines().extent * Scale() / UnitsPerTile;
    return {_finishPos.x - size.x / 2, _finishPos.y - size.y / 2, size.x, size.y};
}

// At 25 pixels a tile, a style size of 16 draws 12.5 pixels high; with a least of 22 pixels the
// scale becomes 1.76. The width cap wins over that: a text 20 tiles wide takes 500 pixels, so on a
// screen 500 wide the result is 0.9.
float FloatingCombatText::Scale() const
{
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera || camera->OrthographicSize() <= 0)
        return 1;
    const Vector2 screen = Engine::Screen::Size();
    const float pixelsPerTile = screen.y / (2 * camera->OrthographicSize());
    const float drawn = _textMesh->style.size / UnitsPerTile * pixelsPerTile;
    const float least = LeastCaption * Ui::Canvas::ScreenPixelsPerUnit();
    // And no wider than the view, as at the narrowest view of a phone held upright.
    const float width = _textMesh->Lines().extent.x / UnitsPerTile * pixelsPerTile;
    // An empty text has no width to divide by, and is capped at 1.
    const float most = width > 0 ? ViewShare * screen.x / width : 1;
    return std::min(most, std::max(1.0f, least / drawn));
}

void FloatingCombatText::UpdateText(const std::string& text)
{
    _textMesh->SetText(text);
    _timer = 0;
}

void FloatingCombatText::UpdateStackValue(const std::string& name, int value)
{
    // After ShowDropText with 5, an update by 3 shows 8.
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
    // The label is reused, so listeners of this showing must not hear of the next.
    Disposed.Clear();
    _textMesh->SetText({});
    // Last, since the pool may hand the label out again from here on.
    Main::Instance().GetPoolManager().Put(*this);
}

void FloatingCombatText::Update()
{
    if (_timer >= Lifetime)
        return Dispose();
    GetGameObject().SetLocalScale(Vector2(Scale()));
    const Vector2 position = GetGameObject().Position();
    // Each frame covers a share of what is left, so the label slows down; it stops about 0.32
    // tiles from the rest, the root of 0.1.
    if (Math::SqrMagnitude(_finishPos - position) > 0.1f)
        GetGameObject().SetPosition(Math::Lerp(position, _finishPos, FloatingSpeed * Engine::Time::Delta()));
    _timer += Engine::Time::Delta();
}

} // namespace Quorvale
