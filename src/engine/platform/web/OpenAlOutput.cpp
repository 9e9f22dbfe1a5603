#include "engine/audio/openal/OpenAlOutput.h"

#include "engine/files/Files.h"

#include <emscripten/emscripten.h>

#include <utility>

// The page's side is in Music.js.
extern "C" {
int BramblecotTrackPlay(const char* file, int loop, double gain);
void BramblecotTrackGain(int track, double gain);
void BramblecotTrackPause(int track, int paused);
int BramblecotTrackEnded(int track);
void BramblecotTrackStop(int track);
void BramblecotSourceLetGo(unsigned source);
}

namespace Quorvale::Engine {

// The page's sound is its Web Audio context, which the browser holds silent until the player first touches the page;
// the page's script wakes it then. A page has no loopback device.
std::optional<OpenAlOutput> OpenOpenAlOutput(AudioOutput output)
{
    if (output == AudioOutput::Loopback)
        return std::nullopt;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        return std::nullopt;
    if (ALCcontext* context = alcCreateContext(device, nullptr))
        return OpenAlOutput{device, context, false};
    alcCloseDevice(device);
    return std::nullopt;
}

namespace {

bool touched = false;

} // namespace

bool OpenAlOutputMayOpen()
{
    return touched;
}

void RenderOpenAlLoopback(ALCdevice*, float*, int) {}

void DeleteOpenAlSource(ALuint source)
{
    BramblecotSourceLetGo(source);
    alDeleteSources(1, &source);
}

namespace {

// A track that the browser's own decoder plays, on its media thread, from a copy of the file.
class PageVoice final : public Voice {
public:
    explicit PageVoice(int track) : _track(track) {}
    PageVoice(const PageVoice&) = delete;
    PageVoice& operator=(const PageVoice&) = delete;
    ~PageVoice() override { BramblecotTrackStop(_track); }

    void SetGain(float gain) override { BramblecotTrackGain(_track, gain); }
    void SetPaused(bool paused) override { BramblecotTrackPause(_track, paused); }
    bool HasEnded() const override { return BramblecotTrackEnded(_track) != 0; }

private:
    int _track;
};

} // namespace

std::unique_ptr<Voice> PlayDecodedByPlatform(const AudioClip& clip, bool loop, float gain)
{
    const std::string file = (Files::DataFolder() / (clip.Name() + ".ogg")).string();
    const int track = BramblecotTrackPlay(file.c_str(), loop, gain);
    if (track == 0)
        return nullptr;
    return std::make_unique<PageVoice>(track);
}

} // namespace Quorvale::Engine

// The page's first touch, click or key (Page.js), before it wakes the sound.
extern "C" EMSCRIPTEN_KEEPALIVE void BramblecotSoundMayStart()
{
    if (std::exchange(Quorvale::Engine::touched, true))
        return;
    Quorvale::Engine::OpenAlOutputNowMayOpen();
}
