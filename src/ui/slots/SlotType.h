/*
 * Kinds of slot, by which SelectedItemViewer picks a background colour.
 */
#pragma once

namespace Quorvale {

enum class SlotType { Default, Hotbar, Backpack, Craft, Chest, Shop, Equipment, HotbarInBackpack };

} // namespace Quorvale
