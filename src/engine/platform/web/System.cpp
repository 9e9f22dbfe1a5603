#include "engine/platform/System.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

namespace Quorvale::Engine::System {
namespace {

// clang-format off
EM_JS(char*, BrowserLanguage, (), {
    return stringToNewUTF8((navigator.language || "en").toLowerCase());
});

EM_JS(char*, BrowserDevice, (), {
    var agent = navigator.userAgent || "";
    var device = agent.match(/\(([^;)]*)/);
    return stringToNewUTF8("Web " + (device ? device[1] : "browser"));
});

EM_JS(int, BrowserMemory, (), { return Math.round((navigator.deviceMemory || 2) * 1024); });
EM_JS(int, BrowserProcessors, (), { return navigator.hardwareConcurrency || 1; });

EM_JS(bool, OpenInBrowser, (const char* url), {
    return window.open(UTF8ToString(url), "_blank", "noopener") !== null;
});
// clang-format on

std::string Take(char* text)
{
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return owned.get();
}

} // namespace

std::string Language()
{
    const std::string tag = Take(BrowserLanguage());
    const std::string code = tag.substr(0, tag.find_first_of("-_"));
    return code.size() == 2 ? code : "en";
}

std::string DeviceModel()
{
    return Take(BrowserDevice());
}

int MemoryMegabytes()
{
    return BrowserMemory();
}

int ProcessorCount()
{
    return BrowserProcessors();
}

bool OpenUrl(const std::string& url)
{
    const bool isWebAddress = url.starts_with("https://") || url.starts_with("http://");
    return isWebAddress && OpenInBrowser(url.c_str());
}

} // namespace Quorvale::Engine::System
