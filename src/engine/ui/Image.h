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

private:
    Vector2 NativeSize() const;
    void PaintSliced(Painter& painter, const Rect& rect) const;
    void PaintTiled(Painter& painter, const Rect& rect) const;
    Rect FilledPart() const;

    SpritePtr _sprite;
};

} // namespace Quorvale::Engine::Ui
