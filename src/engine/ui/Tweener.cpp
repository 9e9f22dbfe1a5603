/*
 * Advances one clip at a time and writes its sampled tracks over the element's whole animation
 * pose, so a track without values returns to rest.
 */
#include "engine/ui/Tweener.h"

#include "engine/base/Time.h"

#include <cmath>

namespace Quorvale::Engine::Ui {
namespace {

float Sample(const std::vector<float>& track, float progress, float atRest)
{
    if (track.empty())
        return atRest;
    // With values 0, 10, 20 and progress 0.625 the place is 1.25: a quarter of the way from 10 to
    // 20, eased to about 11.6.
    const float place = progress * static_cast<float>(track.size() - 1);
    const auto index = static_cast<std::size_t>(place);
    if (index + 1 >= track.size())
        return track.back();
    return Math::Lerp(track[index], track[index + 1], glm::smoothstep(0.0f, 1.0f, place - std::floor(place)));
}

} // namespace

void Tweener::SetTrigger(std::string_view name)
{
    const auto clip = clips.find(name);
    if (clip == clips.end())
        return;
    _current = name;
    // Points into the map, so a clip must not be erased while it plays.
    _playing = &clip->second;
    _time = 0;
    Apply();
}

void Tweener::OnEnable()
{
    SetTrigger(openingClip);
}

void Tweener::Update()
{
    if (!_playing)
        return;
    _time += Time::Delta();
    Apply();
}

void Tweener::Apply()
{
    const TweenClip& clip = *_playing;
    float progress = 1;
    // A loop jumps from its last value to its first, and looks unbroken only if they are equal.
    if (clip.loops && clip.duration > 0)
        _time = std::fmod(_time, clip.duration);
    // A duration of zero goes straight to the last values, even for a loop.
    if (_time < clip.duration)
        progress = _time / clip.duration;
    else
        _playing = nullptr;

    GetRect().animation = {
        .offset = {Sample(clip.x, progress, 0), Sample(clip.y, progress, 0)},
        .scale = Vector2(Sample(clip.scale, progress, 1)),
        .rotation = Sample(clip.rotation, progress, 0),
        .tint = {1, 1, 1, Sample(clip.alpha, progress, 1)},
    };
}

} // namespace Quorvale::Engine::Ui
