/*
 * Lets mkdtemp choose and create the folder in one step, so no two instances share one.
 */
#include "engine/files/TemporaryFolder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace Quorvale::Engine {

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = std::filesystem::temp_directory_path() / "bramblecot-XXXXXX";
    // Replaces the X's in place, so the pattern then holds the real path.
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "Cannot create " + pattern);
    _path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

} // namespace Quorvale::Engine
