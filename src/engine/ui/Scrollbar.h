#pragma once

#include "engine/base/Event.h"
#include "engine/ui/PointerHandler.h"

namespace Quorvale::Engine::Ui {

// An upright bar whose value is 1 at the top. It cannot be seen while its handle would fill it.
class Scrollbar final : public PointerHandler {
public:
    explicit Scrollbar(RectTransform& handle);

    Event<float> ValueChanged;

    float Value() const { return _value; }
    void SetValue(float value);
    // Moves the handle without an event; `share` is the part of the content that is in view.
    void Show(float value, float share);

    bool TakesDrags() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    float HeightAt(Vector2 screen) const;

    RectTransform& _handle;
    float _value = 1;
    float _share = 1;
    float _grip = 0.5f; // where the handle is held, from its lower end
};

} // namespace Quorvale::Engine::Ui
