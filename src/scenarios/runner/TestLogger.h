#pragma once

#include <string>
#include <string_view>

namespace Quorvale::Tests {

// Appends lines to the file that CUSTOM_LOG_FILE_PATH names, if it names one.
class TestLogger final {
public:
    TestLogger();

    void Log(std::string_view message) const;

private:
    std::string _filePath;
};

} // namespace Quorvale::Tests
