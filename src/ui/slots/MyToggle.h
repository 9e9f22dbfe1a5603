#pragma once

#include "engine/ui/Toggle.h"
#include "ui/Toolkit.h"

namespace Quorvale {

// The toggle of an item slot: it reports taps apart from changes made by code, and can be dragged.
class MyToggle final : public Ui::Toggle {
public:
    explicit MyToggle(Ui::Image* selectableImage = nullptr) : _selectableImage(selectableImage) {}

    Engine::Event<> TappedOn;      // before the toggle goes on
    Engine::Event<> ToggleClicked; // after the toggle has flipped
    Engine::Event<const Ui::PointerEvent&> DragStarted;
    Engine::Event<const Ui::PointerEvent&> Draged;
    Engine::Event<const Ui::PointerEvent&> DragFinished; // when the finger lifts, before any click

    void Highlight(bool highlight);

    bool TakesDrags() const override { return true; }
    void OnPointerClick(const Ui::PointerEvent& event) override;
    void OnPointerUp(const Ui::PointerEvent& event) override;
    void OnPointerExit(const Ui::PointerEvent& event) override;
    void OnBeginDrag(const Ui::PointerEvent& event) override;
    void OnDrag(const Ui::PointerEvent& event) override { Draged.Raise(event); }

private:
    void OnDisable() override;

    Ui::Image* _selectableImage;
    bool _isDraged = false;
};

} // namespace Quorvale
