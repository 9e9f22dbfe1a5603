#pragma once

#include "progression/achievements/BaseAchievementWrapper.h"

namespace Quorvale {

// For trying the achievements out: it names them by their working titles, asks no service and writes no file.
class EditorAchievementWrapper final : public BaseAchievementWrapper {
public:
    using BaseAchievementWrapper::BaseAchievementWrapper;

    void Init(IPlayerClient& playerClient) override;
};

} // namespace Quorvale
