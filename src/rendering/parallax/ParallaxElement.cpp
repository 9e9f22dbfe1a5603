#include "rendering/parallax/ParallaxElement.h"

#include <algorithm>

namespace Quorvale {

std::vector<ParallaxElement::Front> ParallaxElement::Fronts() const
{
    std::vector<Front> fronts;
    for (const ParallaxElement* front = _inFront; front; front = front->_inFront) {
        // What hides no more than the layers in front do everywhere is never asked.
        const float top = front->OpaqueTopMost();
        if (top > _hiddenBelow)
            fronts.push_back({front, top});
    }
    return fronts;
}

float ParallaxElement::HiddenOver(std::span<const Front> fronts, float left, float right, float atLeast)
{
    // A hair wider, as the copies of a layer are laid out from the view, and a strip's edge may fall a little apart.
    constexpr float Margin = 1 / 16.0f;
    float hidden = atLeast;
    for (const Front& front : fronts) {
        if (front.top > hidden)
            hidden = std::max(hidden, front.layer->OpaqueTopOver(left - Margin, right + Margin));
    }
    return hidden;
}

} // namespace Quorvale
