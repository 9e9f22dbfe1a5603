/*
 * Copies one packaged template into the folder of a new world, file by file. The names come from a
 * single list that serves each template; they are checked and ordered before the loading screen
 * learns their number, and the world file is written after the others. A missing file stops the
 * copy with SaveError and leaves the earlier ones in place, for CreateWorld to delete.
 */
#include "persistence/WorldExtractor.h"

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/files/Files.h"
#include "persistence/DoubleBuffer.h"
#include "persistence/PathHelper.h"
#include "persistence/SaveError.h"
#include "persistence/WorldSerializer.h"
#include "ui/ILoadingScreen.h"

#include <algorithm>

namespace Quorvale {
namespace {

Engine::Bytes ReadPackaged(const std::filesystem::path& path)
{
    auto bytes = Engine::Files::Read(path);
    if (!bytes)
        throw SaveError(fmt::format("There is no {}", path.string()));
    return std::move(*bytes);
}

// The world file comes last: a folder without one is not listed, so a copy cut short is no world.
std::vector<std::string> ReadFileNames()
{
    using namespace std::string_view_literals;
    const Engine::Bytes bytes = ReadPackaged(PathHelper::GetStreamingAssetsDataPath(PathHelper::TemplateFileList));
    std::string text(bytes.begin(), bytes.end());
    // Windows line ends then give empty names, which the loop skips: "a\r\nb" becomes "a", "" and
    // "b".
    std::ranges::replace(text, '\r', '\n');

    std::vector<std::string> names;
    for (const std::string_view name : Engine::Text::Split(text, '\n')) {
        // Such a name, joined to the world's folder, would lead to a place other than a file
        // directly in it.
        if (name == "." || name == ".." || name.find_first_of("/\\\0"sv) != std::string_view::npos)
            throw SaveError(fmt::format("\"{}\" in {} is not a plain file name", name, PathHelper::TemplateFileList));
        if (!name.empty())
            names.emplace_back(name);
    }
    std::ranges::stable_partition(names, [](const std::string& name) { return name != WorldSerializer::FileName; });
    return names;
}

} // namespace

void WorldExtractor::Extract(ILoadingScreen& loadingScreen) const
{
    const std::vector<std::string> names = ReadFileNames();
    const auto folder = PathHelper::WorldDataPath(_worldId);
    loadingScreen.Show(static_cast<int>(names.size()), LoadingScreenType::ExtractWorld);
    // The world file goes through the double buffer because WorldSerializer reads it back that
    // way.
    for (const std::string& name : names) {
        const Engine::Bytes bytes = ReadPackaged(PathHelper::TemplateFilePath(_worldPrefix, name));
        // Chunks need no flush: a lost one is copied again.
        if (name == WorldSerializer::FileName)
            Utils::DoubleBufferSerialization(folder / name, bytes);
        else
            Engine::Files::Write(folder / name, bytes);
        loadingScreen.UpdateProgress(LoadingScreenType::ExtractWorld);
    }
}

} // namespace Quorvale
