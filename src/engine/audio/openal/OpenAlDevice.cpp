#include "engine/audio/openal/OpenAlDevice.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/openal/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <array>
#include <map>

namespace Quorvale::Engine {
namespace {

// Longer clips are streamed.
constexpr double LongestBufferedClip = 6;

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
    ~SourceVoice() override { alDeleteSources(1, &_source); }

    void SetGain(float gain) override { alSourcef(_source, AL_GAIN, gain); }

    void SetPaused(bool paused) override
    {
        if (paused)
            alSourcePause(_source);
        else if (Get(AL_SOURCE_STATE) == AL_PAUSED)
            alSourcePlay(_source);
    }

protected:
    // A source that could not be had, because too many are playing, reads as stopped and empty.
    ALint Get(ALenum property) const
    {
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
        alSourceStop(_source);
        alSourcei(_source, AL_BUFFER, AL_NONE);
    }

    bool HasEnded() const override { return Get(AL_BUFFERS_QUEUED) == 0; }

    void Update() override
    {
        for (int played = Get(AL_BUFFERS_PROCESSED); played > 0; --played) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(_source, 1, &buffer);
            Queue(buffer);
        }
        const bool ranDry = Get(AL_SOURCE_STATE) == AL_STOPPED && !HasEnded();
        if (ranDry)
            alSourcePlay(_source);
    }

private:
    void Queue(ALuint buffer)
    {
        std::array<std::int16_t, 8192> samples;
        std::size_t count = _decoder.Read(samples);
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

class OpenAlDevice final : public AudioDevice {
public:
    OpenAlDevice(ALCdevice* device, ALCcontext* context, bool loopback)
        : _device(device), _context(context), _loopback(loopback)
    {
        alcMakeContextCurrent(_context);
    }

    ~OpenAlDevice() override
    {
        _buffers.clear();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(_context);
        alcCloseDevice(_device);
    }

    std::unique_ptr<Voice> Play(const AudioClip& clip, bool loop, float gain) override
    {
        if (clip.Seconds() > LongestBufferedClip) {
            if (std::unique_ptr<Voice> voice = PlayDecodedByPlatform(clip, loop, gain))
                return voice;
            return std::make_unique<StreamedVoice>(clip, loop, gain);
        }
        return std::make_unique<BufferedVoice>(BufferOf(clip), loop, gain);
    }

    std::vector<float> Render(int frames) override
    {
        std::vector<float> samples(_loopback ? 2 * frames : 0);
        if (_loopback)
            RenderOpenAlLoopback(_device, samples.data(), frames);
        return samples;
    }

private:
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

    ALCdevice* _device;
    ALCcontext* _context;
    bool _loopback;
    std::map<std::string, Buffer> _buffers;
};

} // namespace

std::unique_ptr<AudioDevice> OpenOpenAlDevice(AudioOutput output)
{
    const auto opened = OpenOpenAlOutput(output);
    if (!opened)
        return nullptr;
    return std::make_unique<OpenAlDevice>(opened->device, opened->context, opened->loopback);
}

} // namespace Quorvale::Engine
