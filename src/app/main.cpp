/*
 * Reads the command line, then prints the help or the version or else runs the game. Parse goes
 * through all the arguments before anything is acted on, so an unknown option is an error even
 * beside --help. Help wins over version, and both over playing. Whatever is wrong is thrown as an
 * exception, which main shows as a fatal error before it returns 1.
 */
#include "app/GameProbes.h"
#include "app/GameScenes.h"
#include "core/assets/BuildSettings.h"
#include "engine/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/files/Files.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scenes.h"
#include "scenarios/developer/DeveloperScenes.h"

#include <algorithm>
#include <fmt/core.h>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>

namespace {

using namespace Quorvale;

// This is a format string: main fills the braces with the default save folder, so a literal brace
// added here would have to be doubled.
constexpr std::string_view Usage = R"(usage: bramblecot [OPTIONS]
  --save-dir DIR   where saves and settings go (default: {})
  --data-dir DIR   the game's data (default: "data" beside the program)
  --window WxH     the window's size (default: 1280x720)
  --scene NAME     start a developer scene instead of the game
  --version        print the version
  --help           print this

developer scenes:
)";

struct CommandLine {
    Engine::ApplicationOptions options{.title = "Bramblecot",
                                       .persistentFolder = Engine::Files::DefaultPersistentFolder(),
                                       .dataFolder = Engine::Files::DefaultDataFolder()};
    // Empty means the game itself, which starts at its splash scene.
    std::optional<std::string> scene;
    bool help = false;
    bool version = false;
};

void ParseWindowSize(std::string_view text, Engine::ApplicationOptions& options)
{
    constexpr int Smallest = 240;
    constexpr int Largest = 8192;
    const auto sides = Engine::Text::Split(text, 'x');
    // A side that is not a number becomes 0 and fails the lower limit. For "1280" alone front and
    // back are the same piece, so both sides read 1280 and only the count of pieces turns it down.
    options.width = Engine::Text::ParseInt(sides.front()).value_or(0);
    options.height = Engine::Text::ParseInt(sides.back()).value_or(0);
    // The limits hold for the shorter and the longer side, so an upright window such as 720x1280
    // passes as well.
    const auto [shorter, longer] = std::minmax(options.width, options.height);
    if (sides.size() != 2 || shorter < Smallest || longer > Largest)
        throw std::invalid_argument(fmt::format("--window takes a size such as 1280x720, not '{}'", text));
}

std::string DeveloperScene(std::string name)
{
    // Checked while parsing, so that a mistyped name is reported before the application is made.
    const auto scenes = DeveloperScenes::All();
    if (std::ranges::find(scenes, name, &DeveloperScenes::Scene::name) == scenes.end())
        throw std::invalid_argument(fmt::format("there is no scene named '{}'; try --help", name));
    return name;
}

CommandLine Parse(std::span<char*> arguments)
{
    CommandLine line;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        const std::string_view option = *argument;
        // Moves the loop's own iterator on to the value, and the loop's step then passes it: in
        // "--window 800x600 --help" the next option read is --help. The word after an option is
        // taken as its value even if it begins with dashes; a missing or empty one throws.
        const auto value = [&]() -> std::string {
            ++argument;
            if (argument == arguments.end() || **argument == '\0')
                throw std::invalid_argument(fmt::format("{} needs a value", option));
            return *argument;
        };
        if (option == "--save-dir")
            line.options.persistentFolder = std::filesystem::absolute(value());
        else if (option == "--data-dir")
            line.options.dataFolder = std::filesystem::absolute(value());
        else if (option == "--window")
            ParseWindowSize(value(), line.options);
        else if (option == "--scene")
            line.scene = DeveloperScene(value());
        else if (option == "--help")
            line.help = true;
        else if (option == "--version")
            line.version = true;
        else
            throw std::invalid_argument(fmt::format("unknown option '{}'; try --help", option));
    }
    return line;
}

// Each step in a frame of its own, so that a page's start holds it for no longer than one of them.
void Play(CommandLine line)
{
    line.options.startInSteps = true;
    auto application = std::make_unique<Engine::Application>(line.options);
    // Registered ahead of the step below, which looks up its first scene by name and needs the
    // scenes installed.
    application->WhenStarted(GameScenes::Install);
    application->WhenStarted([scene = line.scene] {
        DeveloperScenes::Install();
        GameProbes::Install();
        if (scene)
            Log::SetConsoleThreshold(Log::Type::Info);
        Engine::Scenes::Load(Engine::Scenes::IndexOf(scene.value_or("Splash")));
    });
    Engine::Application::Run(std::move(application));
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const CommandLine line = Parse({argv + 1, argv + argc});
        if (line.help) {
            fmt::print(Usage, Engine::Files::DefaultPersistentFolder().string());
            for (const auto& scene : DeveloperScenes::All())
                fmt::print("  {:<16} {}\n", scene.name, scene.description);
        } else if (line.version) {
            // No application is made on this path, so the folders are set here, before the build
            // settings are asked for; --data-dir thus counts for --version too.
            Engine::Files::SetFolders(line.options.persistentFolder, line.options.dataFolder);
            fmt::print("Bramblecot {}\n", BuildSettings::Instance().buildVersion);
        } else {
            Play(line);
        }
        return 0;
    } catch (const std::exception& error) {
        Engine::Platform::ShowFatalError(error.what());
        return 1;
    }
}
