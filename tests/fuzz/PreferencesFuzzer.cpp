#include "engine/files/Files.h"
#include "engine/files/Preferences.h"
#include "fuzz/Target.h"

#include <cmath>

namespace Quorvale {

std::vector<SaveBytes> Fuzzing::Samples()
{
    const auto file = Engine::AsBytes("Language=-1\nMusic=0.5\n NextQuestL = 2147483647\r\n");
    return {{file.begin(), file.end()}};
}

void Fuzzing::Read(SaveView content)
{
    namespace Preferences = Engine::Preferences;
    Engine::Files::Write(Engine::Files::PersistentFolder() / "settings.ini", content);
    Preferences::Reload();
    for (const char* key : {"Language", "Music", "NextQuestL"}) {
        Preferences::GetInt(key);
        if (!std::isfinite(Preferences::GetFloat(key)))
            std::abort();
    }
}

} // namespace Quorvale
