#pragma once

#include "engine/graphics/Sprite.h"
#include "engine/ui/Graphic.h"

#include <string_view>

namespace Quorvale::Engine::Ui {

// A sprite, or with none a plain rectangle of its colour.
class Image final : public Graphic {
public:
    enum class Mode {
        Stretched, // in nine slices when the sprite has a border
        Tiled,     // repeated sideways
        Filled,    // only `fillAmount` of it shows
    };
    enum class FillDirection { Right, Left, Up, Down };

    Mode mode = Mode::Stretched;
    bool keepsAspect = false;
    FillDirection fillDirection = FillDirection::Right;
    float fillAmount = 1;

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    // By "<Atlas>/<name>".
    void SetSpriteByName(std::string_view name);
    void SetNativeSize();

    void Paint(Painter& painter, const Rect& rect) override;
    std::optional<Rect> Opaque(const Rect& rect) const override;

private:
    // Where each share of the sprite is drawn: along each axis the cuts between its nine slices go to the lines
    // between those drawn, so that the corners keep their size and the middle stretches. A sprite without a border
    // is one slice, the middle.
    struct Slices {
        Vector2 lines[4];
        Vector2 cuts[4];

        Vector2 Place(Vector2 share) const;
        Rect Place(const Rect& shares) const;
    };

    Vector2 NativeSize() const;
    Rect FittedArea(const Rect& rect) const;
    Slices SlicesIn(const Rect& rect) const;
    // Of insets from the sprite's sides, in its pixels.
    Rect SharesWithin(const Vector4& insets) const;
    void PaintSlices(Painter& painter, const Slices& slices) const;
    void PaintTiled(Painter& painter, const Rect& rect) const;
    Rect FilledPart() const;

    SpritePtr _sprite;
};

} // namespace Quorvale::Engine::Ui
