#pragma once

#include <filesystem>

namespace Quorvale::Engine {

// A new, empty folder of the system's temporary space, removed with all it holds.
class TemporaryFolder final {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace Quorvale::Engine
