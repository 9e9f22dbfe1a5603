#pragma once

#include "catalogue/ids/TileEnums.h"
#include "engine/base/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "ui/Toolkit.h"

namespace Quorvale {

// The controls that the tutorial points at.
QUORVALE_ENUM(TutorialUITarget, int, None, DescriptionButton, LeftJoystick, RightJoystick, InventoryButton,
              InventoryTab, CraftTab, EquipmentTab, CraftButton, CloseInventoryButton, EquipButton,
              CloseIngridientsButton, EquipmentCategoryTab, SwapToggle);

struct UITargetData {
    Engine::Handle<Ui::RectTransform> rect;
    Pivot pivot = Pivot::Center; // the side at which a pointer sits
    TutorialUITarget tutorialUiTarget = TutorialUITarget::None;
};

// Marks a control for the tutorial; made by the layout key "tutorialTarget".
class UITutorialTarget final : public Engine::Behaviour {
public:
    explicit UITutorialTarget(UITargetData data) : _uiTargetData(std::move(data)) {}

    const UITargetData& UiTargetData() const { return _uiTargetData; }

private:
    UITargetData _uiTargetData;
};

} // namespace Quorvale
