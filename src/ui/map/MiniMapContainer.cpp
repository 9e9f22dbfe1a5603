/*
 * Zooms, centres and drags the map's content inside a fixed area. All three end in MoveTo, which
 * works out its limits from the content's current scale, so a new scale has to be set before the
 * content is moved.
 */
#include "ui/map/MiniMapContainer.h"

#include "engine/input/Input.h"
#include "engine/ui/Layout.h"

namespace Quorvale {

MiniMapContainer::MiniMapContainer(Engine::GameObject& object)
    : _dragObject(Ui::Find<Ui::RectTransform>(object, "Content"))
{
}

void MiniMapContainer::PinchZoom(float scale, Vector2i position)
{
    _dragObject.GetGameObject().SetLocalScale(Vector2(scale));
    AdjustCentre(position);
}

void MiniMapContainer::AdjustCentre(Vector2i position)
{
    // The tile's offset is scaled and negated: tile (100, 50) at scale 3 asks for position (-300,
    // -150).
    MoveTo(-position.ToVector2() * _dragObject.GetGameObject().LocalScale());
}

void MiniMapContainer::OnBeginDrag(const Ui::PointerEvent& event)
{
    _isDragging = Engine::Input::ActiveFingerCount() <= 1;
    _contentAtStart = _dragObject.anchoredPosition;
    _pointerAtStart = GetRect().ScreenToLocal(event.position);
}

// A second finger makes it a pinch.
void MiniMapContainer::OnDrag(const Ui::PointerEvent& event)
{
    // The flag can only fall here, so after a second finger touches, the drag stays off until the
    // next OnBeginDrag.
    _isDragging = _isDragging && Engine::Input::ActiveFingerCount() <= 1;
    if (_isDragging)
        MoveTo(_contentAtStart + GetRect().ScreenToLocal(event.position) - _pointerAtStart);
}

void MiniMapContainer::MoveTo(Vector2 position)
{
    const Vector2 scale = _dragObject.GetGameObject().LocalScale();
    const Rect area = GetRect().LocalRect();
    const Rect content = _dragObject.LocalRect();
    // On an axis where the area runs from -100 to 100 and the content from 0 to 1000 at scale 3,
    // positions are held between -2900 and -100. The minimum is applied last, so content too small
    // to cover the area would line up with its lower edge.
    _dragObject.anchoredPosition =
        glm::min(glm::max(position, area.Max() - content.Max() * scale), area.Min() - content.Min() * scale);
}

} // namespace Quorvale
