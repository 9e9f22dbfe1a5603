#pragma once

#include "catalogue/ids/TileEnums.h"
#include "engine/base/Connection.h"
#include "engine/base/Handle.h"
#include "engine/ui/Element.h"
#include "ui/Toolkit.h"

namespace Quorvale {

// A pointer on the world or on the HUD hides with them behind the inventory.
enum class TargetState { None, UI, World, HUD };

// Something that shows the player where to act. It follows its element wherever layout, a banner or a resize takes
// that, and keeps out of the way of the game's windows.
class TutorialPointer : public Ui::Element {
public:
    void Init();
    void Dispose() { _windowEvents.Clear(); }

    void SetUITarget(Engine::Handle<Ui::RectTransform> target, Pivot pivot, TargetState targetState);
    void SetWorldTarget(Vector2 worldPos);
    void Enable();
    virtual void Disable();

    TargetState GetTargetState() const { return _targetState; }
    Ui::RectTransform* CurrentUITarget() const { return _currentUITarget.Get(); }
    Vector2 WorldTargetPos() const { return _worldTargetPos; }

protected:
    void LateUpdate() override;

private:
    void Refresh();
    // Answers whether the pointer lies wholly on the screen there.
    bool SitBeside(const Rect& element, Pivot pivot);

    Vector2 _worldTargetPos{0, 0};
    TargetState _targetState = TargetState::None;
    Engine::Handle<Ui::RectTransform> _currentUITarget;
    Pivot _currentPivot = Pivot::Center;
    bool _wanted = false;
    bool _inventoryOpen = false;
    bool _otherWindowOpen = false;
    Engine::Connections _windowEvents;
};

} // namespace Quorvale
