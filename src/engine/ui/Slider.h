#pragma once

#include "engine/base/Event.h"
#include "engine/ui/PointerHandler.h"

namespace Quorvale::Engine::Ui {

// A value in 0..1, set by pressing or dragging along the rectangle from left to right.
class Slider final : public PointerHandler {
public:
    // The slider places both within their parents; either may be null.
    Slider(RectTransform* fill, RectTransform* handle);

    Event<float> ValueChanged;

    float Value() const { return _value; }
    void SetValue(float value);

    bool TakesDrags() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
    void OnDrag(const PointerEvent& event) override;

private:
    void PlaceParts();

    RectTransform* _fill;
    RectTransform* _handle;
    float _value = 0;
};

} // namespace Quorvale::Engine::Ui
