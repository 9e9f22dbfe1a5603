#pragma once

#include "engine/math/Vector2.h"

#include <cstdint>
#include <glm/vec3.hpp>

// The one generator behind every chance in the game, and one beside it for looks. Usable from any thread. Seeded from
// the clock unless Seed is called.
namespace Quorvale::RandomManager {

// Seeds the looks' generator too.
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

// From a generator of their own, for looks that take their chances as they happen to be drawn: how often depends on the
// screen, on the camera and on when meshes are made, which must leave the game's own chances as they are.
int NextLook(int min, int max);
float NextLookFloat(float minimum, float maximum);

} // namespace Quorvale::RandomManager
