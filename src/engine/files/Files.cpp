#include "engine/files/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Quorvale::Engine::Files {
namespace {

Path persistentFolder;
Path dataFolder;
std::atomic<std::uint64_t> atomicWrites = 0;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void Fail(std::string_view action, const Path& path)
{
    throw std::system_error(errno, std::generic_category(), "Cannot " + std::string(action) + ' ' + path.string());
}

template <class Container>
std::optional<Container> ReadAll(const Path& path)
{
    const File file(std::fopen(path.c_str(), "rbe"));
    if (!file && (errno == ENOENT || errno == ENOTDIR))
        return std::nullopt;
    if (!file)
        Fail("open", path);
    // The size of the file that was opened, not of whatever the path names by now: a save that is renamed into place
    // between the two would otherwise be read torn, and taken for damaged.
    struct stat opened{};
    if (fstat(fileno(file.get()), &opened) != 0)
        Fail("read", path);
    Container content(static_cast<std::size_t>(opened.st_size), 0);
    if (!content.empty())
        content.resize(std::fread(content.data(), 1, content.size(), file.get()));
    if (std::ferror(file.get()))
        Fail("read", path);
    return content;
}

void WriteAll(const Path& path, const char* mode, std::span<const std::uint8_t> bytes, Flush flush)
{
    // The folders are made only when they are missing: where each file call costs as much as a page's do, looking
    // them up before every write would cost more than the write.
    File file(std::fopen(path.c_str(), mode));
    if (!file && errno == ENOENT && path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
        file.reset(std::fopen(path.c_str(), mode));
    }
    if (!file)
        Fail("create", path);
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    if (!written || std::fflush(file.get()) != 0 || (flush == Flush::ToDisk && fdatasync(fileno(file.get())) != 0))
        Fail("write", path);
}

} // namespace

const Path& PersistentFolder()
{
    return persistentFolder;
}

const Path& DataFolder()
{
    return dataFolder;
}

void SetFolders(Path persistent, Path data)
{
    persistentFolder = std::move(persistent);
    dataFolder = std::move(data);
}

std::optional<Bytes> Read(const Path& path)
{
    return ReadAll<Bytes>(path);
}

std::optional<std::string> ReadText(const Path& path)
{
    return ReadAll<std::string>(path);
}

void Write(const Path& path, std::span<const std::uint8_t> bytes, Flush flush)
{
    WriteAll(path, "wbe", bytes, flush);
}

void Append(const Path& path, std::string_view text)
{
    WriteAll(path, "abe", AsBytes(text), Flush::No);
}

Path SideFileOf(const Path& path)
{
    return path.string() + ".bak";
}

void WriteAtomically(const Path& path, std::span<const std::uint8_t> bytes)
{
    const Path side = SideFileOf(path);
    try {
        Write(side, bytes, Flush::ToDisk);
    } catch (const std::system_error&) {
        std::error_code ignored;
        std::filesystem::remove(side, ignored);
        throw;
    }
    std::filesystem::rename(side, path);
    ++atomicWrites;
}

std::uint64_t AtomicWrites()
{
    return atomicWrites;
}

std::vector<Path> List(const Path& folder)
{
    std::vector<Path> entries;
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            entries.push_back(entry.path());
    }
    std::ranges::sort(entries);
    return entries;
}

} // namespace Quorvale::Engine::Files
