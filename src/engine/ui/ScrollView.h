#pragma once

#include "engine/ui/PointerHandler.h"

namespace Quorvale::Engine::Ui {

class Scrollbar;

// Slides its content by drag and wheel, and glides on after a flick. While disabled it stands still, also under the
// drag events that another handler passes on to it.
class ScrollView final : public PointerHandler {
public:
    ScrollView(RectTransform& content, Scrollbar* scrollbar);

    bool horizontal = false;
    bool vertical = true;

    RectTransform& Content() const { return _content; }
    void StopMovement() { _velocity = {0, 0}; }

    bool TakesPresses() const override { return false; }
    bool TakesDrags() const override { return true; }
    bool TakesWheel() const override { return true; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(float notches) override;

private:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The anchored positions between which the content covers the view.
    std::pair<Vector2, Vector2> Limits() const;
    void MoveTo(Vector2 position);

    RectTransform& _content;
    Scrollbar* _scrollbar;
    int _dragPointer = -1;
    Vector2 _dragOffset{0, 0};
    Vector2 _lastPosition{0, 0};
    Vector2 _velocity{0, 0};
};

} // namespace Quorvale::Engine::Ui
