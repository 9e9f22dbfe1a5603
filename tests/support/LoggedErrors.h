#pragma once

#include "engine/base/Log.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Quorvale::Testing {

// Collects the errors and exceptions logged, on any thread, while it exists.
class LoggedErrors final {
public:
    // Answers what was logged so far, and forgets it.
    std::vector<std::string> Take()
    {
        const std::scoped_lock lock(_mutex);
        return std::exchange(_messages, {});
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _messages;
    Engine::Connection _onLogged =
        Log::MessageLogged().Subscribe([this](Log::Type type, std::string_view message, std::string_view) {
            const std::scoped_lock lock(_mutex);
            if (type >= Log::Type::Error)
                _messages.emplace_back(message);
        });
};

} // namespace Quorvale::Testing
