// The background under the open sky, tinted by the hour.
uniform vec4 _NearScenery;
uniform vec4 _FarScenery;
uniform float _Haze; // 0 is near, 1 is far

vec4 Shade(vec2 position, vec4 color)
{
    return vec4(color.rgb * mix(_NearScenery.rgb, _FarScenery.rgb, _Haze), color.a);
}
