#pragma once
#include "core/time/TimerV2.h"
#include "core/windows/WindowData.h"
#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"
#include "platform/task/Task.h"
#include "promotions/quest_offer/QuestOfferConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Rewards {
class IRewardPromise;
}

namespace Orchardy::Scripts::Promotions {

struct QuestOfferWindowData : Core::WindowData {};

// What a purchase of the quest offer paid: the promises are registered, not
// granted; the window grants each row when the player claims it.
struct QuestOfferBuyResult {
    bool isSuccess = false;
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> paidPromises;
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> freePromises;

    static QuestOfferBuyResult Failed() { return {}; }
};

// The quest offer as its window and badge see it.
class IQuestOfferService {
public:
    virtual ~IQuestOfferService() = default;
    // An offer is running; the badge's availability too.
    virtual const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isRedDotActiveRx() const = 0;
    // An offer started for a stage: an open window shows the new content.
    virtual rx::Observable<rx::Unit> forceRefreshRx() const = 0;
    virtual const Core::TimerV2& timer() const = 0;
    virtual bool isBuying() const = 0;
    virtual QuestOfferConfig currentConfig() const = 0;
    // Two calls while one purchase runs share that purchase's result.
    virtual task::Task<QuestOfferBuyResult> BuyCurrent(std::string source) = 0;
    // The running purchase's result; failed at once when none runs.
    virtual task::Task<QuestOfferBuyResult> WaitForBuyResult() = 0;
    // Empty while the store does not know the variant's product.
    virtual std::string GetCurrentPrice() const = 0;
    virtual void ShowWindowEnqueue(std::string source) = 0;
};

} // namespace Orchardy::Scripts::Promotions
