#pragma once

#include "engine/ui/Element.h"
#include "ui/Toolkit.h"

namespace Quorvale {

// On a screen canvas narrower than `width` units, draws its element at `scale` of its size, about its pivot. A window
// that fills a 4:3 screen so leaves a strip above it, where the tutorial's note fits.
class NarrowFit final : public Ui::Element {
public:
    NarrowFit(float width, float scale) : _width(width), _scale(scale) {}

    // Of the screen canvas that holds `element`, in its units.
    static float CanvasWidth(const Ui::RectTransform& element);

private:
    void OnEnable() override;
    void Update() override;

    float _width;
    float _scale;
};

} // namespace Quorvale
