#pragma once

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

#include <optional>
#include <string>

namespace Quorvale::Engine::Ui {

// A UTF-8 label without markup, wrapped to its rectangle and made smaller where it would not fit.
class Text final : public Graphic {
public:
    TextStyle style;
    float outlineWidth = 0; // units
    Color outlineColor{0, 0, 0, 1};

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);

    const TextLayout& Lines() const;

    void Paint(Painter& painter, const Rect& rect) override;

private:
    const TextLayout& LinesIn(Vector2 box) const;

    std::string _text;
    mutable std::optional<TextLayout> _layout;
    mutable Vector2 _layoutBox{0, 0};
    mutable TextStyle _layoutStyle;
};

} // namespace Quorvale::Engine::Ui
