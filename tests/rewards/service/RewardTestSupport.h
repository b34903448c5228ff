#pragma once
// A reward service over a plain container, with a controller for tests that
// writes what it applies into a ledger, so restarts can count applications.
#include "platform/di/Container.h"
#include "rewards/service/ContainerRewardController.h"
#include "rewards/service/PredefinedRewardContainers.h"
#include "rewards/service/RewardPromise.h"
#include "rewards/service/RewardService.h"

#include "platform/rx/MessageBroker.h"

#include <map>
#include <string>

namespace rewardtest {

using namespace Orchardy::Scripts::Rewards;

// Counts, by reward id, what the ledger controller applied.
struct Ledger {
    std::map<std::string, int> applied;
};

// Applies on entering Granted and, like an instant reward, completes itself.
class LedgerController final : public RewardController {
public:
    explicit LedgerController(Ledger& ledger, bool completesItself) : ledger_(ledger), completes_(completesItself) {}

protected:
    void OnBeforeGrantApply() override { ledger_.applied[_promise->data().id()] += _promise->data().count(); }
    void OnAfterGrantApply() override {
        if (completes_) _promise->Complete();
    }

private:
    Ledger& ledger_;
    bool completes_;
};

struct ServiceRig {
    explicit ServiceRig(Ledger& ledger) : factory(std::make_shared<RewardControllerFactory>(container)) {
        factory->Register<ContainerRewardController>("Container");
        factory->Register("Instant", [&ledger](di::Resolver&, IRewardService& s, std::shared_ptr<RewardPromise> p) {
            auto c = std::make_shared<LedgerController>(ledger, true);
            c->Construct(s, std::move(p));
            return std::shared_ptr<IRewardController>(c);
        });
        factory->Register("Presented", [&ledger](di::Resolver&, IRewardService& s, std::shared_ptr<RewardPromise> p) {
            auto c = std::make_shared<LedgerController>(ledger, false);
            c->Construct(s, std::move(p));
            return std::shared_ptr<IRewardController>(c);
        });
        service = std::make_shared<RewardService>(factory, containers);
    }

    di::Container container;
    rx::MessageBroker broker;
    std::shared_ptr<PredefinedRewardContainers> containers = std::make_shared<PredefinedRewardContainers>(broker);
    std::shared_ptr<RewardControllerFactory> factory;
    std::shared_ptr<RewardService> service;
};

} // namespace rewardtest
