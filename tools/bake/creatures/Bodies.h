#pragma once

#include "bake/Context.h"

namespace Quorvale::Bake {

// Checks that every creature has settings, a name and a body that can do what its settings ask, and draws the bodies:
// all of them at rest in sheets/Bodies.png, and each family in its poses in sheets/bodies/.
void CheckBodies(const Context& context);

} // namespace Quorvale::Bake
