#pragma once

#include "bake/Context.h"

namespace Quorvale::Bake {

// Copies the installed fonts, unchanged, with their licences.
void CopyFonts(const Context& context);

} // namespace Quorvale::Bake
