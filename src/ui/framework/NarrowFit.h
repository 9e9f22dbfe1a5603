#pragma once

#include "engine/ui/Element.h"
#include "ui/Toolkit.h"

namespace Quorvale {

// On a landscape screen canvas narrower than `width` units, draws its element at `scale` of its size, about its pivot,
// or smaller still where its content, `content` units wide, would not fit across. A window that fills a 4:3 screen so
// leaves a strip below it, where the tutorial's note fits. On a screen held upright it is drawn at full size: its
// layout has places of its own there.
class NarrowFit final : public Ui::Element {
public:
    NarrowFit(float width, float scale, float content) : _width(width), _scale(scale), _content(content) {}

    // Of the screen canvas that holds `element`, in its units.
    static float CanvasWidth(const Ui::RectTransform& element);

private:
    void OnEnable() override;
    void Update() override;

    float _width;
    float _scale;
    float _content;
};

} // namespace Quorvale
