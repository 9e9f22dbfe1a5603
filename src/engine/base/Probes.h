#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Named read-outs of the running game's state, for tests that drive the real program from outside, such as the
// browser test, which can see only the page. Main thread.
namespace Quorvale::Engine::Probes {

// Given what follows the probe's name in a question ("tile 10 20" asks the probe "tile" about "10 20").
using Reader = std::function<std::string(std::string_view arguments)>;

// Replaces any probe of the same name, which is one word: a question's first space ends the name. Throws on a name
// with a space, which no question could reach. A reader must cope with a game that has not started or has ended.
void Set(std::string name, Reader read);
// Nothing for a name that was never set.
std::optional<std::string> Read(std::string_view question);

} // namespace Quorvale::Engine::Probes
