/*
 * Keeps one shared clip per name for the rest of the run, measuring its length once through a
 * decoder.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDecoder.h"

#include <map>

namespace Quorvale::Engine {

AudioClipPtr AudioClip::Find(const std::string& name)
{
    static std::map<std::string, AudioClipPtr> clips;
    const auto [entry, isNew] = clips.try_emplace(name);
    // A missing file leaves its null entry in the map, so it is not looked for again.
    if (isNew && AudioDecoder::HasClip(name))
        entry->second = std::make_shared<AudioClip>(name);
    return entry->second;
}

AudioClip::AudioClip(std::string name) : _name(std::move(name))
{
    const AudioDecoder decoder(_name);
    _seconds = static_cast<double>(decoder.FrameCount()) / decoder.SampleRate();
}

} // namespace Quorvale::Engine
