/*
 * Puts each path under the data folder and hands the work to Files. The reads turn its empty
 * answer for a missing file into an exception that names the path as it was asked for.
 */
#include "engine/files/Resources.h"

#include "engine/files/Files.h"

#include <stdexcept>

namespace Quorvale::Engine::Resources {
namespace {

template <class Content>
Content Required(std::optional<Content> content, std::string_view path)
{
    if (!content)
        throw std::runtime_error("The game's data lacks " + std::string(path));
    // Without the move the whole content would be copied.
    return std::move(*content);
}

} // namespace

bool Exists(std::string_view path)
{
    return std::filesystem::exists(Files::DataFolder() / path);
}

std::vector<std::uint8_t> Read(std::string_view path)
{
    return Required(Files::Read(Files::DataFolder() / path), path);
}

std::string ReadText(std::string_view path)
{
    return Required(Files::ReadText(Files::DataFolder() / path), path);
}

Json ReadJson(std::string_view path)
{
    return Json::Parse(ReadText(path), std::string(path));
}

std::vector<std::string> List(std::string_view folder)
{
    std::vector<std::string> paths;
    // Files::List answers with the data folder in front, so each bare name is joined to the folder
    // as asked for. A missing folder gives an empty list.
    for (const Files::Path& entry : Files::List(Files::DataFolder() / folder)) {
        if (std::filesystem::is_regular_file(entry))
            paths.push_back((folder / entry.filename()).string());
    }
    return paths;
}

} // namespace Quorvale::Engine::Resources
