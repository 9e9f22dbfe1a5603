#pragma once

#include "catalogue/ids/ItemEnums.h"
#include "catalogue/ids/ItemId.h"
#include "progression/tutorial/TutorialStepBase.h"

#include <typeindex>

namespace Quorvale {

// Tap the tutorial's own note.
class TapOnDescriptionStep final : public TutorialStepBase {
public:
    TapOnDescriptionStep(TutorialController& controller, UIText text);
    void Start() override;
    void DescriptionClicked() override { RaiseComplete(); }
    void RaiseComplete() override;

private:
    void SetupArrow() override;
};

// Waits for the next report that a window of exactly this class has opened, or closed.
class OpenWindowStep final : public TutorialStepBase {
public:
    OpenWindowStep(TutorialController& controller, TutorialUITarget target, UIText text, std::type_index window,
                   bool isOpen);
    void Start() override;

private:
    std::type_index _conditionWindow;
    bool _isOpen;
};

class SelectCraftTabStep final : public TutorialStepBase {
public:
    SelectCraftTabStep(TutorialController& controller, TutorialUITarget target, UIText text, ItemCategory category);
    void Start() override;

private:
    ItemCategory _crafTab;
};

// A step that has the player choose an item in the inventory's grid first.
class GridStep : public TutorialStepBase {
protected:
    GridStep(TutorialController& controller, TutorialUITarget target, UIText text, ItemId itemId);

    // Points at the item's cell with the hint, from the next frame on, and goes on when that is chosen.
    void AskToChoose(UIText hint, std::function<void()> then);
    void StopAsking() { _asking = false; }

    const ItemId _itemId;

private:
    bool _asking = false;
};

// Choose a recipe, make that many, and close its ingredients.
class CraftStep final : public GridStep {
public:
    CraftStep(TutorialController& controller, UIText text, ItemId itemId, int count);
    void Start() override;

private:
    void OnCrafted(int count);

    int _remaining;
};

class EquipArmorStep final : public GridStep {
public:
    EquipArmorStep(TutorialController& controller, UIText text, ItemId itemId);
    void Start() override;
};

// Open the backpack, swap the item onto the hotbar, and close it again.
class MoveItemToHotbarStep final : public GridStep {
public:
    MoveItemToHotbarStep(TutorialController& controller, ItemId itemId);
    void Start() override;

private:
    bool CheckComplete() const;
    void OnBackpackOpened();
    void AskToSwap();
    void AskForSlot();
    void OnItemSwaped();

    bool _askedForSlot = false;
    bool _swapped = false;
};

// Select the item on the hotbar, after a lesson on getting it there if it is not.
class TakeInHandStep final : public TutorialStepBase {
public:
    TakeInHandStep(TutorialController& controller, UIText text, ItemId itemId);
    void Start() override;

private:
    void AskToSelect();

    ItemId _itemId;
};

} // namespace Quorvale
