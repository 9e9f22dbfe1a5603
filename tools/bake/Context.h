#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace Quorvale::Bake {

using Path = std::filesystem::path;

// Where a step reads and writes. A step refuses bad content by throwing, with the file, the row and the reason.
struct Context {
    Path source;  // the project
    Path content; // what people edit
    Path data;    // what the game reads
    Path sheets;  // pictures to look at
    Path work;    // stamps and files made on the way
    Path icons;   // the web page's icons

    // Runs `bake` unless it has already succeeded, under this name, with the same inputs: files or whole folders,
    // absolute or relative to the project. Any thread.
    void IfChanged(std::string_view name, std::span<const Path> inputs, const std::function<void()>& bake) const;
};

// Calls `job` for 0..count-1 on all cores, and passes on the first error.
void InParallel(std::size_t count, const std::function<void(std::size_t)>& job);

} // namespace Quorvale::Bake
