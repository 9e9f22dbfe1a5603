#pragma once

#include "engine/animation/Rig.h"
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Quorvale::Engine {

// Plays a rig's clips by its states. Every frame, seen or not, it writes the whole pose anew, so a LateUpdate may add
// to a bone's angle. Deactivating its object rewinds it and clears its parameters.
class Animator final : public Behaviour {
public:
    struct StateInfo {
        std::string_view clip;    // empty while the layer shows nothing
        float length = 0;         // seconds a loop takes at the state's speed
        float normalizedTime = 0; // loops played
    };

    explicit Animator(Rig rig);

    const Rig& GetRig() const { return _rig; }

    // A parameter that no state reads is ignored. Bools start false and floats at 1. A trigger stays set until a
    // state takes it.
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);

    StateInfo CurrentState(int layer) const;

    // Seconds at speed 1. The name's letter case does not matter.
    std::optional<float> ClipLength(std::string_view name) const;

    // Plays on by that many seconds and poses the body; the frame loop does this by itself.
    void Step(float seconds);
    void Rewind();

protected:
    void Animate() override;
    void OnDisable() override;

private:
    struct Playhead {
        int state = -1;
        float time = 0; // in loops
        bool started = false;
    };

    struct LayerPlayback {
        Playhead current;
        Playhead previous;
        float fadeLeft = 0;
        float fadeLength = 0;
        std::optional<float> end; // the time at which a state that is only playing out stops
    };

    bool Holds(const RigData::State& state) const;
    float Speed(const RigData::State& state) const;
    void ChooseState(const RigData::Layer& layer, LayerPlayback& playback, std::vector<int>& takenTriggers);
    void Advance(const RigData::Layer& layer, LayerPlayback& playback, float seconds,
                 std::vector<std::string_view>& events);
    void Sample(const RigData::Layer& layer, const Playhead& playhead, std::span<float> pose);
    void WritePose();

    // What every frame reads, first: a crowd's animators are out of the cache by the time they are stepped.
    int _rewinds = 0;
    Rig _rig;
    // The spans below share this one block, in the order a frame reads them, so that an animator's state takes as
    // few cache lines as it can.
    std::unique_ptr<std::byte[]> _state;
    std::span<LayerPlayback> _layers;
    std::span<float> _parameters;
    // Where each clip's tracks found their time last, the tracks of all clips one after another.
    std::span<std::uint32_t> _firstSegmentOfClip;
    std::span<std::uint32_t> _segments;

public:
    // Raised after the pose is written, once for each clip event passed, however long the frame was. Last, as a frame
    // mostly passes none.
    Event<std::string_view> ClipEventReached;
};

} // namespace Quorvale::Engine
