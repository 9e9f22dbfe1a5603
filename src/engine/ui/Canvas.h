#pragma once

#include "engine/ui/Element.h"

namespace Quorvale::Engine {
class Renderer;
}

namespace Quorvale::Engine::Ui {

// The root of an interface tree or, further down, a layer that takes its subtree out of the tree's order and clipping.
// Screen canvases and layers are drawn by rising `order`, above all world canvases.
class Canvas final : public Element {
public:
    enum class Space {
        Screen, // covers the screen, scaled so that at least `referenceSize` units are in view, turned when it is
                // upright
        World,  // stands at its object's place in the world
        Layer,  // nested in another canvas
    };

    explicit Canvas(Space space = Space::Screen, int sortingOrder = 0);

    int order;
    bool takesPointers = true;
    Vector2 referenceSize{1066, 800};
    float unitsPerTile = 32;

    // Draws an element at `order`, whatever its place in the tree, until Lower.
    static Canvas& Raise(GameObject& element, int order, bool takesPointers);
    static void Lower(GameObject& element);

    Space GetSpace() const { return _space; }
    // Of a screen canvas; the second, of one with the default reference size.
    float PixelsPerUnit() const;
    static float ScreenPixelsPerUnit(Vector2 reference = {1066, 800});
    // What draws a world canvas: it holds the material and the sorting.
    Renderer& WorldRenderer();

private:
    friend class RectTransform;
    friend class DrawList;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Rect RootRect() const;
    // The whole screen, of which a screen canvas's own rectangle is the safe area.
    Rect ScreenInRoot() const;
    Affine RootToScreen() const;

    Space _space;
    Renderer* _renderer = nullptr;
};

} // namespace Quorvale::Engine::Ui
