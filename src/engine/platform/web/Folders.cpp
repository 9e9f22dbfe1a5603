#include "engine/files/Files.h"

namespace Quorvale::Engine::Files {

// The page's script mounts the browser's storage at /saves, and the packed data at /data.
Path DefaultPersistentFolder()
{
    return "/saves";
}

Path DefaultDataFolder()
{
    return "/data";
}

} // namespace Quorvale::Engine::Files
