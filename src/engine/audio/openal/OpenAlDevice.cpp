/*
 * Plays clips through OpenAL, whose output may not be allowed to open yet. Until it is, the device
 * is remembered in `waiting`, and its Play hands out WaitingVoices that it also lists;
 * OpenAlOutputNowMayOpen then calls Open, which starts them by way of Play again. With the output
 * open, Play chooses by length: short clips are decoded whole into a buffer shared by clip name,
 * and longer ones go to the platform's decoder or are streamed. If opening fails, the voices are
 * silent and count as ended.
 */
#include "engine/audio/openal/OpenAlDevice.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/openal/OpenAlOutput.h"
#include "engine/base/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace Quorvale::Engine {
namespace {

// Longer clips are streamed.
constexpr double LongestBufferedClip = 6;

// Owns one OpenAL buffer name; a copy would delete the same name twice. OpenAL refuses to delete a
// buffer that a source still uses, so sources have to let go of it first.
class Buffer final {
public:
    Buffer() { alGenBuffers(1, &_name); }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    ~Buffer() { alDeleteBuffers(1, &_name); }

    ALuint Name() const { return _name; }

private:
    ALuint _name = 0;
};

// The decoder is asked only for its channel count and rate. alBufferData copies the samples, so
// the caller's array may go right afterwards.
void Upload(ALuint buffer, const AudioDecoder& format, std::span<const std::int16_t> samples)
{
    alBufferData(buffer, format.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), format.SampleRate());
}

class SourceVoice : public Voice {
public:
    explicit SourceVoice(float gain)
    {
        alGenSources(1, &_source);
        alSourcef(_source, AL_GAIN, gain);
    }
    ~SourceVoice() override { DeleteOpenAlSource(_source); }

    void SetGain(float gain) override { alSourcef(_source, AL_GAIN, gain); }

    void SetPaused(bool paused) override
    {
        // Only a paused source is resumed: alSourcePlay would start a playing one over from the
        // beginning and play a stopped one again.
        if (paused)
            alSourcePause(_source);
        else if (Get(AL_SOURCE_STATE) == AL_PAUSED)
            alSourcePlay(_source);
    }

protected:
    // A source that could not be had, because too many are playing, reads as stopped and empty.
    ALint Get(ALenum property) const
    {
        // A failed query leaves the value untouched, so these defaults are what the caller gets.
        ALint value = property == AL_SOURCE_STATE ? AL_STOPPED : 0;
        alGetSourcei(_source, property, &value);
        return value;
    }

    ALuint _source = 0;
};

class BufferedVoice final : public SourceVoice {
public:
    BufferedVoice(const Buffer& buffer, bool loop, float gain) : SourceVoice(gain)
    {
        alSourcei(_source, AL_BUFFER, static_cast<ALint>(buffer.Name()));
        alSourcei(_source, AL_LOOPING, loop);
        alSourcePlay(_source);
    }

    bool HasEnded() const override { return Get(AL_SOURCE_STATE) == AL_STOPPED; }
};

class StreamedVoice final : public SourceVoice {
public:
    StreamedVoice(const AudioClip& clip, bool loop, float gain) : SourceVoice(gain), _decoder(clip.Name()), _loop(loop)
    {
        for (const Buffer& buffer : _buffers)
            Queue(buffer.Name());
        alSourcePlay(_source);
    }

    ~StreamedVoice() override
    {
        // The buffers are members and are destroyed before the base class deletes the source, so
        // the source must release them here. It is stopped first because the buffer of a playing
        // source can't be changed.
        alSourceStop(_source);
        alSourcei(_source, AL_BUFFER, AL_NONE);
    }

    // A stopped source may merely have run out of data. The clip is over when the queue is empty,
    // which happens once Queue finds nothing more to read and leaves the played buffers out.
    bool HasEnded() const override { return Get(AL_BUFFERS_QUEUED) == 0; }

    void Update() override
    {
        for (int played = Get(AL_BUFFERS_PROCESSED); played > 0; --played) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(_source, 1, &buffer);
            Queue(buffer);
        }
        // If frames come so late that all the queued buffers have played, the source stops by
        // itself, and refilling it doesn't start it again. A paused source has another state and
        // is left alone.
        const bool ranDry = Get(AL_SOURCE_STATE) == AL_STOPPED && !HasEnded();
        if (ranDry)
            alSourcePlay(_source);
    }

private:
    void Queue(ALuint buffer)
    {
        // 8192 samples are 4096 stereo frames, about 93 ms at 44100 Hz, so ten buffers hold some
        // 0.93 s.
        std::array<std::int16_t, 8192> samples;
        std::size_t count = _decoder.Read(samples);
        // At the seam of a loop the same buffer is filled up from the clip's start, so no gap is
        // heard: if 3000 samples were left, 5192 come from the beginning.
        if (_loop && count < samples.size()) {
            _decoder.Rewind();
            count += _decoder.Read(std::span(samples).subspan(count));
        }
        if (count == 0)
            return;
        Upload(buffer, _decoder, std::span(samples).first(count));
        alSourceQueueBuffers(_source, 1, &buffer);
    }

    AudioDecoder _decoder;
    std::array<Buffer, 10> _buffers; // about a second ahead
    bool _loop;
};

class OpenAlDevice;
OpenAlDevice* waiting = nullptr; // the device that waits for its output to be allowed to open

// A voice played before the device could open its output: it starts once the output opens, as it would have in an
// output held silent, and plays nothing if it never can.
class WaitingVoice final : public Voice {
public:
    WaitingVoice(OpenAlDevice& device, const AudioClip& clip, bool loop, float gain)
        : _device(device), _clip(clip), _loop(loop), _gain(gain)
    {
    }
    ~WaitingVoice() override;
    WaitingVoice(const WaitingVoice&) = delete;
    WaitingVoice& operator=(const WaitingVoice&) = delete;

    void SetGain(float gain) override
    {
        _gain = gain;
        if (_voice)
            _voice->SetGain(gain);
    }

    void SetPaused(bool paused) override
    {
        _paused = paused;
        if (_voice)
            _voice->SetPaused(paused);
    }

    // While it waits, neither _voice nor _silent is set and it reads as not ended; otherwise its
    // AudioSource would drop it before the output opens.
    bool HasEnded() const override { return _voice ? _voice->HasEnded() : _silent; }

    void Update() override
    {
        if (_voice)
            _voice->Update();
    }

    // The output has opened, or will never.
    void Start(AudioDevice* output);

private:
    OpenAlDevice& _device;
    const AudioClip& _clip; // its source keeps it while it plays
    bool _loop;
    float _gain;
    bool _paused = false;
    bool _silent = false;
    std::unique_ptr<Voice> _voice;
};

class OpenAlDevice final : public AudioDevice {
public:
    explicit OpenAlDevice(AudioOutput output) : _output(output) {}

    ~OpenAlDevice() override
    {
        if (waiting == this)
            waiting = nullptr;
        // These voices hold a reference to this device. Once silent, their destructors no longer
        // call Forget on it.
        for (WaitingVoice* voice : _waiting)
            voice->Start(nullptr);
        // Buffers can be deleted only while there is a current context, so the map is emptied
        // before the context goes.
        _buffers.clear();
        if (!_opened)
            return;
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(_opened->context);
        alcCloseDevice(_opened->device);
    }

    // False when there is no output here.
    bool Open()
    {
        if (waiting == this)
            waiting = nullptr;
        _opened = OpenOpenAlOutput(_output);
        // _tried, _opened and the current context must be set before the voices start: Start calls
        // back into Play, which would otherwise only make another WaitingVoice.
        _tried = true;
        if (_opened)
            alcMakeContextCurrent(_opened->context);
        for (WaitingVoice* voice : std::exchange(_waiting, {}))
            voice->Start(_opened ? this : nullptr);
        return _opened.has_value();
    }

    void Forget(WaitingVoice* voice) { std::erase(_waiting, voice); }

    std::unique_ptr<Voice> Play(const AudioClip& clip, bool loop, float gain) override
    {
        if (!_tried) {
            auto voice = std::make_unique<WaitingVoice>(*this, clip, loop, gain);
            _waiting.push_back(voice.get());
            return voice;
        }
        if (!_opened) {
            auto voice = std::make_unique<WaitingVoice>(*this, clip, loop, gain);
            // This voice has ended from the outset, so an AudioSource drops it at its next
            // LateUpdate.
            voice->Start(nullptr);
            return voice;
        }
        if (clip.Seconds() > LongestBufferedClip) {
            if (std::unique_ptr<Voice> voice = PlayDecodedByPlatform(clip, loop, gain))
                return voice;
            return std::make_unique<StreamedVoice>(clip, loop, gain);
        }
        return std::make_unique<BufferedVoice>(BufferOf(clip), loop, gain);
    }

    std::vector<float> Render(int frames) override
    {
        const bool loopback = _opened && _opened->loopback;
        std::vector<float> samples(loopback ? 2 * frames : 0);
        if (loopback)
            RenderOpenAlLoopback(_opened->device, samples.data(), frames);
        return samples;
    }

private:
    // Decodes a clip when it is first played and keeps the buffer until the device is destroyed.
    // The map builds each Buffer in place and never moves it, so the reference stays good as
    // others are added.
    const Buffer& BufferOf(const AudioClip& clip)
    {
        const auto [entry, isNew] = _buffers.try_emplace(clip.Name());
        if (isNew) {
            AudioDecoder decoder(clip.Name());
            std::vector<std::int16_t> samples(decoder.FrameCount() * decoder.Channels());
            samples.resize(decoder.Read(samples));
            Upload(entry->second.Name(), decoder, samples);
        }
        return entry->second;
    }

    AudioOutput _output;
    bool _tried = false;
    std::optional<OpenAlOutput> _opened;
    std::vector<WaitingVoice*> _waiting;
    std::map<std::string, Buffer> _buffers;
};

WaitingVoice::~WaitingVoice()
{
    // Only a voice that hasn't started is still in the device's list; if it stayed there, Open
    // would call Start on a destroyed object.
    if (!_voice && !_silent)
        _device.Forget(this);
}

void WaitingVoice::Start(AudioDevice* output)
{
    if (!output) {
        _silent = true;
        return;
    }
    _voice = output->Play(_clip, _loop, _gain);
    // Play starts the sound at once, so a pause asked for during the wait has to be applied
    // afterwards.
    if (_paused)
        _voice->SetPaused(true);
}

} // namespace

std::unique_ptr<AudioDevice> OpenOpenAlDevice(AudioOutput output)
{
    auto device = std::make_unique<OpenAlDevice>(output);
    // A device that has to wait is returned as a success, since nobody can tell yet whether it
    // will get an output; null means that opening was tried and failed.
    if (!OpenAlOutputMayOpen())
        waiting = device.get();
    else if (!device->Open())
        return nullptr;
    return device;
}

void OpenAlOutputNowMayOpen()
{
    // Open clears `waiting` before anything else, so a later call finds nothing to do.
    if (waiting && !waiting->Open())
        Log::Info("There is no sound device; the game goes on silently");
}

} // namespace Quorvale::Engine
