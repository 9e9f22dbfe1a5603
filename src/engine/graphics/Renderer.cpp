/*
 * Keeps two vectors of renderer pointers, one of all that exist and one of those that run, while
 * each renderer holds its own index in both. Joining appends and leaving fills the gap with the
 * last entry, so neither needs a search or a shift.
 */
#include "engine/graphics/Renderer.h"

#include <limits>
#include <vector>

namespace Quorvale::Engine {
namespace {

constexpr uint32_t NotRunning = std::numeric_limits<uint32_t>::max();

std::vector<Renderer*> renderers;
// Kept apart, as a crowd has many that are not, such as its hidden bars, and a camera need not read them.
std::vector<Renderer*> running;
uint64_t nextSerial = 0;

} // namespace

Renderer::Renderer() : _serial(nextSerial++), _slot(static_cast<uint32_t>(renderers.size())), _runningSlot(NotRunning)
{
    renderers.push_back(this);
}

Renderer::~Renderer()
{
    if (_runningSlot != NotRunning) {
        // With A, B, C listed and A leaving, C takes slot 0 and the list becomes C, B. When the
        // last one leaves, it overwrites itself and only the pop counts.
        running.back()->_runningSlot = _runningSlot;
        running[_runningSlot] = running.back();
        running.pop_back();
    }
    renderers.back()->_slot = _slot;
    renderers[_slot] = renderers.back();
    renderers.pop_back();
}

void Renderer::RunningChanged()
{
    _drawnObject = &GetGameObject();
    // The slot tells whether it is listed already, so a repeated call neither adds it twice nor
    // removes another.
    if (IsActiveAndEnabled() && _runningSlot == NotRunning) {
        _runningSlot = static_cast<uint32_t>(running.size());
        running.push_back(this);
    } else if (!IsActiveAndEnabled() && _runningSlot != NotRunning) {
        running.back()->_runningSlot = _runningSlot;
        running[_runningSlot] = running.back();
        running.pop_back();
        _runningSlot = NotRunning;
    }
}

void Renderer::SetSharedMaterial(MaterialPtr material)
{
    _material = std::move(material);
    // The next OwnMaterial call must copy again, or it would write to the shared one.
    _ownsMaterial = false;
}

Material& Renderer::OwnMaterial()
{
    if (!_ownsMaterial)
        _material = _material ? _material->Clone() : std::make_shared<Material>();
    _ownsMaterial = true;
    return *_material;
}

std::span<Renderer* const> Renderer::All()
{
    return renderers;
}

std::span<Renderer* const> Renderer::Running()
{
    return running;
}

} // namespace Quorvale::Engine
