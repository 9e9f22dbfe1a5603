#include "rendering/parallax/ParallaxElement.h"

#include <algorithm>

namespace Quorvale {

float ParallaxElement::HiddenOver(float left, float right) const
{
    // A hair wider, as the copies of a layer are laid out from the view, and a strip's edge may fall a little apart.
    constexpr float Margin = 1 / 16.0f;
    float hidden = _hiddenBelow;
    for (const ParallaxElement* front = _inFront; front; front = front->_inFront)
        hidden = std::max(hidden, front->OpaqueTopOver(left - Margin, right + Margin));
    return hidden;
}

} // namespace Quorvale
