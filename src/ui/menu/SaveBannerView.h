#pragma once

#include "core/IPoolable.h"
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "ui/Toolkit.h"

#include <string>

namespace Quorvale {

// One row of a list of saves: a name to choose and a button to delete it.
class SaveBannerView : public Engine::Behaviour, public IPoolable {
public:
    static constexpr PoolPolicy Pooling{.phase = PoolPhase::Menu, .startCapacity = 1, .maxCapacity = 10};

    // Subscriptions end when the row goes back to its pool.
    Engine::Event<> Chosen;
    Engine::Event<> DeleteClicked;

    void DisableEditButton();
    void Clear();

    void OnGetFromPool() override;
    void OnPutToPool() override;

protected:
    SaveBannerView(Engine::GameObject& object, std::string_view button, std::string_view deleteButton);

    void Fill(std::string objectName, std::string shownName);

private:
    Ui::Button& _deleteButton;
    Ui::Text& _name;
    Engine::Connections _clicks;
};

struct PlayerData;
struct WorldData;

class PlayerBannerView final : public SaveBannerView {
public:
    static PlayerBannerView* CreatePooled();

    explicit PlayerBannerView(Engine::GameObject& object) : SaveBannerView(object, "PlayerButton", "DeleteButton") {}

    void Init(const PlayerData& player);
};

class WorldBanerView final : public SaveBannerView {
public:
    static WorldBanerView* CreatePooled();

    explicit WorldBanerView(Engine::GameObject& object) : SaveBannerView(object, "WorldButton", "EditButton") {}

    // The name is shown up to its first "$".
    void Init(const WorldData& world);
};

} // namespace Quorvale
