/*
 * Declares the manager that gives pick-ups one live label for each item, which later pick-ups add
 * to, and other texts a label of their own.
 */
#pragma once

#include "catalogue/ids/ItemId.h"
#include "engine/base/Handle.h"
#include "ui/IFloatingTextManager.h"

#include <map>
#include <vector>

namespace Quorvale {

class IMainInstance;

class FloatingTextManager final : public IFloatingTextManager {
public:
    explicit FloatingTextManager(IMainInstance& main) : _main(main) {}

    void ShowFloatingDropText(const Item& item, Vector2 worldPos, Color color) override;
    void ShowDamageText(int value, Vector2 worldPos, Color color) override;
    FloatingCombatText* ShowFloatingCombatText(const std::string& text, Vector2 worldPos, Color color) override;

private:
    // Needs a label that has already been shown, since it reads its rest.
    void StackUp(FloatingCombatText& label);
    // Drops emptied handles, then counts; the result is the order that a new label is shown with.
    int LivePickUps();

    IMainInstance& _main;
    std::map<ItemId, Engine::Handle<FloatingCombatText>> _dropTexts; // the live pick-up labels
    std::vector<Engine::Handle<FloatingCombatText>> _shown;          // and some that have gone back to their pool since
};

} // namespace Quorvale
