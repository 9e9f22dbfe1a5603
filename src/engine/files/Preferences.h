#pragma once

#include <string_view>

// Numbers kept under names, in a text file of the persistent folder that is rewritten at every change. Main thread.
namespace Quorvale::Engine::Preferences {

bool HasKey(std::string_view key);
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
// A failed write is logged; the value holds for this run and goes out with the next change.
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);

// Forgets what is in memory and reads the file again; lines that make no sense are skipped.
void Reload();

} // namespace Quorvale::Engine::Preferences
