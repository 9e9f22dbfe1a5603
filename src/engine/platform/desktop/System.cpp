#include "engine/platform/System.h"

#include <SDL.h>
#include <malloc.h>

#include <string_view>

namespace Quorvale::Engine::System {

std::string Language()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = SDL_getenv(variable);
        if (!value || !*value)
            continue;
        const std::string_view locale = value;
        const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
        return code.size() == 2 ? std::string(code) : "en";
    }
    return "en";
}

std::string DeviceModel()
{
    return SDL_GetPlatform();
}
int MemoryMegabytes()
{
    return SDL_GetSystemRAM();
}
int ProcessorCount()
{
    return SDL_GetCPUCount();
}

bool OpenUrl(const std::string& url)
{
    const bool isWebAddress = url.starts_with("https://") || url.starts_with("http://");
    return isWebAddress && SDL_WasInit(SDL_INIT_VIDEO) && SDL_OpenURL(url.c_str()) == 0;
}

// The allocator maps large blocks apart from its arenas, and counts them apart: a block that it has mapped so once
// raises the size that it maps so, and the same blocks come from the arenas after, so that leaving them out would
// tell one entry into a world from the next as twice the heap.
HeapUse Heap()
{
    const struct mallinfo2 info = mallinfo2();
    return {info.uordblks + info.hblkhd, info.arena + info.hblkhd, 0};
}

bool TestMayChangeTheGame()
{
    return true;
}

} // namespace Quorvale::Engine::System
