#include "engine/base/Log.h"

#include <spdlog/sinks/sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <ctime>
#include <iterator>
#include <memory>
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

// Hands each line to the back end's writer, as "12:34:56.789 info: what happened". It writes the line itself rather
// than through a pattern: compiling one, as the sink that takes a pattern does when it is made (twice, with its
// default), and running its many parts held a slow phone's page for most of a frame at the game's first line.
class WriterSink final : public spdlog::sinks::sink {
public:
    explicit WriterSink(ConsoleWriter writer) : _writer(writer) {}

    void log(const spdlog::details::log_msg& message) override
    {
        const auto sinceEpoch = message.time.time_since_epoch();
        const std::time_t seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
        const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000;
        std::tm local{};
        localtime_r(&seconds, &local);
        spdlog::memory_buf_t line;
        fmt::format_to(std::back_inserter(line), "{:02}:{:02}:{:02}.{:03} {}: ", local.tm_hour, local.tm_min,
                       local.tm_sec, milliseconds, spdlog::level::to_string_view(message.level));
        line.append(message.payload.begin(), message.payload.end());
        std::string_view text(line.data(), line.size());
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.remove_suffix(1);
        const std::lock_guard lock(_mutex);
        _writer(TypeOf(message.level), text);
    }
    void flush() override {}
    void set_pattern(const std::string&) override {}
    void set_formatter(std::unique_ptr<spdlog::formatter>) override {}

private:
    ConsoleWriter _writer;
    std::mutex _mutex;
};

// Where the console's lines go and from which kind on, kept until the console is first written to: made at once,
// its formatters would be part of the program's static start, before the page shows anything.
struct ConsoleSettings {
    std::mutex mutex;
    ConsoleWriter writer = nullptr;
    spdlog::level::level_enum threshold = spdlog::level::warn;
    std::unique_ptr<spdlog::logger> made;
};

ConsoleSettings& Settings()
{
    static ConsoleSettings settings;
    return settings;
}

spdlog::sink_ptr SinkFor(ConsoleWriter writer)
{
    if (!writer) {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        sink->set_pattern("%T.%e %^%l%$: %v");
        return sink;
    }
    return std::make_shared<WriterSink>(writer);
}

// The console, made at the first line it shows.
spdlog::logger* Console(spdlog::level::level_enum level)
{
    ConsoleSettings& settings = Settings();
    const std::lock_guard lock(settings.mutex);
    if (level < settings.threshold)
        return nullptr;
    if (!settings.made) {
        settings.made = std::make_unique<spdlog::logger>("console", SinkFor(settings.writer));
        settings.made->set_level(settings.threshold);
    }
    return settings.made.get();
}

} // namespace

const Event<Type, std::string_view, std::string_view>& MessageLogged()
{
    static const Event<Type, std::string_view, std::string_view> event;
    return event;
}

void SetConsoleThreshold(Type lowest)
{
    ConsoleSettings& settings = Settings();
    const std::lock_guard lock(settings.mutex);
    settings.threshold = LevelOf(lowest);
    if (settings.made)
        settings.made->set_level(settings.threshold);
}

void SetConsoleWriter(ConsoleWriter writer)
{
    ConsoleSettings& settings = Settings();
    const std::lock_guard lock(settings.mutex);
    settings.writer = writer;
    if (settings.made)
        settings.made->sinks().assign({SinkFor(writer)});
}

void Write(Type type, std::string_view message, std::string_view origin)
{
    if (spdlog::logger* const console = Console(LevelOf(type))) {
        if (origin.empty())
            console->log(LevelOf(type), "{}", message);
        else
            console->log(LevelOf(type), "{} (in {})", message, origin);
    }

    thread_local bool raising = false;
    if (raising)
        return;
    raising = true;
    Guard("a log handler", [&] { MessageLogged().Raise(type, message, origin); });
    raising = false;
}

} // namespace Quorvale::Engine::Log
