#pragma once

#include "engine/ui/Element.h"

#include <optional>

namespace Quorvale::Engine::Ui {

class Painter;

// What an element shows; an object has one at most. A disabled graphic is neither drawn nor hit, but its children are.
class Graphic : public Element {
public:
    Color color{1, 1, 1, 1};
    bool takesPointers = false;
    float pointerMargin = 0; // units by which the touch target is larger than the rectangle, on each side

    // A further test for a point of the screen that lies in the rectangle.
    virtual bool Covers(Vector2 /*screen*/) const { return true; }
    virtual void Paint(Painter& /*painter*/, const Rect& /*rect*/) {}
    // The part of its rectangle that it paints with opaque pixels, which hide whatever lies under them.
    virtual std::optional<Rect> Opaque(const Rect& /*rect*/) const { return std::nullopt; }

protected:
    void Awake() override;
};

} // namespace Quorvale::Engine::Ui
