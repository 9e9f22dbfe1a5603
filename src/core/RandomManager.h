#pragma once

#include "engine/math/Vector2.h"

#include <cstdint>
#include <glm/vec3.hpp>

// The one generator behind every chance in the game. Usable from any thread. Seeded from the clock unless Seed is
// called.
namespace Quorvale::RandomManager {

void Seed(std::uint32_t seed);

// The upper bound is left out; an empty range gives its lower bound.
int Next(int max);
int Next(int min, int max);
int NextInt();
float NextFloat();
float NextFloat(float minimum, float maximum);

// No part of these is ever negative.
Vector2 NextVector2();
glm::vec3 NextVector3(bool noY);
glm::vec3 NextVector3Normalized(bool noY);

} // namespace Quorvale::RandomManager
