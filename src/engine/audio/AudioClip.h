#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct OggVorbis_File;

namespace Quorvale::Engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// An Ogg Vorbis file of the data folder.
class AudioClip final {
public:
    // By its path without the extension, such as "Sounds/DigDirt". Null when there is no such file. Main thread.
    static AudioClipPtr Find(const std::string& name);

    explicit AudioClip(std::string name);

    const std::string& Name() const { return _name; }
    double Seconds() const { return _seconds; }

private:
    std::string _name;
    double _seconds = 0;
};

// Reads a clip as interleaved 16-bit samples.
class AudioDecoder final {
public:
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
