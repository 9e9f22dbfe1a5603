// Tiles and walls. The vertex colour is shadow in red, block light in green and sky light in blue.
#include "Light.glsl"

uniform vec4 _Ores[64]; // x, y, how much it sparkles now, radius
uniform int _OresCount;
uniform float _LightScale; // by which the mesh has dimmed its light, as it does for walls
uniform vec4 _Tint;

const vec3 BlockShadow = vec3(0.56, 0.55, 0.66);

float Sparkle(vec2 position)
{
    float sparkle = 0.0;
    for (int i = 0; i < min(_OresCount, 64); ++i) {
        vec4 ore = _Ores[i];
        float nearness = max(1.0 - distance(position, ore.xy) / ore.w, 0.0);
        sparkle = max(sparkle, ore.z * nearness * nearness * nearness * nearness);
    }
    return sparkle;
}

vec4 Shade(vec2 position, vec4 color)
{
    // The dimming is undone, as the curves would deepen it; the tint stands in for it.
    vec2 levels = min(color.bg / _LightScale, 1.0);
    vec3 light = Fill(WorldLight(position, levels.x, levels.y), vec3(0.85, 0.85, 0.75) * Sparkle(position));
    return vec4(light * mix(vec3(1.0), BlockShadow, color.r), color.a) * _Tint;
}
