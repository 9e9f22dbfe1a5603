/*
 * Grades a device by graphics memory, system memory and processor count. The constructor corrects
 * the facts first, so the grades are worked out from the corrected values on each call.
 */
#include "core/DeviceAnalyzer.h"

#include "engine/platform/System.h"

#include <algorithm>
#include <string_view>

namespace Quorvale {
namespace {

using enum DevicePerformance;

// These phones report less than they have.
constexpr std::pair<std::string_view, int> TrueMegabytes[] = {{"SM-G960", 4096}, {"SM-G965", 6144}};

} // namespace

DeviceFacts DeviceFacts::OfThisDevice()
{
    // OpenGL ES cannot tell its memory; phones and integrated graphics take it from the system's.
    const int memory = Engine::System::MemoryMegabytes();
    // A quarter of the memory counts as graphics memory: 4096 MB gives 1024 and grades High, while
    // 2048 MB gives 512 and grades only Medium.
    return {Engine::System::DeviceModel(), memory / 4, memory, Engine::System::ProcessorCount()};
}

DeviceAnalyzer::DeviceAnalyzer(DeviceFacts facts) : _facts(std::move(facts))
{
    for (const auto& [model, megabytes] : TrueMegabytes) {
        // Matches part of the name, so a model with a regional suffix is found too.
        if (_facts.model.find(model) != std::string::npos) {
            _facts.systemMegabytes = megabytes;
            // The graphics figure stays as reported; this flag lifts the graphics and processor
            // grades instead.
            _knownToBeFast = true;
            break;
        }
    }
}

DevicePerformance DeviceAnalyzer::GraphicsPerformance() const
{
    return _knownToBeFast || _facts.graphicsMegabytes > 512 ? High : _facts.graphicsMegabytes > 256 ? Medium : Low;
}

DevicePerformance DeviceAnalyzer::MemoryPerformance() const
{
    const int megabytes = _facts.systemMegabytes;
    // Limits at the edges: 2048 is Medium, 1500 and 1100 are Low, 1099 is ExtraLow. Only this
    // grade can be ExtraLow.
    return megabytes > 2048 ? High : megabytes > 1500 ? Medium : megabytes >= 1100 ? Low : ExtraLow;
}

DevicePerformance DeviceAnalyzer::ProcessorPerformance() const
{
    return _knownToBeFast || _facts.processorCount > 3 ? High : _facts.processorCount == 3 ? Medium : Low;
}

DevicePerformance DeviceAnalyzer::TotalPerformance() const
{
    return std::min({GraphicsPerformance(), MemoryPerformance(), ProcessorPerformance()});
}

} // namespace Quorvale
