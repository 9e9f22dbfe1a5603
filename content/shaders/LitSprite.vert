// Creatures, items and particles, lit by the cell they are in.
#include "Light.glsl"

uniform vec4 _BlockLight; // sky light, block light

vec4 Shade(vec2 position, vec4 color)
{
    // Full block light and no sky is how portraits are lit: they keep their own colours.
    if (_BlockLight.x == 0.0 && _BlockLight.y >= 1.0)
        return color;
    // A little brighter than the ground, so that they stand out from it.
    vec3 light = WorldLight(position, _BlockLight.x, _BlockLight.y);
    return vec4(color.rgb * min(Fill(light, light * 0.35), 1.15), color.a);
}
