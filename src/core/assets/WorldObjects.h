#pragma once

#include "core/assets/AssetBox.h"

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

private:
    AssetBox _itemBox{"ItemBox"};
    AssetBox _entityBox{"EntityBox"};
    AssetBox _particleBox{"ParticleBox"};
    AssetBox _parallaxBox{"ParallaxBox"};
    AssetBox _armorSetBox{"ArmorSetBox"};
    AssetBox _localizationBox{"LocalizationBox"};
};

} // namespace Quorvale
