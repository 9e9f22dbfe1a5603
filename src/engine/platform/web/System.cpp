/*
 * Answers questions about the browser and its machine by calling the page's script and turning the
 * replies into C++ values. Text arrives as a heap block that this side must free, which Take does.
 */
#include "engine/platform/System.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <malloc.h>
#include <memory>

// The page's side of these calls is in Library.js.
extern "C" {
char* BramblecotBrowserLanguage();
char* BramblecotBrowserDevice();
int BramblecotBrowserMemory();
int BramblecotBrowserProcessors();
int BramblecotOpenInBrowser(const char* url);
}

namespace Quorvale::Engine::System {
namespace {

// The text is copied into the result before owned frees the block, so it must come from malloc and
// not be null.
std::string Take(char* text)
{
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return owned.get();
}

} // namespace

std::string Language()
{
    const std::string tag = Take(BramblecotBrowserLanguage());
    // "en-GB" gives "en", and a tag without a separator is taken whole; a three-letter code such
    // as "fil" falls back to "en".
    const std::string code = tag.substr(0, tag.find_first_of("-_"));
    return code.size() == 2 ? code : "en";
}

std::string DeviceModel()
{
    return Take(BramblecotBrowserDevice());
}

int MemoryMegabytes()
{
    return BramblecotBrowserMemory();
}

int ProcessorCount()
{
    return BramblecotBrowserProcessors();
}

bool OpenUrl(const std::string& url)
{
    const bool isWebAddress = url.starts_with("https://") || url.starts_with("http://");
    return isWebAddress && BramblecotOpenInBrowser(url.c_str());
}

HeapUse Heap()
{
    const struct mallinfo info = mallinfo();
    return {static_cast<std::size_t>(info.uordblks), static_cast<std::size_t>(info.arena),
            static_cast<std::size_t>(info.usmblks)};
}

bool TestMayChangeTheGame()
{
    // A global that the page never set reads as undefined and gives 0.
    return EM_ASM_INT({ return globalThis.bramblecotTestDriven ? 1 : 0; }) != 0;
}

} // namespace Quorvale::Engine::System
