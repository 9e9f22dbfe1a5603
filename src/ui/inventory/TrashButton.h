#pragma once

#include "catalogue/ItemPtr.h"
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "ui/Toolkit.h"

namespace Quorvale {

class SelectedItemViewer;

// The bin, which shows the stack that was thrown away last.
class TrashButton final : public Engine::Behaviour {
public:
    explicit TrashButton(Engine::GameObject& object);

    Engine::Event<> Clicked;

    const ItemPtr& GetItem() const;
    // It takes a selected stack, or with none gives back what it holds; otherwise it is disabled.
    void Refresh(bool stackIsSelected);
    void Init(ItemPtr item);
    void Clear() { Init(nullptr); }

private:
    Ui::Button& _trashButton;
    SelectedItemViewer& _itemViewer;
    Engine::GameObject& _undoMark;
    Engine::Connection _onClicked;
};

} // namespace Quorvale
