#pragma once

namespace Quorvale {

class SelectedItemViewer;

// The messages of the inventory's tabs.
namespace ItemAlerts {

// The name and description of a cell's item, when the cell was switched on and has one.
void Describe(const SelectedItemViewer& viewer, bool selected);
void NoFreeSpace();

} // namespace ItemAlerts

} // namespace Quorvale
