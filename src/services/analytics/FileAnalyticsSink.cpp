/*
 * Appends event names to a local log, one per line, once Initialize has read from the settings
 * that recording is on.
 */
#include "services/analytics/FileAnalyticsSink.h"

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "services/ServiceSettings.h"

namespace Quorvale {

void FileAnalyticsSink::Initialize()
{
    _recording = ServiceSettings::Current().recordAnalytics;
}

void FileAnalyticsSink::NewDesignEvent(std::string_view eventName)
{
    constexpr std::uintmax_t LargestFile = 1 << 20;
    if (!_recording)
        return;
    // The guard's result becomes the flag, so a false one ends recording until the next
    // Initialize.
    _recording = Log::Guard("recording analytics", [&] {
        const auto path = Engine::Files::PersistentFolder() / "analytics.log";
        Engine::Files::Append(path, fmt::format("{}\n", eventName));
        // Checked after the append, so the file can pass 1048576 bytes by part of its last line.
        // The rename replaces an earlier ".old" file, leaving two files at most.
        if (std::filesystem::file_size(path) > LargestFile)
            std::filesystem::rename(path, path.string() + ".old");
    });
}

} // namespace Quorvale
