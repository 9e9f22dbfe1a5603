#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <string>

namespace Quorvale {

class FloatingCombatText;
class Item;

// Short labels that drift away from a place in the world for two seconds.
class IFloatingTextManager {
public:
    virtual ~IFloatingTextManager() = default;

    // Adds to the item's label while one is still showing.
    virtual void ShowFloatingDropText(const Item& item, Vector2 worldPos, Color color) = 0;
    virtual void ShowDamageText(int value, Vector2 worldPos, Color color) = 0;
    // Keep the label by a Handle, which empties when the label is gone.
    virtual FloatingCombatText* ShowFloatingCombatText(const std::string& text, Vector2 worldPos, Color color) = 0;
};

} // namespace Quorvale
