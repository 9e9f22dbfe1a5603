/*
 * Appends progress lines to an optional log file, whose path is read once, on construction.
 */
#include "scenarios/runner/TestLogger.h"

#include "core/Helper.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"

#include <cstdlib>

namespace Quorvale::Tests {

TestLogger::TestLogger()
{
    if (const char* path = std::getenv("CUSTOM_LOG_FILE_PATH"))
        _filePath = Helper::FixArgsParam(path);
}

void TestLogger::Log(std::string_view message) const
{
    if (_filePath.empty())
        return;
    try {
        Engine::Files::Append(_filePath, fmt::format("{}\n", message));
    } catch (const std::exception& error) {
        // A warning stays below the level that fails a scenario, so an unwritable file costs only
        // the log.
        Engine::Log::Warning("Can't write log file:\n{}", error.what());
    }
}

} // namespace Quorvale::Tests
