#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct OggVorbis_File;

namespace Quorvale::Engine {

// Reads a clip as interleaved 16-bit samples.
class AudioDecoder final {
public:
    static bool HasClip(const std::string& clipName);

    explicit AudioDecoder(const std::string& clipName);
    ~AudioDecoder();

    int Channels() const;
    int SampleRate() const;
    std::size_t FrameCount() const;

    // Answers how many samples it wrote: fewer than asked for only at the end.
    std::size_t Read(std::span<std::int16_t> samples);
    void Rewind();

private:
    std::unique_ptr<OggVorbis_File> _file;
};

} // namespace Quorvale::Engine
