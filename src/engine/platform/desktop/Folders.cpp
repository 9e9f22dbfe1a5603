/*
 * Finds the persistent folder from the environment, and the data folder beside the program's own
 * file.
 */
#include "engine/files/Files.h"

#include <cstdlib>

namespace Quorvale::Engine::Files {

Path DefaultPersistentFolder()
{
    // A relative XDG_DATA_HOME is passed over, as its standard asks.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && Path(data).is_absolute())
        return Path(data) / "bramblecot";
    const char* home = std::getenv("HOME");
    return Path(home ? home : ".") / ".local/share/bramblecot";
}

Path DefaultDataFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "data";
}

} // namespace Quorvale::Engine::Files
