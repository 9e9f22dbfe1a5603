/*
 * Fills the data folder from the content folder: some folders are copied file by file, others are
 * zipped into one archive apiece. Both passes read a source folder whole through ReadFolder, then
 * write from memory. The loose folders and the bundle folder are emptied first, so a file deleted
 * from the content does not linger in them. Sorted maps and a fixed time stamp keep entry order
 * and dates the same from run to run.
 */
#include "bake/packing/Packing.h"

#include "engine/base/Json.h"
#include "engine/files/Files.h"

#include <ctime>
#include <fmt/core.h>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <zip.h>

namespace Quorvale::Bake {
namespace {

namespace Files = Engine::Files;

struct Folder {
    std::string_view content;
    std::string_view baked;
};

constexpr Folder LooseFolders[] = {
    {"settings", "Settings"}, {"layouts", "Layouts"}, {"materials", "Materials"},
    {"shaders", "Shaders"},   {"tables", "Tables"},
};

// For a box, the first name is both the source folder and the archive's file name; the second
// names only the index under Boxes.
constexpr Folder Boxes[] = {
    {"items", "ItemBox"},        {"views", "EntityBox"},   {"particles", "ParticleBox"},
    {"parallax", "ParallaxBox"}, {"armor", "ArmorSetBox"}, {"localization", "LocalizationBox"},
};

// Every file below the folder, by its path from there.
std::map<Path, std::string> ReadFolder(const Path& folder)
{
    std::map<Path, std::string> files;
    // A missing folder counts as an empty one: no loose files or, for a box, an empty index and no
    // archive.
    if (!std::filesystem::exists(folder))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        const std::string& text = files[entry.path().lexically_relative(folder)] = Files::ReadText(entry).value();
        if (entry.path().extension() == ".json")
            Engine::Json::Parse(text, entry.path().string());
    }
    return files;
}

void WriteZip(const Path& path, const std::map<std::string, std::string>& entries)
{
    // Zip keeps local time, so a fixed local date gives the same bytes everywhere.
    std::tm date{.tm_mday = 1, .tm_year = 100, .tm_isdst = -1};
    const std::time_t stamp = std::mktime(&date);

    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    bool succeeded = archive != nullptr;
    for (auto entry = entries.begin(); succeeded && entry != entries.end(); ++entry) {
        // The final 0 leaves the buffer with the caller: libzip reads it only in zip_close, so the
        // entries must stay alive and unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, entry->second.data(), entry->second.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry->first.c_str(), source, 0);
        succeeded = index >= 0 && zip_file_set_mtime(archive, index, stamp, 0) == 0;
    }
    if (!succeeded || zip_close(archive) != 0)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

void CopyLooseFiles(const Context& context)
{
    for (const Folder& folder : LooseFolders) {
        std::filesystem::remove_all(context.data / folder.baked);
        for (const auto& [path, text] : ReadFolder(context.content / folder.content))
            Files::Write(context.data / folder.baked / path, Engine::AsBytes(text));
    }
}

void PackBundles(const Context& context)
{
    const Path bundleFolder = context.data / "Bundles/Android";
    std::filesystem::remove_all(bundleFolder);
    std::filesystem::create_directories(bundleFolder);

    auto manifest = nlohmann::json::array();
    for (const Folder& box : Boxes) {
        std::map<std::string, std::string> assets;
        auto index = nlohmann::json::object();
        for (auto& [path, text] : ReadFolder(context.content / box.content)) {
            const std::string name = path.stem();
            const std::string origin = Path("content") / box.content / path;
            if (!assets.emplace(name, std::move(text)).second)
                throw std::runtime_error(fmt::format("{}: a second asset named {}", origin, name));
            index[name] = fmt::format("{}@{}#{}", name, box.content, origin);
        }
        Files::Write(context.data / "Boxes" / fmt::format("{}.json", box.baked), Engine::AsBytes(index.dump(1)));
        // libzip writes no file for an archive without entries, so an empty box must stay out of
        // the manifest too.
        if (assets.empty())
            continue;
        WriteZip(bundleFolder / box.content, assets);
        manifest.push_back(box.content);
    }
    WriteZip(bundleFolder / "Android", {{"AssetBundleManifest", manifest.dump()}});
}

} // namespace Quorvale::Bake
