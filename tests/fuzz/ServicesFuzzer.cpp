#include "engine/files/Files.h"
#include "fuzz/Target.h"
#include "services/ServiceSettings.h"

namespace Quorvale {

std::vector<SaveBytes> Fuzzing::Samples()
{
    return {Engine::Files::Read(Engine::Files::DataFolder() / "Tables/Services.json").value()};
}

void Fuzzing::Read(SaveView content)
{
    Engine::Files::Write(Engine::Files::PersistentFolder() / "services.json", content);
    ServiceSettings::Reload();
}

} // namespace Quorvale
