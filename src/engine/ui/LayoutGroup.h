#pragma once

#include "engine/ui/Element.h"

#include <vector>

namespace Quorvale::Engine::Ui {

struct Margins {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// Places the active children of its object in their order, each frame.
class LayoutGroup final : public Element {
public:
    enum class Kind {
        Row,
        Column,
        Grid, // cells of `cellSize`, row by row from the top
    };

    explicit LayoutGroup(Kind groupKind) : kind(groupKind) {}

    Kind kind;
    Vector2 spacing{0, 0};
    Margins padding;
    Vector2 alignment{0.5f, 0.5f}; // of the children within the rectangle: (0, 0) is lower left
    Vector2 cellSize{100, 100};
    int columns = 0;          // of a grid; 0 is as many as fit
    bool stretches = false;   // children of a column take its width, those of a row its height
    bool fitsContent = false; // a row takes the width of its children, a column or grid their height
    float leastRoom = 0;      // that fitting leaves inside the padding

    void Arrange();

private:
    void Awake() override;
    void LateUpdate() override { Arrange(); }

    void ArrangeLine(int axis);
    void ArrangeGrid();
    Vector2 Room() const;
    Vector2 FitRoom(int axis, float length);
    // Where content begins that leaves `spare` of the room free; from the upper left, with y down.
    Vector2 ContentStart(Vector2 spare) const;

    std::vector<RectTransform*> _children; // only during Arrange
};

} // namespace Quorvale::Engine::Ui
