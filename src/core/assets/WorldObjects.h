#pragma once

#include "core/assets/AssetBox.h"

#include <map>
#include <memory>
#include <string>

namespace Quorvale::Engine {
struct RigData;
}

namespace Quorvale {

// The boxes of bundled content.
class WorldObjects final {
public:
    const AssetBox& ItemBox() const { return _itemBox; }
    const AssetBox& EntityBox() const { return _entityBox; }
    const AssetBox& ParticleBox() const { return _particleBox; }
    const AssetBox& ParallaxBox() const { return _parallaxBox; }
    const AssetBox& ArmorSetBox() const { return _armorSetBox; }
    const AssetBox& LocalizationBox() const { return _localizationBox; }

    // A creature's rig from the entity box, read on first use: parsing it again for every new view cost a spawn
    // about a millisecond. Throws std::runtime_error as Engine::RigData::Load does. Main thread.
    std::shared_ptr<const Engine::RigData> Rig(const std::string& name);

private:
    AssetBox _itemBox{"ItemBox"};
    AssetBox _entityBox{"EntityBox"};
    AssetBox _particleBox{"ParticleBox"};
    AssetBox _parallaxBox{"ParallaxBox"};
    AssetBox _armorSetBox{"ArmorSetBox"};
    AssetBox _localizationBox{"LocalizationBox"};
    std::map<std::string, std::shared_ptr<const Engine::RigData>, std::less<>> _rigs;
};

} // namespace Quorvale
