#pragma once

#include "engine/ui/RectTransform.h"

#include <span>
#include <vector>

namespace Quorvale::Engine {
class QuadBatch;
}

namespace Quorvale::Engine::Ui {

struct GlyphBudget;

// The graphics of some canvases from back to front, as they stand at this moment.
class DrawList final {
public:
    // Poses move pictures but not touch targets. Glyphs are made ahead for graphics that are faded out as well.
    enum class Purpose { Drawing, Pointing, Glyphs };

    DrawList(std::span<Canvas* const> roots, Purpose purpose);
    // Empty, to be made again in every frame with the room it took the last time: a canvas drawn in every frame holds
    // one.
    explicit DrawList(Purpose purpose) : _purpose(purpose) {}

    // As made anew of the roots.
    void Remake(std::span<Canvas* const> roots);

    // A graphic's place on the screen: the boxes around its rectangle and around its touch target, and the part of
    // the screen that a clipping ancestor leaves it.
    struct Placed {
        Graphic* graphic;
        Rect box;
        Rect reach;
        std::optional<Rect> clip;
        bool takesPointers;
    };

    void Draw(QuadBatch& batch) const;
    // Makes the glyphs that Draw would draw with, as many as the budget allows, and draws nothing.
    void PrepareGlyphs(GlyphBudget& budget) const;
    GameObject* ObjectAt(Vector2 screen) const;
    std::vector<Placed> Places() const;

private:
    // What an element hands down to its children.
    struct Place {
        Affine transform;
        Rect rect;
        Color tint;
        std::optional<Rect> clip;
        float restScale = 1; // of the transform without poses: the scale at which text is sharp
        int order = 0;
        bool takesPointers = true;
    };

    struct Entry {
        Graphic* graphic;
        Place place;
    };

    // The part of the canvas that an entry paints over with opaque pixels.
    static std::optional<Rect> CoverOf(const Entry& entry);
    void AddChild(RectTransform& element, Place place);
    void Add(RectTransform& element, Place place);

    Purpose _purpose;
    std::vector<Entry> _entries;
    // Of a draw, what each graphic paints over opaquely and which it is; their room is kept between draws.
    mutable std::vector<Rect> _covers;
    mutable std::vector<size_t> _coveredBy;
};

} // namespace Quorvale::Engine::Ui
