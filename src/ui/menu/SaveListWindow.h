#pragma once

#include "core/Main.h"
#include "core/pools/PoolManager.h"
#include "engine/base/Handle.h"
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
        for (std::size_t i = 0; i < records.size(); ++i) {
            for (std::size_t later = i + 1; later < records.size(); ++later) {
                if (records[later].lastTimePlayed > records[i].lastTimePlayed)
                    std::swap(records[i], records[later]);
            }
            Banner& banner = *Main::Instance().GetPoolManager().Get<Banner>();
            banner.Init(records[i]);
            banner.Chosen.Subscribe(*this, [onChosen, record = records[i]] { onChosen(record); });
            banner.DeleteClicked.Subscribe(*this, [onDelete, record = records[i]] { onDelete(record); });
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
