#pragma once

#include "catalogue/ids/ItemId.h"
#include "ui/localization/UIText.h"

namespace Quorvale::TutorialWords {

// The text for the hand in use. A text that speaks of touching has a twin for the mouse and keys, its own key with
// "Desktop" after it, which a player whose last press was with the mouse reads instead.
UIText ForHand(UIText text);

// A hint that names the item it asks for: its own key with the item's name after it ("TapHereWorkbench"), where the
// sheets have one, and otherwise the hint itself.
UIText Naming(UIText hint, ItemId item);

} // namespace Quorvale::TutorialWords
