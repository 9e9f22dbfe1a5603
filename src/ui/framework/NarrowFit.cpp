/*
 * Scales an element down on a narrow landscape canvas. The scale is worked out from the current
 * screen and canvas on enabling and again at each update, so it follows a resized screen.
 */
#include "ui/framework/NarrowFit.h"

#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Quorvale {

float NarrowFit::CanvasWidth(const Ui::RectTransform& element)
{
    const Ui::Canvas* canvas = element.RootCanvas();
    return canvas ? Engine::Screen::Size().x / canvas->PixelsPerUnit() : Engine::Screen::Size().x;
}

void NarrowFit::OnEnable()
{
    Update();
}

void NarrowFit::Update()
{
    // A screen held upright has layouts of its own, at full size.
    const Vector2 screen = Engine::Screen::Size();
    const float canvas = CanvasWidth(GetRect());
    // For width 1000, scale 0.8 and content 900, a canvas 630 units wide gives min(0.8, 0.7) =
    // 0.7. A content of 0 leaves the plain scale.
    const float scale = canvas >= _width || screen.y > screen.x ? 1
                        : _content > 0                          ? std::min(_scale, canvas / _content)
                                                                : _scale;
    GetGameObject().SetLocalScale({scale, scale});
}

} // namespace Quorvale
