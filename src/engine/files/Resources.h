#pragma once

#include "engine/base/Json.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Files of the read-only data folder, by a path such as "Layouts/Hotbar.json". A missing one throws. Any thread.
namespace Quorvale::Engine::Resources {

bool Exists(std::string_view path);
std::vector<std::uint8_t> Read(std::string_view path);
std::string ReadText(std::string_view path);
Json ReadJson(std::string_view path);
// The paths of the folder's files, sorted.
std::vector<std::string> List(std::string_view folder);

} // namespace Quorvale::Engine::Resources
