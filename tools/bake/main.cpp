/*
 * Reads the command line, prepares the output folders and runs the bake steps in order, or just
 * the one named by --only. The exit code is 0 when every step run succeeded, 1 when one failed and
 * 2 for a wrong command line.
 */
#include "bake/Steps.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"

#include <chrono>
#include <cstdio>
#include <span>

namespace {

using namespace Quorvale;

constexpr std::string_view Usage =
    "usage: bramblecot-bake --source PROJECT --output FOLDER [--only STEP]\n"
    "Turns PROJECT/content into FOLDER/data and FOLDER/web-icons, and draws FOLDER/sheets to look at.\n";

// Turns an exception into a printed error and false, so that the loop in main can go on.
bool RunStep(const Bake::Step& step, const Bake::Context& context)
{
    try {
        context.IfChanged(step.name, step.inputs, [&] {
            const auto start = std::chrono::steady_clock::now();
            step.run(context);
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            fmt::print("baked {} in {:.1f} s\n", step.name, elapsed.count());
        });
        return true;
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}: {}\n", step.name, error.what());
        return false;
    }
}

} // namespace

int main(int argc, char** argv)
{
    Bake::Path source;
    Bake::Path output;
    std::string_view only;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option == "--source")
            source = std::filesystem::absolute(argv[i + 1]);
        else if (option == "--output")
            output = std::filesystem::absolute(argv[i + 1]);
        else if (option == "--only")
            only = argv[i + 1];
    }
    // Two options make argc 1 + 4 = 5, and --only makes it 7. An unknown or repeated option upsets
    // the count and so brings up the usage.
    if (source.empty() || output.empty() || argc != (only.empty() ? 5 : 7)) {
        fmt::print(stderr, "{}", Usage);
        return 2;
    }

    const Bake::Context context{source,          source / "content",  output / "data", output / "sheets",
                                output / "bake", output / "web-icons"};
    // Has to come before the folders are created, after which data would always exist. Dropping
    // work along with it keeps leftovers from outliving the data they belong to.
    if (!std::filesystem::exists(context.data))
        std::filesystem::remove_all(context.work);
    for (const Bake::Path& folder : {context.data, context.sheets, context.work})
        std::filesystem::create_directories(folder);
    Engine::Files::SetFolders(context.work, context.data);

    // A failed step does not hide what the others have to say.
    bool succeeded = true;
    for (const Bake::Step& step : Bake::AllSteps()) {
        if (only.empty() || only == step.name)
            succeeded &= RunStep(step, context);
    }
    return succeeded ? 0 : 1;
}
