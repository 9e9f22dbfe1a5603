/*
 * Plays the clips of a rig in layers and poses its bones. Each Step lets every layer choose a
 * state from the parameters, moves its playhead on, clears the triggers that were taken, blends
 * the layers into one pose and last raises the clip events passed. Playhead time counts in clip
 * lengths, not seconds, so 2.25 is a quarter into the third loop. The setters only store values,
 * which take effect at the next Step, whereas Rewind resets parameters and playback and poses the
 * bones at once.
 */
#include "engine/animation/Animator.h"

#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace Quorvale::Engine {

namespace {

using Channel = RigData::Channel;

// Even an absurd speed raises a bounded number of events.
constexpr float MostLoopsInAStep = 16;

// The channels of a bone lie side by side, and WritePose counts on this when it fills five in a
// row from X.
std::size_t Slot(std::size_t bone, Channel channel)
{
    return bone * RigData::ChannelCount + static_cast<std::size_t>(channel);
}

// A pose is made whole and handed to the bones within one WritePose, so every animator makes it in the same room:
// one that stays in the cache, rather than room of each animator's own that a crowd brings in anew every frame.
struct PoseRoom {
    std::vector<float> pose;
    std::vector<float> fading;

    // Only grows and keeps old values, so the room can be larger than the pose at hand. WritePose
    // takes spans of the size it needs and fills them itself.
    void Fit(std::size_t size)
    {
        if (pose.size() < size) {
            pose.resize(size);
            fading.resize(size);
        }
    }
};

thread_local PoseRoom poseRoom;

// Places spans one after another from `block` and tells the bytes they take; with no block, it only counts them.
class BlockLayout {
public:
    explicit BlockLayout(std::byte* block) : _block(block) {}

    template <class T>
    void Place(std::span<T>& span, std::size_t count)
    {
        // The block is released as plain bytes, with no destructor run, and its start has only the
        // default alignment of new.
        static_assert(std::is_trivially_destructible_v<T> && alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        // Rounds up to the type's alignment: 10 bytes used and an alignment of 4 give 12.
        _size = (_size + alignof(T) - 1) / alignof(T) * alignof(T);
        if (_block) {
            T* first = reinterpret_cast<T*>(_block + _size);
            std::uninitialized_value_construct_n(first, count);
            span = std::span(std::launder(first), count);
        }
        _size += count * sizeof(T);
    }

    std::size_t Size() const { return _size; }

private:
    std::byte* _block;
    std::size_t _size = 0;
};

} // namespace

Animator::Animator(Rig rig) : _rig(std::move(rig))
{
    const RigData& data = _rig.Data();
    std::size_t tracks = 0;
    for (const RigData::Clip& clip : data.clips)
        tracks += clip.tracks.size();

    // Run twice, first without a block to learn the size, then to place the spans. Both passes
    // share this one list, so the sizes agree.
    const auto layOut = [&](std::byte* block) {
        BlockLayout layout(block);
        layout.Place(_layers, data.layers.size());
        layout.Place(_parameters, data.parameters.size());
        layout.Place(_firstSegmentOfClip, data.clips.size());
        layout.Place(_segments, tracks);
        return layout.Size();
    };
    _state = std::make_unique<std::byte[]>(layOut(nullptr));
    layOut(_state.get());

    // Running totals: clips of 3, 2 and 4 tracks get the first segments 0, 3 and 5.
    std::uint32_t first = 0;
    for (std::size_t i = 0; i < data.clips.size(); ++i) {
        _firstSegmentOfClip[i] = first;
        first += static_cast<std::uint32_t>(data.clips[i].tracks.size());
    }
    Rewind();
}

void Animator::Rewind()
{
    const RigData& data = _rig.Data();
    std::ranges::fill(_layers, LayerPlayback{});
    std::ranges::fill(_parameters, 0.0f);
    // A speed left at 0 would hold its clip still, so speeds start at 1.
    for (const RigData::Layer& layer : data.layers) {
        for (const RigData::State& state : layer) {
            if (state.speed >= 0)
                _parameters[state.speed] = 1;
        }
    }
    ++_rewinds;
    WritePose();
}

void Animator::SetBool(std::string_view name, bool value)
{
    SetFloat(name, value ? 1 : 0);
}

void Animator::SetTrigger(std::string_view name)
{
    SetFloat(name, 1);
}

void Animator::SetFloat(std::string_view name, float value)
{
    if (const int index = _rig.Data().FindParameter(name); index >= 0)
        _parameters[index] = value;
}

Animator::StateInfo Animator::CurrentState(int layer) const
{
    if (layer < 0 || layer >= std::ssize(_layers) || _layers[layer].current.state < 0)
        return {};
    const Playhead& playhead = _layers[layer].current;
    const RigData::State& state = _rig.Data().layers[layer][playhead.state];
    if (state.clip < 0)
        return {};
    const RigData::Clip& clip = _rig.Data().clips[state.clip];
    const float speed = Speed(state);
    // The length is in seconds at the current speed: a clip of 1.2 seconds at speed 2 gives 0.6.
    // At speed 0 the plain length is given, which avoids a division by zero.
    return {clip.name, speed > 0 ? clip.length / speed : clip.length, playhead.time};
}

std::optional<float> Animator::ClipLength(std::string_view name) const
{
    const RigData::Clip* clip = _rig.Data().FindClip(name);
    return clip ? std::optional(clip->length) : std::nullopt;
}

void Animator::Animate()
{
    Step(Time::Delta());
}

void Animator::OnDisable()
{
    Rewind();
}

void Animator::Step(float seconds)
{
    std::vector<int> takenTriggers;
    std::vector<std::string_view> events;
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        ChooseState(_rig.Data().layers[i], _layers[i], takenTriggers);
        Advance(_rig.Data().layers[i], _layers[i], seconds, events);
    }
    // Cleared only after every layer has chosen, so that one trigger can start a state in several
    // layers. A trigger that none took stays set.
    for (const int trigger : takenTriggers)
        _parameters[trigger] = 0;
    // Comes before the events, so that handlers find the bones in this step's pose.
    WritePose();

    // A handler may put the body away, and the rest of the clip with it.
    const int rewinds = _rewinds;
    for (const std::string_view event : events) {
        if (_rewinds == rewinds)
            ClipEventReached.Raise(event);
    }
}

bool Animator::Holds(const RigData::State& state) const
{
    return std::ranges::all_of(state.conditions, [this](RigData::Condition condition) {
        return (_parameters[condition.parameter] != 0) == condition.wanted;
    });
}

// Speeds below 0 count as 0, so no clip runs backwards.
float Animator::Speed(const RigData::State& state) const
{
    return state.speed < 0 ? 1 : std::max(0.0f, _parameters[state.speed]);
}

// States are tried in order. The first that can begin wins, unless the current one comes earlier
// and still has to play out. playback.end is the time at which a state must stop: 1 for a
// triggered state, which thus plays once, and empty for one that runs while its conditions hold.
void Animator::ChooseState(const RigData::Layer& layer, LayerPlayback& playback, std::vector<int>& takenTriggers)
{
    int chosen = -1;
    bool restart = false;
    bool interrupted = false;
    for (int i = 0; i < std::ssize(layer) && chosen < 0; ++i) {
        const RigData::State& state = layer[i];
        const bool isCurrent = i == playback.current.state && !interrupted;
        const bool begins = Holds(state) && (state.trigger < 0 || _parameters[state.trigger] != 0);
        if (begins && state.trigger >= 0) {
            takenTriggers.push_back(state.trigger);
            interrupted = restart = true;
            // A triggered state without a clip only cuts the current one short: the search goes
            // on, and the current state loses its right to play out.
            if (state.clip < 0)
                continue;
        }
        if (begins) {
            chosen = i;
            // When its conditions hold again while a clip that does not loop is playing out, the
            // clip starts from the beginning.
            restart = restart || (isCurrent && playback.end && state.clip >= 0 && !_rig.Data().clips[state.clip].loops);
            playback.end = state.trigger >= 0 ? std::optional(1.0f) : std::nullopt;
        } else if (isCurrent && state.clip >= 0) {
            // Playing out lasts to the end of the loop under way: a looping clip at 2.3 ends at 3,
            // one that does not loop at 1.
            if (state.finishes && !playback.end)
                playback.end = _rig.Data().clips[state.clip].loops ? std::ceil(playback.current.time) : 1;
            if (playback.end && playback.current.time < *playback.end)
                chosen = i;
        }
    }
    if (chosen == playback.current.state && !(restart && chosen >= 0))
        return;

    // Only the state just left fades out; an older fade still under way is dropped.
    playback.previous = playback.current;
    playback.current = {.state = chosen};
    if (chosen < 0)
        playback.end.reset();
    playback.fadeLeft = playback.fadeLength = chosen < 0 ? RigData::State{}.fade : layer[chosen].fade;
}

void Animator::Advance(const RigData::Layer& layer, LayerPlayback& playback, float seconds,
                       std::vector<std::string_view>& events)
{
    playback.fadeLeft = std::max(0.0f, playback.fadeLeft - seconds);
    Playhead& playhead = playback.current;
    if (playhead.state < 0 || layer[playhead.state].clip < 0)
        return;
    const RigData::State& state = layer[playhead.state];
    const RigData::Clip& clip = _rig.Data().clips[state.clip];

    const float from = playhead.time;
    float to = from + std::min(seconds * Speed(state) / clip.length, MostLoopsInAStep);
    if (!clip.loops || playback.end)
        to = std::min(to, playback.end.value_or(1));
    for (float loop = std::floor(from); loop <= to && (clip.loops || loop == 0); ++loop) {
        for (const RigData::ClipEvent& event : clip.events) {
            const float time = loop + event.time;
            // The span leaves out its start, so an event on the border of two steps is raised
            // once; the first step includes it, so an event at 0 is not missed. Going from 0.9 to
            // 1.2 raises an event at 0.1 as 1.1. The last test leaves out the loop that would
            // begin exactly at the end.
            if ((time > from || !playhead.started) && time <= to && (!playback.end || loop < *playback.end))
                events.push_back(event.name);
        }
    }
    playhead.time = to;
    playhead.started = true;
}

// Writes only the channels that the clip has tracks for; the others keep what the lower layers put
// there.
void Animator::Sample(const RigData::Layer& layer, const Playhead& playhead, std::span<float> pose)
{
    if (playhead.state < 0 || layer[playhead.state].clip < 0)
        return;
    const auto clipIndex = static_cast<std::size_t>(layer[playhead.state].clip);
    const RigData::Clip& clip = _rig.Data().clips[clipIndex];
    // Only looping clips wrap, as one that stopped at 1 would otherwise jump back to its start.
    const float time = clip.loops ? playhead.time - std::floor(playhead.time) : playhead.time;
    std::uint32_t* segment = _segments.data() + _firstSegmentOfClip[clipIndex];
    for (const RigData::Track& track : clip.tracks)
        pose[Slot(track.bone, track.channel)] = track.curve.At(time, *segment++);
}

void Animator::WritePose()
{
    const RigData& data = _rig.Data();
    const std::span<GameObject* const> objects = _rig.Bones();
    const std::size_t poseSize = objects.size() * RigData::ChannelCount;
    poseRoom.Fit(poseSize);
    const std::span<float> posed(poseRoom.pose.data(), poseSize);
    const std::span<float> fading(poseRoom.fading.data(), poseSize);
    // Every bone starts unmoved, and the bones of a crowd, out of the cache by the time their poses are sampled, are
    // fetched meanwhile.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        objects[i]->PrefetchPose();
        float* channels = &posed[Slot(i, Channel::X)];
        channels[0] = channels[1] = channels[2] = 0; // X, Y, Angle
        channels[3] = channels[4] = 1;               // ScaleX, ScaleY
    }

    for (std::size_t i = 0; i < _layers.size(); ++i) {
        const LayerPlayback& playback = _layers[i];
        if (playback.fadeLeft > 0) {
            // The outgoing clip is laid over the same lower layers as the new one, so the copy
            // must come before the new one is sampled into posed.
            std::ranges::copy(posed, fading.begin());
            Sample(data.layers[i], playback.previous, fading);
        }
        Sample(data.layers[i], playback.current, posed);
        if (playback.fadeLeft > 0) {
            // With 0.3 of 0.4 seconds left, the outgoing pose weighs three quarters.
            for (std::size_t slot = 0; slot < posed.size(); ++slot)
                posed[slot] = std::lerp(posed[slot], fading[slot], playback.fadeLeft / playback.fadeLength);
        }
    }

    // Posing a bone changes neither the rig nor the pose, which are read once.
    const std::span<const RigData::Bone> bones = data.bones;
    const float* pose = posed.data();
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const auto value = [&](Channel channel) { return pose[Slot(i, channel)]; };
        const RigData::Bone& rest = bones[i];
        // Offsets and angles add to the rest pose and scales multiply it, which is why an unmoved
        // bone has 0 for the former and 1 for the latter.
        objects[i]->SetLocalPose(rest.position + Vector2(value(Channel::X), value(Channel::Y)),
                                 rest.angle + value(Channel::Angle),
                                 rest.scale * Vector2(value(Channel::ScaleX), value(Channel::ScaleY)));
    }
}

} // namespace Quorvale::Engine
