// Turns light levels into a colour. Levels run from 0 to 1.

uniform float _GlobalSkyLight;
uniform vec4 _LightSources[32]; // x, y, intensity, radius
uniform int _LightSourcesCount;
uniform vec4 _SkyColor; // what full sky light looks like at this hour; zero until a sky sets it

const vec3 Ambient = vec3(0.020, 0.020, 0.040);
const vec3 DimFlame = vec3(1.00, 0.62, 0.36);
const vec3 BrightFlame = vec3(1.00, 0.93, 0.76);
const vec3 DimGlow = vec3(0.78, 0.84, 1.00);

// Lights add up without ever clipping.
vec3 Screen(vec3 a, vec3 b)
{
    return a + b - a * b;
}

// Shade leans to violet.
vec3 SkyLight(float level)
{
    vec3 hour = _SkyColor.a > 0.0 ? _SkyColor.rgb : vec3(max(_GlobalSkyLight, 0.2));
    return hour * level * mix(vec3(0.80, 0.78, 1.0), vec3(1.0), level);
}

vec3 FlameLight(float level)
{
    float bright = min(level * 1.3, 1.0);
    return mix(DimFlame, BrightFlame, bright * bright) * bright;
}

// A strong source is a flame; a weak one is only what the eye makes out nearby.
vec3 CarriedLight(vec2 position)
{
    vec3 light = vec3(0.0);
    for (int i = 0; i < min(_LightSourcesCount, 32); ++i) {
        vec4 source = _LightSources[i];
        float nearness = max(1.0 - distance(position, source.xy) / source.w, 0.0);
        float flame = smoothstep(0.5, 1.0, source.z);
        vec3 glow = DimGlow * source.z * pow(nearness, 3.0);
        light = Screen(light, mix(glow, FlameLight(source.z * nearness * nearness), flame));
    }
    return light;
}

vec3 WorldLight(vec2 position, float sky, float block)
{
    return Screen(Screen(Ambient, SkyLight(sky)), Screen(FlameLight(block), CarriedLight(position)));
}
