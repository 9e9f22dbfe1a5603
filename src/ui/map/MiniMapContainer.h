#pragma once

#include "core/Vector2i.h"
#include "engine/ui/PointerHandler.h"
#include "ui/Toolkit.h"

namespace Quorvale {

// The area in which the map's content, one unit to a tile, is dragged and scaled. The content always covers it.
class MiniMapContainer final : public Ui::PointerHandler {
public:
    explicit MiniMapContainer(Engine::GameObject& object);

    Ui::RectTransform& Content() const { return _dragObject; }

    void Show(Vector2i position, float scale) { PinchZoom(scale, position); }
    void PinchZoom(float scale, Vector2i position);
    // Brings a tile to the middle of the area, or as near as the edges allow.
    void AdjustCentre(Vector2i position);

    bool TakesDrags() const override { return true; }
    void OnBeginDrag(const Ui::PointerEvent& event) override;
    void OnDrag(const Ui::PointerEvent& event) override;

private:
    void MoveTo(Vector2 position);

    Ui::RectTransform& _dragObject;
    Vector2 _pointerAtStart{0, 0};
    Vector2 _contentAtStart{0, 0};
    bool _isDragging = false;
};

} // namespace Quorvale
