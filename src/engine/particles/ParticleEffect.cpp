/*
 * Builds a particle effect from its JSON form. FromJson reads each emitter through ReadEmitter and
 * flattens nested splash emitters into the same list, linked by index.
 */
#include "engine/particles/ParticleEffect.h"

#include "engine/base/Json.h"

namespace Quorvale::Engine {
namespace {

// Callers pass the emitter's current range, so the defaults in the struct serve as fallbacks.
ValueRange ReadRange(const Json& json, ValueRange fallback)
{
    const Vector2 range = json.AsVector2({fallback.min, fallback.max});
    return {range.x, range.y};
}

MaterialPtr ReadMaterial(const Json& json)
{
    // Null is a valid choice and no failure: an emitter then uses the system's material.
    if (json.IsNull())
        return nullptr;
    MaterialPtr material = Material::Load(json.AsString());
    if (!material)
        json.Fail("no such material");
    return material;
}

ParticleEmitter ReadEmitter(const Json& json)
{
    ParticleEmitter emitter;
    for (const Json& name : json["sprites"].Elements()) {
        // The sprite is added before it is tested, and a failed lookup is reported on the element
        // that named it.
        if (!emitter.sprites.emplace_back(Sprite::Find(name.AsString())))
            name.Fail("no such sprite");
    }
    emitter.material = ReadMaterial(json["material"]);

    emitter.rate = json["rate"].AsFloat();
    emitter.ratePerUnit = json["ratePerUnit"].AsFloat();
    emitter.ratePerDistance = json["ratePerDistance"].AsFloat();
    emitter.burst = json["burst"].AsInt();
    emitter.offset = json["offset"].AsVector2();
    emitter.area = json["area"].AsVector2();

    emitter.life = ReadRange(json["life"], emitter.life);
    emitter.speed = ReadRange(json["speed"], emitter.speed);
    emitter.angle = ReadRange(json["angle"], emitter.angle);
    emitter.size = ReadRange(json["size"], emitter.size);
    emitter.rotation = ReadRange(json["rotation"], emitter.rotation);
    emitter.spin = ReadRange(json["spin"], emitter.spin);
    emitter.gravity = json["gravity"].AsFloat();
    emitter.drag = json["drag"].AsFloat();
    emitter.sway = json["sway"].AsFloat();
    emitter.stretch = json["stretch"].AsFloat();

    for (const Json& size : json["sizes"].Elements())
        emitter.sizes.push_back(size.AsFloat());
    for (const Json& color : json["colors"].Elements())
        emitter.colors.push_back(color.AsColor());

    emitter.local = json["local"].AsBool();
    emitter.wrap = json["wrap"].AsBool();
    emitter.collides = json["collides"].AsBool();
    return emitter;
}

} // namespace

ParticleEffect ParticleEffect::FromJson(const Json& json)
{
    ParticleEffect effect;
    for (const Json& emitter : json["emitters"].Elements()) {
        effect.emitters.push_back(ReadEmitter(emitter));
        if (emitter.Has("splash")) {
            // The size is the index the splash is about to get: for a first emitter at 0 it is 1.
            // It must be set before the push, after which back() is the splash itself. An index
            // also survives the vector's growth, as a pointer would not. A splash nested inside a
            // splash is not read.
            effect.emitters.back().splash = static_cast<int>(effect.emitters.size());
            effect.emitters.push_back(ReadEmitter(emitter["splash"]));
            effect.emitters.back().isSplash = true;
        }
    }
    effect.material = ReadMaterial(json["material"]);
    effect.layer = json["layer"].AsEnum(effect.layer);
    // Loop starts out true in the struct, so that value is handed over as the fallback.
    effect.loop = json["loop"].AsBool(effect.loop);
    effect.duration = json["duration"].AsFloat();
    effect.prewarm = json["prewarm"].AsFloat();
    effect.playOnActivation = json["playOnActivation"].AsBool();
    return effect;
}

} // namespace Quorvale::Engine
