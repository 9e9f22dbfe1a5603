#include "engine/ui/InputField.h"

#include "engine/base/Time.h"
#include "engine/base/Utf8.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/text/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toolkit.h"

#include <algorithm>
#include <cmath>

namespace Quorvale::Engine::Ui {
namespace {

constexpr float CaretWidth = 3;
constexpr float BlinkPeriod = 1.1f;
constexpr float SelectionAlpha = 0.3f;

bool IsControl(char32_t character)
{
    return character < U' ' || character == U'\x7f';
}

// Joiners and variation selectors shape emoji, which the text drawing does not: alone they show as nothing.
bool IsShaping(char32_t character)
{
    return character == U'\u200D' || (character >= U'\uFE00' && character <= U'\uFE0F') ||
           (character >= U'\U000E0100' && character <= U'\U000E01EF');
}

// A character that the typefaces lack would show as a box.
bool IsLacking(char32_t character)
{
    return !IsControl(character) && !IsShaping(character) && !Font::Default().Has(character);
}

// A joiner or a selector left out is no refusal: keyboards add them to characters that are drawn plainly.
bool IsUndrawable(char32_t character)
{
    return IsShaping(character) || IsLacking(character);
}

} // namespace

InputField::InputField(Text& label, RectTransform& caret) : _label(label), _caret(caret)
{
    _caret.anchorMin = _caret.anchorMax = _caret.pivot = {0, 0.5f};
}

std::string InputField::GetText() const
{
    return Utf8::Encode(_text);
}

void InputField::SetText(std::string_view text)
{
    Replace(0, _text.size(), Utf8::Decode(text));
    _allSelected = true;
}

bool InputField::HasFocus() const
{
    return Toolkit::Instance().Events().Focus() == this;
}

void InputField::Focus()
{
    _allSelected = true;
    Toolkit::Instance().Events().SetFocus(this);
}

void InputField::Type(std::string_view text)
{
    std::u32string typed = Utf8::Decode(text);
    const bool refused = std::ranges::any_of(typed, IsLacking);
    // The phone's keyboard still holds what was left out, and is told to let it go, so that its next backspace takes
    // what this field shows.
    const bool leftOut = std::erase_if(typed, IsUndrawable) > 0;
    if (leftOut && HasFocus())
        Platform::ShowKeyboard(true);
    // Nothing but what was left out does not replace a selection either.
    if (!typed.empty() || !leftOut) {
        const std::size_t kept = _allSelected ? 0 : _text.size();
        typed.resize(std::min(typed.size(), characterLimit - std::min(kept, characterLimit)));
        if (_allSelected)
            Replace(0, _text.size(), typed);
        else
            Replace(_cursor, 0, typed);
    }
    if (refused)
        Refused.Raise();
}

void InputField::Press(Key key)
{
    const auto moveTo = [this](std::size_t cursor) {
        _cursor = std::min(cursor, _text.size());
        _allSelected = false;
        _editTime = Time::Now();
    };

    if (key == Key::Enter)
        Submitted.Raise();
    else if ((key == Key::Backspace || key == Key::Delete) && _allSelected)
        Replace(0, _text.size(), {});
    else if (key == Key::Backspace && _cursor > 0)
        Replace(_cursor - 1, 1, {});
    else if (key == Key::Delete && _cursor < _text.size())
        Replace(_cursor, 1, {});
    else if (key == Key::Home || key == Key::Left)
        moveTo(key == Key::Home || _allSelected || _cursor == 0 ? 0 : _cursor - 1);
    else if (key == Key::End || key == Key::Right)
        moveTo(key == Key::End || _allSelected ? _text.size() : _cursor + 1);
}

void InputField::OnPointerDown(const PointerEvent& event)
{
    if (!HasFocus())
        return Focus();
    const RectTransform& box = _label.GetRect();
    const float x = box.ScreenToLocal(event.position).x - box.LocalRect().x;
    _cursor = static_cast<std::size_t>(std::ranges::count_if(
        _label.Lines().glyphs, [x](const TextLayout::Glyph& glyph) { return glyph.pen.x + glyph.advance / 2 < x; }));
    _allSelected = false;
    _editTime = Time::Now();
}

void InputField::OnDisable()
{
    if (HasFocus())
        Toolkit::Instance().Events().SetFocus(nullptr);
}

void InputField::LateUpdate()
{
    _caret.feedback.tint.a = 0;
    if (!HasFocus())
        return;

    // A text too long even in small letters shows the part around the caret.
    const bool overflows = _label.Lines().extent.x > _label.GetRect().Size().x;
    _label.style.alignment.x = overflows ? static_cast<float>(_cursor) / static_cast<float>(_text.size()) : 0;

    const TextLayout& line = _label.Lines();
    const auto edgeBefore = [&](std::size_t index) {
        if (index < line.glyphs.size())
            return line.glyphs[index].pen.x;
        return line.glyphs.empty() ? 0 : line.glyphs.back().pen.x + line.glyphs.back().advance;
    };
    const bool selects = _allSelected && !_text.empty();
    _caret.anchoredPosition.x = edgeBefore(selects ? 0 : _cursor);
    _caret.sizeDelta = {selects ? line.extent.x : CaretWidth, line.size * 1.25f};
    const bool blinkedOn = std::fmod(Time::Now() - _editTime, BlinkPeriod) < BlinkPeriod / 2;
    _caret.feedback.tint.a = selects ? SelectionAlpha : blinkedOn ? 1 : 0;
}

void InputField::Replace(std::size_t from, std::size_t count, std::u32string_view text)
{
    std::u32string plain(text);
    std::erase_if(plain, IsControl);
    _text.replace(from, count, plain);
    _cursor = from + plain.size();
    _allSelected = false;
    _editTime = Time::Now();
    if (const std::string changed = GetText(); changed != _label.GetText()) {
        _label.SetText(changed);
        ValueChanged.Raise(changed);
    }
}

} // namespace Quorvale::Engine::Ui
