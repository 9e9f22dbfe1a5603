/*
 * Gathers stamped lines in memory and writes them out in batches, Log calling Dump after each
 * line. Lines short of a full batch stay in memory until a forced Dump.
 */
#include "scenarios/developer/DebugHelper.h"

#include "engine/base/Time.h"
#include "engine/files/Files.h"
#include "persistence/PathHelper.h"

#include <fmt/chrono.h>
#include <string>
#include <vector>

namespace Quorvale {
namespace {

std::vector<std::string> pendingLines;

} // namespace

void DebugHelper::Log(std::string_view message, Color)
{
    namespace Time = Engine::Time;
    // Whole seconds since the Unix epoch, in UTC; the fraction is dropped.
    const std::time_t now = (Time::UtcTicks() - Time::UnixEpochTicks) / Time::TicksPerSecond;
    pendingLines.push_back(fmt::format("{:%F %T}: {}", fmt::gmtime(now), message));
    Dump(false);
}

void DebugHelper::Dump(bool force)
{
    // The hundredth line triggers the write. A forced call goes on even with nothing pending and
    // then leaves an empty file.
    if (!force && pendingLines.size() < DumpCount)
        return;
    std::string text;
    for (const std::string& line : pendingLines)
        text += line + '\n';
    Engine::Files::Write(PathHelper::SavePath() / "Dump.txt", Engine::AsBytes(text));
    pendingLines.clear();
}

} // namespace Quorvale
