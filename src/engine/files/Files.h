#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvale::Engine {

using Bytes = std::vector<std::uint8_t>;

inline std::span<const std::uint8_t> AsBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Usable from any thread. A failure throws std::system_error, naming the file.
namespace Files {

using Path = std::filesystem::path;

// Where the player's saves and settings go, and the read-only game data. Set once, by the application.
const Path& PersistentFolder();
const Path& DataFolder();
void SetFolders(Path persistent, Path data);
// On the desktop the user's data folder, by XDG, and "data" beside the program; on a web page, the folders that
// the page mounts.
Path DefaultPersistentFolder();
Path DefaultDataFolder();

// Nothing when there is no such file.
std::optional<Bytes> Read(const Path& path);
std::optional<std::string> ReadText(const Path& path);

enum class Flush { No, ToDisk };

// All three make the folders they need.
void Write(const Path& path, std::span<const std::uint8_t> bytes, Flush flush = Flush::No);
void Append(const Path& path, std::string_view text);
// "<path>.bak"
Path SideFileOf(const Path& path);
// Writes the side file, flushes it and renames it over the file, so that a crash leaves one of the two whole.
// A write that fails leaves no part of itself behind.
void WriteAtomically(const Path& path, std::span<const std::uint8_t> bytes);
// How many files WriteAtomically has put in place so far, in any thread.
std::uint64_t AtomicWrites();

// The files and folders directly inside, sorted; empty when the folder is missing.
std::vector<Path> List(const Path& folder);

} // namespace Files
} // namespace Quorvale::Engine
