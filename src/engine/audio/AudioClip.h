#pragma once

#include <memory>
#include <string>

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

} // namespace Quorvale::Engine
