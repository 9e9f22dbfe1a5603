/*
 * Opens an Ogg Vorbis clip by name from the data folder and decodes it to 16-bit PCM through
 * vorbisfile. One stream stays open as long as the decoder lives, and its position is shared
 * state: Read moves it on and Rewind puts it back at the start.
 */
#include "engine/audio/AudioDecoder.h"

#include "engine/files/Files.h"

#include <bit>
#include <stdexcept>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace Quorvale::Engine {
namespace {

Files::Path PathOf(const std::string& clipName)
{
    return Files::DataFolder() / (clipName + ".ogg");
}

} // namespace

bool AudioDecoder::HasClip(const std::string& clipName)
{
    return std::filesystem::exists(PathOf(clipName));
}

AudioDecoder::AudioDecoder(const std::string& clipName) : _file(std::make_unique<OggVorbis_File>())
{
    if (ov_fopen(PathOf(clipName).c_str(), _file.get()) != 0)
        throw std::runtime_error("Cannot decode " + PathOf(clipName).string());
}

AudioDecoder::~AudioDecoder()
{
    ov_clear(_file.get());
}

int AudioDecoder::Channels() const
{
    return ov_info(_file.get(), -1)->channels;
}

int AudioDecoder::SampleRate() const
{
    return static_cast<int>(ov_info(_file.get(), -1)->rate);
}

// A frame holds one sample for each channel, so a buffer for the whole clip needs this times
// Channels(): 1000 stereo frames are 2000 samples.
std::size_t AudioDecoder::FrameCount() const
{
    return static_cast<std::size_t>(ov_pcm_total(_file.get(), -1));
}

std::size_t AudioDecoder::Read(std::span<std::int16_t> samples)
{
    constexpr int BigEndian = std::endian::native == std::endian::big;
    constexpr int Signed = 1;
    std::size_t filled = 0;
    // ov_read hands out at most one decoded packet a call, so filling the span usually takes many
    // calls; 0 marks the end of the stream.
    while (filled < samples.size()) {
        const auto rest = samples.subspan(filled);
        const long bytes =
            ov_read(_file.get(), reinterpret_cast<char*>(rest.data()), static_cast<int>(rest.size_bytes()), BigEndian,
                    sizeof(std::int16_t), Signed, nullptr);
        if (bytes <= 0)
            break;
        filled += static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
    }
    return filled;
}

void AudioDecoder::Rewind()
{
    ov_pcm_seek(_file.get(), 0);
}

} // namespace Quorvale::Engine
