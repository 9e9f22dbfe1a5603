// Turns light levels, which run from 0 to 1, into a colour. It may exceed 1, so that dark stone can glow by a flame.

uniform float _GlobalSkyLight;
uniform vec4 _LightSources[32]; // x, y, intensity, radius: the flames, stronger than half
uniform int _LightSourcesCount;
uniform vec4 _Glows[32]; // the same of the weaker sources, whose light takes nothing of a flame's
uniform int _GlowsCount;
uniform vec4 _SkyColor; // what full sky light looks like at this hour; zero until a sky sets it

const float TorchLevel = 100.0 / 127.0;
const float FlameSpill = 1.75; // how far past its radius a carried flame is still felt
const float UnderworldTop = 152.0;

const vec3 Ambient = vec3(0.10, 0.11, 0.20);
const vec3 UnderworldAmbient = vec3(0.84, 0.48, 0.44);
const vec3 DimFlame = vec3(1.15, 0.76, 0.38);
const vec3 BrightFlame = vec3(1.48, 1.20, 0.78);
const vec3 DimGlow = vec3(0.80, 0.86, 1.00);

// The second light fills what the first leaves dark.
vec3 Fill(vec3 first, vec3 second)
{
    return first + second * max(1.0 - dot(first, vec3(0.4, 0.4, 0.2)), 0.0);
}

// Shade leans to violet.
vec3 SkyLight(float level)
{
    vec3 hour = _SkyColor.a > 0.0 ? _SkyColor.rgb : vec3(max(_GlobalSkyLight, 0.2));
    return hour * level * mix(vec3(0.85, 0.82, 1.0), vec3(1.0), level);
}

// Levels fall off evenly over some twenty-five tiles; the curve gathers that into a pool round the flame.
vec3 FlameLight(float level)
{
    float strength = min(0.36 * level + 0.66 * level * level * level, 1.0);
    return mix(DimFlame, BrightFlame, strength) * strength;
}

float Nearness(vec2 position, vec4 source)
{
    return max(1.0 - distance(position, source.xy) / source.w, 0.0);
}

vec3 Glow(vec4 source, float nearness)
{
    // A power is worked out as an exponential of a logarithm: dearer than the products.
    float near2 = nearness * nearness;
    return DimGlow * source.z * (0.8 * near2 + 1.1 * near2 * near2 * nearness);
}

// A strong source is a flame; a weak one is only what the eye makes out nearby. The weak ones come in a list of their
// own, so that no vertex works out a flame where there is none.
vec3 CarriedLight(vec2 position)
{
    vec3 light = vec3(0.0);
    for (int i = 0; i < min(_GlowsCount, 32); ++i)
        light = max(light, Glow(_Glows[i], Nearness(position, _Glows[i])));
    for (int i = 0; i < min(_LightSourcesCount, 32); ++i) {
        vec4 source = _LightSources[i];
        vec3 glow = Glow(source, Nearness(position, source));
        float spill = max(1.0 - distance(position, source.xy) / (source.w * FlameSpill), 0.0);
        vec3 flame = FlameLight(source.z * min(spill * 1.2, 1.0) * smoothstep(0.0, 0.3, spill));
        light = max(light, mix(glow, flame, smoothstep(0.5, 1.0, source.z)));
    }
    return light;
}

vec3 WorldLight(vec2 position, float sky, float block)
{
    vec3 ambient = mix(UnderworldAmbient, Ambient, smoothstep(UnderworldTop - 40.0, UnderworldTop + 10.0, position.y));
    return Fill(Fill(SkyLight(sky), ambient), Fill(FlameLight(block / TorchLevel), CarriedLight(position)));
}
