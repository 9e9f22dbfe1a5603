#include "ui/framework/NarrowFit.h"

#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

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
    const float scale = CanvasWidth(GetRect()) < _width ? _scale : 1;
    GetGameObject().SetLocalScale({scale, scale});
}

} // namespace Quorvale
