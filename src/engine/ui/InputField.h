#pragma once

#include "engine/base/Event.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandler.h"

#include <string>

namespace Quorvale::Engine::Ui {

class Text;

// One line of typed text. On gaining the focus all of it is selected, so that typing replaces it.
class InputField final : public PointerHandler {
public:
    // `caret` is a child of the label; the field stretches it over the text while that is selected.
    InputField(Text& label, RectTransform& caret);

    Event<const std::string&> ValueChanged;
    Event<> Submitted;
    Event<> Refused;                  // typing held a character that the fonts lack, which the field left out
    std::size_t characterLimit = 200; // for typing only

    std::string GetText() const;
    void SetText(std::string_view text);

    bool HasFocus() const;
    void Focus();
    void Type(std::string_view text);
    void Press(Key key);

    void OnPointerDown(const PointerEvent& event) override;

private:
    void OnDisable() override;
    void LateUpdate() override;

    void Replace(std::size_t from, std::size_t count, std::u32string_view text);

    Text& _label;
    RectTransform& _caret;
    std::u32string _text;
    std::size_t _cursor = 0;
    bool _allSelected = false;
    float _editTime = 0;
};

} // namespace Quorvale::Engine::Ui
