#pragma once

#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <vector>

namespace Quorvale::Engine::Ui {

class Text;

// Shows one of several options; a click opens the list of all of them.
class Dropdown final : public Selectable {
public:
    // `list` is active while open; `rows` gets one button of the layout piece `rowPiece` for each option.
    Dropdown(Text& label, GameObject& list, GameObject& rows, std::string rowPiece);

    Event<int> ValueChanged;

    const std::vector<std::string>& Options() const { return _options; }
    void SetOptions(std::vector<std::string> options);
    int Value() const { return _value; }
    void SetValue(int index);

    void OnPointerClick(const PointerEvent& event) override;

private:
    void OnDisable() override;
    void MakeRows();

    Text& _label;
    GameObject& _list;
    GameObject& _rows;
    std::string _rowPiece;
    std::vector<std::string> _options;
    int _value = 0;
};

} // namespace Quorvale::Engine::Ui
