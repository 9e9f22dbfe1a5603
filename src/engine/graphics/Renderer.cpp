#include "engine/graphics/Renderer.h"

#include <vector>

namespace Quorvale::Engine {
namespace {

std::vector<Renderer*> renderers;
uint64_t nextSerial = 0;

} // namespace

Renderer::Renderer() : _serial(nextSerial++), _slot(renderers.size())
{
    renderers.push_back(this);
}

Renderer::~Renderer()
{
    renderers.back()->_slot = _slot;
    renderers[_slot] = renderers.back();
    renderers.pop_back();
}

void Renderer::SetSharedMaterial(MaterialPtr material)
{
    _material = std::move(material);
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

} // namespace Quorvale::Engine
