#include "engine/base/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace Quorvale::Engine::Log {
namespace {

spdlog::level::level_enum LevelOf(Type type)
{
    switch (type) {
    case Type::Info: return spdlog::level::info;
    case Type::Warning: return spdlog::level::warn;
    case Type::Error: return spdlog::level::err;
    case Type::Exception: break;
    }
    return spdlog::level::critical;
}

spdlog::logger& Console()
{
    static spdlog::logger console = [] {
        spdlog::logger logger("console", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        logger.set_pattern("%T.%e %^%l%$: %v");
        logger.set_level(spdlog::level::warn);
        return logger;
    }();
    return console;
}

} // namespace

const Event<Type, std::string_view, std::string_view>& MessageLogged()
{
    static const Event<Type, std::string_view, std::string_view> event;
    return event;
}

void SetConsoleThreshold(Type lowest)
{
    Console().set_level(LevelOf(lowest));
}

void Write(Type type, std::string_view message, std::string_view origin)
{
    if (origin.empty())
        Console().log(LevelOf(type), "{}", message);
    else
        Console().log(LevelOf(type), "{} (in {})", message, origin);

    thread_local bool raising = false;
    if (raising)
        return;
    raising = true;
    Guard("a log handler", [&] { MessageLogged().Raise(type, message, origin); });
    raising = false;
}

} // namespace Quorvale::Engine::Log
