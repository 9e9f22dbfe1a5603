#pragma once

#include "engine/graphics/Material.h"
#include "engine/graphics/SortingLayer.h"
#include "engine/graphics/Sprite.h"

#include <string>
#include <vector>

namespace Quorvale::Engine {

class Json;

// Each particle draws its own value between the two.
struct ValueRange {
    float min = 0;
    float max = 0;
};

// One stream of particles. The fields are the keys of its JSON form; docs/rendering.md describes them.
// Lengths are world units, times seconds, angles degrees anticlockwise from the right.
struct ParticleEmitter {
    std::vector<SpritePtr> sprites; // with none, a particle is a chip of the material's texture
    MaterialPtr material;           // with none, the system's own

    float rate = 0;        // per second
    float ratePerUnit = 0; // per second and unit of the area's width
    float ratePerDistance = 0;
    int burst = 0;
    Vector2 offset{};
    Vector2 area{};

    ValueRange life{1, 1};
    ValueRange speed;
    ValueRange angle{0, 360};
    ValueRange size{0.25f, 0.25f};
    ValueRange rotation;
    ValueRange spin;
    float gravity = 0;
    float drag = 0;
    float sway = 0;
    float stretch = 0; // when set, a particle is this many times as long as wide and points where it flies

    std::vector<float> sizes;  // factors spread evenly over a particle's life
    std::vector<Color> colors; // likewise

    bool local = false;    // particles move with the object
    bool wrap = false;     // those that leave the area sideways come in at its other side
    bool collides = false; // they end on the ground
    int splash = -1;       // the emitter whose burst is let off where one lands
    bool isSplash = false;
};

// What a particle system plays.
struct ParticleEffect {
    std::vector<ParticleEmitter> emitters;
    MaterialPtr material;
    SortingLayer layer = SortingLayer::Particles;
    bool loop = true;
    float duration = 0; // of the emission, when it does not loop
    float prewarm = 0;  // it starts as if it had been playing this long
    bool playOnActivation = false;

    static ParticleEffect FromJson(const Json& json);
};

} // namespace Quorvale::Engine
