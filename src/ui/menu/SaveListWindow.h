#pragma once

#include "core/Main.h"
#include "core/pools/PoolManager.h"
#include "engine/base/Handle.h"
#include "persistence/WorldHelper.h"
#include "ui/framework/BaseWindow.h"
#include "ui/menu/SaveBannerView.h"

#include <vector>

namespace Quorvale {

// A scrolling list of saves, newest first, whose rows last for one showing.
class SaveListWindow : public BaseWindow {
public:
    void Hide() override;

protected:
    explicit SaveListWindow(Engine::GameObject& object);

    // The handlers get a record that outlives its row.
    template <class Banner, class Record, class OnChosen, class OnDelete>
    void List(std::vector<Record> records, OnChosen onChosen, OnDelete onDelete)
    {
        Clear();
        for (const Record& record : WorldHelper::NewestFirst(std::move(records))) {
            Banner& banner = *Main::Instance().GetPoolManager().Get<Banner>();
            banner.Init(record);
            banner.Chosen.Subscribe(*this, [onChosen, record] { onChosen(record); });
            banner.DeleteClicked.Subscribe(*this, [onDelete, record] { onDelete(record); });
            Add(banner);
        }
    }

    void Clear();

private:
    void Add(SaveBannerView& banner);

    Engine::GameObject& _grid;
    Ui::Scrollbar& _scrollbar;
    std::vector<Engine::Handle<SaveBannerView>> _banners;
};

} // namespace Quorvale
