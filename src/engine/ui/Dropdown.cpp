/*
 * Shows the chosen option in a label and opens a list of rows to choose from. SetOptions destroys
 * the old rows, and the next click that finds none builds them from the new options. Each row's
 * button closes the list and passes its index to SetValue.
 */
#include "engine/ui/Dropdown.h"

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace Quorvale::Engine::Ui {

Dropdown::Dropdown(Text& label, GameObject& list, GameObject& rows, std::string rowPiece)
    : _label(label), _list(list), _rows(rows), _rowPiece(std::move(rowPiece))
{
    pressDepth = 0;
}

void Dropdown::SetOptions(std::vector<std::string> options)
{
    _options = std::move(options);
    // Choosing the first option here does not raise ValueChanged.
    _value = 0;
    _label.SetText(_options.empty() ? "" : _options.front());
    // Ends only because each child leaves the list at once.
    while (!_rows.Children().empty())
        _rows.Children().back()->DestroyImmediate();
}

void Dropdown::SetValue(int index)
{
    if (index == _value || index < 0 || index >= std::ssize(_options))
        return;
    _value = index;
    _label.SetText(_options[static_cast<std::size_t>(index)]);
    ValueChanged.Raise(index);
}

void Dropdown::OnPointerClick(const PointerEvent&)
{
    if (!Interactable())
        return;
    if (_rows.Children().empty())
        MakeRows();
    _list.SetActive(!_list.ActiveSelf());
}

void Dropdown::OnDisable()
{
    Selectable::OnDisable();
    _list.SetActive(false);
}

void Dropdown::MakeRows()
{
    for (int index = 0; const std::string& option : _options) {
        GameObject& row = BuildLayout(_rowPiece, &_rows);
        row.SetName(option);
        row.GetComponentInChildren<Text>()->SetText(option);
        // The index is captured by value, as the loop goes on counting. The list closes first, so
        // handlers of ValueChanged find it shut.
        row.RequireComponent<Button>().Clicked.Subscribe(*this, [this, index] {
            _list.SetActive(false);
            SetValue(index);
        });
        row.SetActive(true);
        ++index;
    }
}

} // namespace Quorvale::Engine::Ui
