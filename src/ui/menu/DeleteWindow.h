/*
 * Declares a confirmation window that remembers one world or one player at a time and answers with
 * the event for that kind.
 */
#pragma once

#include "ui/framework/BaseWindow.h"
#include "ui/localization/UIText.h"
#include "world/WorldData.h"
#include "world/records/PlayerData.h"

#include <variant>

namespace Quorvale {

// Asks before a world or a player is deleted. Its root does the deleting.
class DeleteWindow final : public BaseWindow {
public:
    explicit DeleteWindow(Engine::GameObject& object);

    // Both events pass a reference to a copy that lives just as long as the raise, so a handler
    // that needs the data later has to copy it.
    Engine::Event<const WorldData&> WorldDeleted;
    Engine::Event<const PlayerData&> PlayerDeleted;

    using BaseWindow::Show;
    void Show(const WorldData& world);
    void Show(const PlayerData& player);
    void Hide() override;

private:
    void Ask(UIText question, const std::string& name, std::string_view icon);
    void Confirm();

    Ui::Text& _confirmText;
    Ui::Text& _name;
    Ui::Text& _lastTimePlayed;
    Ui::Image& _icon;
    // The empty state means that nothing is being asked.
    std::variant<std::monostate, WorldData, PlayerData> _record;
};

} // namespace Quorvale
