#pragma once

#include "catalogue/ItemSet.h"
#include "core/RandomManager.h"
#include "core/assets/AssetBox.h"
#include "core/assets/BundleManager.h"
#include "support/EngineTest.h"

namespace Quorvale::Testing {

// The baked item tables and repeatable luck, without a world.
class CatalogueTest : public EngineTest {
protected:
    CatalogueTest()
    {
        BundleManager::LoadAllAtOnce();
        ItemSet::LoadItems(AssetBox("ItemBox"));
        RandomManager::Seed(1);
    }
};

} // namespace Quorvale::Testing
