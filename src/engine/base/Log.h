#pragma once

#include "engine/base/Enum.h"
#include "engine/base/Event.h"

#include <exception>
#include <fmt/core.h>
#include <string>
#include <string_view>

// A named enumeration prints as its name, or as its number when it has none.
template <Quorvale::NamedEnum E>
struct fmt::formatter<E> {
    constexpr auto parse(format_parse_context& context) { return context.begin(); }
    auto format(E value, format_context& context) const
    {
        const std::string_view name = Quorvale::EnumName(value);
        return name.empty() ? fmt::format_to(context.out(), "{}", static_cast<long long>(value))
                            : fmt::format_to(context.out(), "{}", name);
    }
};

// Usable from any thread.
namespace Quorvale::Engine::Log {

QUORVALE_ENUM(Type, int, Info, Warning, Error, Exception);

// Raised for every message on the thread that logged it, with the type, the message and where it was caught.
// A message logged by one of its handlers is written but not raised again.
const Event<Type, std::string_view, std::string_view>& MessageLogged();

// Messages below this type are not written to the console. The default is Warning.
void SetConsoleThreshold(Type lowest);

// Where console lines go instead of the standard error, for a back end whose console tells the types apart. The line
// has no newline. Set it once, before the threads start.
using ConsoleWriter = void (*)(Type type, std::string_view line);
void SetConsoleWriter(ConsoleWriter writer);

void Write(Type type, std::string_view message, std::string_view origin = {});

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Type::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Type::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Type::Error, fmt::format(format, std::forward<Args>(args)...));
}

inline void Exception(const std::exception& error, std::string_view origin = {})
{
    Write(Type::Exception, error.what(), origin);
}

// Runs the action, logging what it throws. Answers whether it ran to its end.
template <class Action>
bool Guard(std::string_view origin, Action&& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        Exception(error, origin);
        return false;
    }
}

} // namespace Quorvale::Engine::Log

namespace Quorvale {
namespace Log = Engine::Log;
}
