// The scenery behind caves and the underworld.
#include "Light.glsl"

uniform vec4 _BlockLight; // its own fixed light, and how much of a glow it has

vec4 Shade(vec2 position, vec4 color)
{
    vec3 own = vec3(_BlockLight.x) * mix(vec3(0.86, 0.98, 1.36), vec3(1.0), _BlockLight.y);
    return vec4(color.rgb * Fill(own, CarriedLight(position) * 0.3), color.a);
}
