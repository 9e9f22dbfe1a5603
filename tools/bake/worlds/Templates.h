#pragma once

#include "bake/Context.h"

namespace Quorvale::Bake {

// Makes every world of WorldPlans() into a template folder, lists their files, and draws an overview of each.
void BakeWorlds(const Context& context);

} // namespace Quorvale::Bake
