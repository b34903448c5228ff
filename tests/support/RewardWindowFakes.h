#pragma once
// Fakes the reward windows meet in tests: a reward service that knows one
// chest, a presentation service that flies nothing, and a presenter base that
// draws each reward with the picture its id names. Header-only: the test
// binaries that use it link the reward libraries, the support library does not.
#include "rewards/presentation/CollectAnimationSettings.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/presentation/IRewardPresenter.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "ui/windows/IWindowService.h"

#include "platform/render/Sprite.h"
#include "platform/task/CompletedTasks.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace testsupport {

using RewardSpriteMap = std::map<std::string, std::shared_ptr<const platform::render::Sprite>>;

// A chest holding `children`: all a reward window asks the reward service.
struct ChestRewardService final : Orchardy::Scripts::Rewards::IRewardService {
    using IRewardPromise = Orchardy::Scripts::Rewards::IRewardPromise;
    using RewardPromise = Orchardy::Scripts::Rewards::RewardPromise;
    using RewardData = Orchardy::Scripts::Rewards::RewardData;
    using PromiseList = Orchardy::Scripts::Rewards::PromiseList;

    rx::Observable<std::shared_ptr<IRewardPromise>> onRewardRegistered() const override { return s.AsObservable(); }
    rx::Observable<std::shared_ptr<IRewardPromise>> onRewardToGrant() const override { return s.AsObservable(); }
    rx::Observable<PromiseList> onInnerRewardsToGrant() const override { return l.AsObservable(); }
    bool isAnyMissedRewards() const override { return false; }
    std::shared_ptr<RewardPromise> Register(const RewardData&, std::optional<std::string>) override { return nullptr; }
    bool TryUnwrapContainer(const RewardData&, std::vector<RewardData>&) override { return false; }
    bool TryGetInnerPromises(const IRewardPromise& p, std::vector<std::shared_ptr<RewardPromise>>& out) override {
        if (&p != chest.get()) return false;
        out = children;
        return true;
    }
    bool IsContainer(const IRewardPromise& p) override { return &p == chest.get(); }
    task::Task<> GrantMissedRewards() override { return task::CompletedTask(); }
    void GrantInParallel(const PromiseList&, bool) override {}
    rx::Subject<std::shared_ptr<IRewardPromise>> s;
    rx::Subject<PromiseList> l;
    std::shared_ptr<RewardPromise> chest = RewardPromise::Create(RewardData("TreasureChest1", 1, "Container"));
    std::vector<std::shared_ptr<RewardPromise>> children;
};

// For screens that end before the flights: nothing here is asked to fly.
struct IdlePresentation final : Orchardy::Scripts::Rewards::IRewardPresentationService {
    using IRewardPromise = Orchardy::Scripts::Rewards::IRewardPromise;
    using IRewardCollector = Orchardy::Scripts::Rewards::IRewardCollector;
    using StartPositions = Orchardy::Scripts::Rewards::StartPositions;

    void PresentAndGrant(const std::vector<std::shared_ptr<IRewardPromise>>&, const StartPositions&, bool, bool) override {}
    IRewardPromise& PresentAndGrant(const std::shared_ptr<IRewardPromise>& p, platform::Vector2, bool) override { return *p; }
    task::Task<void> Collect(const std::shared_ptr<IRewardPromise>&, platform::Vector2) override {
        return task::CompletedTask();
    }
    void RegisterAnimationSource(const IRewardPromise&, platform::Vector2) override {}
    void RegisterAnimationSources(const StartPositions&) override {}
    task::Task<void> PlaySingleCollectAnimation(const std::shared_ptr<IRewardPromise>&) override {
        return task::CompletedTask();
    }
    void RegisterAnchor(IRewardCollector&) override {}
    void UnregisterAnchor(IRewardCollector&) override {}
    IRewardCollector* GetAnchorForReward(const std::string&) const override { return nullptr; }
};

// A presenter with no custom views or windows that resolves each reward's
// picture by its id and writes amounts as plain numbers; a test says in
// SetupView which amounts its cells show.
struct PicturePresenterBase : Orchardy::Scripts::Rewards::IRewardPresenter {
    using RewardData = Orchardy::Scripts::Rewards::RewardData;

    explicit PicturePresenterBase(const RewardSpriteMap& pictures) : pictures(pictures) {}
    bool hasCustomPrefab() const override { return false; }
    bool hasCustomWindow() const override { return false; }
    bool hasCustomInfoView() const override { return false; }
    const std::string& GetCustomPrefab() const override { return empty; }
    const std::string& GetCustomInfoViewPrefab() const override { return empty; }
    const Orchardy::Scripts::Rewards::CollectAnimationSettings& collectAnimationSettings() const override {
        return settings;
    }
    const std::string& infoType() const override { return empty; }
    std::type_index ShowWindow(const std::shared_ptr<Orchardy::Scripts::Rewards::IRewardPromise>&,
                               Orchardy::Scripts::Core::IWindowService&) override {
        return typeid(void);
    }
    Orchardy::Scripts::Rewards::ResolvedRewardSprite ResolveSprite(const RewardData& data) const override {
        const auto found = pictures.find(data.id());
        return {found == pictures.end() ? nullptr : found->second, std::nullopt, false};
    }
    std::shared_ptr<const platform::render::Sprite> ResolveCollectedSprite(const RewardData& data) const override {
        return ResolveSprite(data).sprite;
    }
    std::string FormatAmount(const RewardData& d) const override { return std::to_string(d.count()); }

    const RewardSpriteMap& pictures;
    std::string empty;
    Orchardy::Scripts::Rewards::CollectAnimationSettings settings;
};

} // namespace testsupport
