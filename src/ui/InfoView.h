#pragma once

namespace Quorvale {

// Where an alert appears.
enum class InfoView { FromBackpack, AboveHotbar };

} // namespace Quorvale
