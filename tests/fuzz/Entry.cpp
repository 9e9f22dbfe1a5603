#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/files/TemporaryFolder.h"
#include "fuzz/Target.h"
#include "persistence/SaveError.h"

using namespace Quorvale;

// The samples go into the corpus, if the first argument names one.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static const Engine::TemporaryFolder saveFolder;
    Engine::Files::SetFolders(saveFolder.Path(), Engine::Files::DefaultDataFolder());
    Log::SetConsoleThreshold(Log::Type::Exception);
    if (*argc > 1 && std::filesystem::is_directory((*argv)[1])) {
        for (int number = 0; const SaveBytes& sample : Fuzzing::Samples())
            Engine::Files::Write(fmt::format("{}/sample-{}", (*argv)[1], number++), sample);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        Fuzzing::Read({data, size});
    } catch (const DamagedSaveError&) {
        return 0; // refused, as it should be
    }
    return 0;
}
