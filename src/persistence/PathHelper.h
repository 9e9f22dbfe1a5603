#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// The layout of the save folder and of the packaged templates. Asking for a path creates the folders
// that lead to it, and throws SaveError when that fails. Any thread.
namespace Quorvale::PathHelper {

using Path = std::filesystem::path;

constexpr int TestTemplate = 666;
constexpr int LastTemplate = 3;
constexpr std::string_view TemplateFileList = "FileNames.txt";

Path SavePath();
Path WorldDataSavePath();
Path WorldDataPath(int worldId);
Path FilePath(int worldId, std::string_view fileName);
Path PlayerDataSavePath();
Path WorldMapSavePath();
Path QuestsSavePath();
Path ScreenshotsSavePath();

// These two also throw SaveError for an id that IsValidPlayerId refuses.
Path PlayerDataPath(std::string_view playerId);
Path WorldMapPath(std::string_view playerId, int worldId);

// Where these folders are or would be; neither is created.
Path WorldFolder(int worldId);
Path PlayerFolder(std::string_view playerId);

// An id goes into file names, so it must be one plain piece of a name.
bool IsValidPlayerId(std::string_view playerId);

Path GetStreamingAssetsDataPath(std::string_view fileName);
// "world_<number>"
std::string TemplateFolderName(int templateNumber);
Path TemplateFilePath(int templateNumber, std::string_view fileName);

// The number of the template that a world with this seed was copied from: 0 to 3, or 666.
int GetRndBasedOnSeed(std::int64_t seed);

} // namespace Quorvale::PathHelper
