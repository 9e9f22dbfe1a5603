#pragma once

#include "catalogue/ids/EntityId.h"

#include <memory>

namespace Quorvale {

class LivingCreature;

// A new object of the class that serves the kind; a plain LivingCreature for an id that names no creature.
std::unique_ptr<LivingCreature> MakeCreature(EntityId entityId);

} // namespace Quorvale
