/*
 * Unpacks a whole zip archive into a map from entry name to bytes when constructed; lookups
 * afterwards touch only that map. The libzip handles sit in owning pointers, so the exception that
 * ends a failed load still closes them.
 */
#include "engine/files/Bundle.h"

#include <fmt/core.h>
#include <memory>
#include <stdexcept>
#include <zip.h>

namespace Quorvale::Engine {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, const char* why)
{
    throw std::runtime_error(fmt::format("Cannot read {}: {}", file.string(), why));
}

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

} // namespace

Bundle::Bundle(const std::filesystem::path& file)
{
    int error = 0;
    const std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open(file.c_str(), ZIP_RDONLY, &error));
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        // Copied, because the text belongs to the error object that is released next.
        const std::string why = zip_error_strerror(&reason);
        zip_error_fini(&reason);
        Fail(file, why.c_str());
    }

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), index, 0, &stat) != 0)
            Fail(file, zip_strerror(archive.get()));
        const std::string_view name = stat.name;
        // A name that ends in a slash is a folder's entry, with no content to keep.
        if (name.ends_with('/'))
            continue;
        const std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive.get(), index, 0));
        if (!entry)
            Fail(file, zip_strerror(archive.get()));
        // If a name comes twice, the later entry's bytes replace the earlier one's.
        std::string& content = _assets[std::string(name)];
        content.resize(static_cast<std::size_t>(stat.size));
        if (zip_fread(entry.get(), content.data(), content.size()) != static_cast<zip_int64_t>(content.size()))
            Fail(file, "an entry is shorter than it says");
    }
}

// The answer points into the bundle's own map, so it must not outlive the bundle.
const std::string* Bundle::Find(std::string_view assetName) const
{
    const auto found = _assets.find(assetName);
    return found != _assets.end() ? &found->second : nullptr;
}

} // namespace Quorvale::Engine
