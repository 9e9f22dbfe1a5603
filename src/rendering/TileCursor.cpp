/*
 * Shows a pulsing frame at a cell by moving and activating one game object. Create parks it far
 * off and hides it, and Show sets its position before activating it, so that it does not appear at
 * the old cell.
 */
#include "rendering/TileCursor.h"

#include "engine/base/Time.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace Quorvale {
namespace {

constexpr float PulseSpeed = 9; // radians a second
constexpr float PulseDepth = 0.04f;

} // namespace

TileCursor& TileCursor::Create()
{
    auto& cursor = Engine::Instantiate<TileCursor>("TileCursor");
    cursor.GetGameObject().SetPosition({-100, -100});
    cursor.Hide();
    return cursor;
}

void TileCursor::Awake()
{
    auto& frame = GetGameObject().AddComponent<Engine::SpriteRenderer>(Engine::Sprite::Find("Particles/TileCursor"));
    frame.SetSortingLayer(Engine::SortingLayer::Cursor);
}

void TileCursor::Update()
{
    // The scale swings between 0.96 and 1.04, about once in 0.7 seconds. It is worked out from the
    // clock, so no error builds up.
    GetGameObject().SetLocalScale(Vector2(1 + PulseDepth * std::sin(Engine::Time::Now() * PulseSpeed)));
}

void TileCursor::Show(Vector2i worldPos)
{
    GetGameObject().SetPosition(worldPos.ToVector2());
    GetGameObject().SetActive(true);
}

void TileCursor::Hide()
{
    GetGameObject().SetActive(false);
}
bool TileCursor::IsShown() const
{
    return GetGameObject().ActiveSelf();
}

} // namespace Quorvale
