/*
 * Skips work whose inputs are unchanged and spreads jobs over threads.
 */
#include "bake/Context.h"

#include "engine/files/Files.h"

#include <algorithm>
#include <atomic>
#include <fmt/core.h>
#include <future>
#include <thread>
#include <vector>

namespace Quorvale::Bake {
namespace {

namespace Files = Engine::Files;

// An unreadable input adds no line, so its appearing or vanishing changes the description too.
void Describe(const Path& input, std::string& description)
{
    if (std::filesystem::is_directory(input)) {
        for (const Path& entry : Files::List(input))
            Describe(entry, description);
    } else if (const auto text = Files::ReadText(input)) {
        description += fmt::format("{:016x} {}\n", std::hash<std::string>()(*text), input.filename().string());
    }
}

} // namespace

void Context::IfChanged(std::string_view name, std::span<const Path> inputs, const std::function<void()>& bake) const
{
    std::string description;
    for (const Path& input : inputs)
        Describe(source / input, description);

    const Path stamp = work / "stamps" / fmt::format("{}.txt", name);
    // A missing stamp equals no description, not even an empty one.
    if (Files::ReadText(stamp) == description)
        return;
    // Removed first, so a bake that throws leaves no stamp and runs again even if the inputs go
    // back to their old state.
    std::filesystem::remove(stamp);
    bake();
    Files::Write(stamp, Engine::AsBytes(description));
}

void InParallel(std::size_t count, const std::function<void(std::size_t)>& job)
{
    // Workers draw indices from one counter, so slow jobs hold up no fixed share. After a throw
    // that worker stops, while the others finish the remaining jobs.
    std::atomic<std::size_t> next = 0;
    std::vector<std::future<void>> workers(
        std::min<std::size_t>(count, std::max(1u, std::thread::hardware_concurrency())));
    for (auto& worker : workers) {
        worker = std::async(std::launch::async, [&] {
            for (std::size_t index = next++; index < count; index = next++)
                job(index);
        });
    }
    for (auto& worker : workers)
        worker.get();
}

} // namespace Quorvale::Bake
