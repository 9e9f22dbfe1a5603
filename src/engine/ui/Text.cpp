/*
 * Keeps one laid-out copy of the text and paints from it, laying it out again only when text, box
 * or style has changed.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Painter.h"

namespace Quorvale::Engine::Ui {

void Text::SetText(std::string text)
{
    if (text == _text)
        return;
    _text = std::move(text);
    // LinesIn compares box and style but not the text, so a new text must drop the layout here.
    _layout.reset();
}

const TextLayout& Text::Lines() const
{
    return LinesIn(GetRect().Size());
}

const TextLayout& Text::LinesIn(Vector2 box) const
{
    if (!_layout || box != _layoutBox || style != _layoutStyle) {
        _layout = TextLayout::Make(_text, style, box);
        _layoutBox = box;
        _layoutStyle = style;
    }
    return *_layout;
}

void Text::Paint(Painter& painter, const Rect& rect)
{
    if (_text.empty())
        return;
    const TextLayout& lines = LinesIn(rect.Size());
    // Drawn first, to lie beneath the letters. The width shrinks with them: 4 units at style size
    // 40 become 3 when the text is laid out at 30.
    if (outlineWidth > 0)
        painter.DrawText(lines, rect.Min(), outlineColor.WithAlpha(outlineColor.a * color.a),
                         outlineWidth * lines.size / style.size);
    painter.DrawText(lines, rect.Min(), color);
}

} // namespace Quorvale::Engine::Ui
