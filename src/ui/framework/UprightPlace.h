#pragma once

#include "engine/base/Json.h"
#include "engine/ui/Element.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/Toolkit.h"

namespace Quorvale {

// Gives its element a second place, from the layout key "portrait", for a screen taller than it is wide, and turns
// between the two as the screen does. The key's "anchor", "pivot", "pos", "size", "inset", "scale" and "rotation"
// replace the element's own, and of a row, column or grid, "group" (one of those three) and "columns" its kind and how
// many columns a grid has; what it leaves out stays.
class UprightPlace final : public Ui::Element {
public:
    struct Place {
        Vector2 anchorMin;
        Vector2 anchorMax;
        Vector2 pivot;
        Vector2 sizeDelta;
        Vector2 anchoredPosition;
        Vector2 scale;
        float rotation;
        Ui::LayoutGroup::Kind group;
        int columns;
    };

    // While the layout is built, once the element has its own place.
    static void Add(Engine::GameObject& object, const Engine::Json& upright);

    UprightPlace(const Place& lying, const Place& upright) : _lying(lying), _upright(upright) {}

private:
    static Place Taken(Engine::GameObject& object);
    static void Take(Engine::GameObject& object, const Place& place);

    void OnEnable() override;
    void Update() override;

    Place _lying;
    Place _upright;
    bool _isUpright = false;
};

} // namespace Quorvale
