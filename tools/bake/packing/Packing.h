#pragma once

#include "bake/Context.h"

namespace Quorvale::Bake {

// Copies the content that the game reads as it is, refusing JSON that does not parse.
void CopyLooseFiles(const Context& context);

// Zips each bundled folder, and writes the bundle manifest and the index of each asset box.
void PackBundles(const Context& context);

} // namespace Quorvale::Bake
