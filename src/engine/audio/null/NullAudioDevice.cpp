/*
 * Keeps time in place of sound: a voice starts with its clip's length in seconds, loses the
 * frame's time at each Update unless paused, and has ended at zero or below.
 */
#include "engine/audio/null/NullAudioDevice.h"

#include "engine/base/Time.h"

#include <limits>

namespace Quorvale::Engine {
namespace {

class SilentVoice final : public Voice {
public:
    explicit SilentVoice(double seconds) : _secondsLeft(seconds) {}

    void SetGain(float) override {}
    void SetPaused(bool paused) override { _paused = paused; }
    bool HasEnded() const override { return _secondsLeft <= 0; }
    void Update() override { _secondsLeft -= _paused ? 0 : Time::Delta(); }

private:
    double _secondsLeft;
    bool _paused = false;
};

} // namespace

std::unique_ptr<Voice> NullAudioDevice::Play(const AudioClip& clip, bool loop, float)
{
    // Infinity less a frame's time is still infinity, so a looping voice never ends by itself.
    return std::make_unique<SilentVoice>(loop ? std::numeric_limits<double>::infinity() : clip.Seconds());
}

} // namespace Quorvale::Engine
