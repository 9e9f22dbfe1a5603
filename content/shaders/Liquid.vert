// Water shimmers and darkens with the depth of the sea; lava throbs with a light of its own.
#include "Light.glsl"

uniform float _Ripple; // an angle that turns with time
uniform float _LavaBelow; // what the atlas has under this height is lava
uniform vec4 _WaterOpacity; // in caves and under the sky; above 1 it makes the translucent picture more solid

const float SeaBed = 870.0;
const float SeaLevel = 945.0;
const vec3 DeepSea = vec3(0.36, 0.46, 0.72);

vec4 Shade(vec2 position, vec4 color)
{
    if (aUv.y < _LavaBelow) {
        float throb = sin(position.x * 0.7 + 2.0 * _Ripple) * sin(position.y * 0.9 + position.x * 0.3 - 3.0 * _Ripple);
        return vec4(1.08, 1.0 + 0.2 * throb, 1.0, 0.9 * color.a);
    }
    float slant = position.x - 0.35 * position.y;
    float rays = sin(slant * 0.9 + _Ripple) * sin(slant * 0.37 - 2.0 * _Ripple);
    vec3 depth = mix(vec3(1.0), DeepSea, (1.0 - smoothstep(SeaBed, SeaLevel, position.y)) * color.b);
    // It stays blue by a flame.
    vec3 light = WorldLight(position, color.b, color.g);
    light.b = max(light.b, light.r);
    return vec4(light * depth * (1.0 + vec3(0.3, 0.11, 0.06) * rays), mix(_WaterOpacity.x, _WaterOpacity.y, color.b));
}
