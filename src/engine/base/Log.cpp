#include "engine/base/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>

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

Type TypeOf(spdlog::level::level_enum level)
{
    switch (level) {
    case spdlog::level::trace:
    case spdlog::level::debug:
    case spdlog::level::info: return Type::Info;
    case spdlog::level::warn: return Type::Warning;
    case spdlog::level::err: return Type::Error;
    default: return Type::Exception;
    }
}

// Hands each formatted line to the back end's writer.
class WriterSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit WriterSink(ConsoleWriter writer) : _writer(writer) {}

protected:
    void sink_it_(const spdlog::details::log_msg& message) override
    {
        spdlog::memory_buf_t line;
        formatter_->format(message, line);
        std::string_view text(line.data(), line.size());
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.remove_suffix(1);
        _writer(TypeOf(message.level), text);
    }
    void flush_() override {}

private:
    ConsoleWriter _writer;
};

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

void SetConsoleWriter(ConsoleWriter writer)
{
    auto sink = std::make_shared<WriterSink>(writer);
    sink->set_pattern("%T.%e %l: %v");
    Console().sinks().assign({std::move(sink)});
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
