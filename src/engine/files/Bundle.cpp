#include "engine/files/Bundle.h"

#include <fmt/core.h>
#include <memory>
#include <physfs.h>
#include <stdexcept>

namespace Quorvale::Engine {
namespace {

struct Library {
    Library() { PHYSFS_init(nullptr); }
    ~Library() { PHYSFS_deinit(); }
};

void Require(bool succeeded, const std::filesystem::path& file)
{
    if (!succeeded) {
        throw std::runtime_error(
            fmt::format("Cannot read {}: {}", file.string(), PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode())));
    }
}

} // namespace

Bundle::Bundle(const std::filesystem::path& file)
{
    const Library library;
    Require(PHYSFS_mount(file.c_str(), nullptr, 0) != 0, file);
    const std::unique_ptr<char*, decltype(&PHYSFS_freeList)> names(PHYSFS_enumerateFiles("/"), &PHYSFS_freeList);
    Require(names != nullptr, file);

    for (char** name = names.get(); *name; ++name) {
        const std::unique_ptr<PHYSFS_File, decltype(&PHYSFS_close)> entry(PHYSFS_openRead(*name), &PHYSFS_close);
        Require(entry != nullptr, file);
        std::string& content = _assets[*name];
        content.resize(static_cast<std::size_t>(PHYSFS_fileLength(entry.get())));
        Require(PHYSFS_readBytes(entry.get(), content.data(), content.size()) == std::ssize(content), file);
    }
}

const std::string* Bundle::Find(std::string_view assetName) const
{
    const auto found = _assets.find(assetName);
    return found != _assets.end() ? &found->second : nullptr;
}

} // namespace Quorvale::Engine
