/*
 * Stands in for the services and HUD parts around the flight controllers, recording the calls that
 * tests check and giving neutral answers to the rest. Asynchronous methods return tasks that are
 * already complete, so these fakes never add waiting frames of their own. A test puts Counter and
 * Collector on scene nodes, registers the collector in Anchors and reads the results from the
 * public fields.
 */
#pragma once
// Fakes the flight controllers meet: the sound service, HUD collectors, a
// presenter and the presentation service's collector registry.
#include "core/audio/ISoundService.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/task/CompletedTasks.h"
#include "rewards/presentation/CollectAnimationSettings.h"
#include "rewards/presentation/IRewardCollector.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/presentation/IRewardPresenter.h"
#include "ui/collect/ICurrencyView.h"

#include <map>
#include <string>
#include <typeindex>
#include <vector>

namespace flighttest {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Rewards;

struct Sounds final : Core::Audio::ISoundService {
    void SetVolume(float) override {}
    // The three overloads write to one list, so a test can count sounds without knowing which one
    // was called. An empty path would be listed too, so an empty list means that Play was not
    // called at all.
    void Play(const std::string& path) override { played.push_back(path); }
    void Play(const std::string& path, const task::CancellationToken&) override { played.push_back(path); }
    void Play(const std::string& path, bool, const task::CancellationToken&) override { played.push_back(path); }
    void Preload(const std::string&) override {}
    std::vector<std::string> played;
};

// The counter the icons land on, above the collector in the HUD.
struct Counter final : platform::scene::Component, UI::ICurrencyView {
    // Icons aim at the counter's own node, so its place in the scene decides where they land.
    platform::scene::Node* animationAnchor() const override { return &node(); }
    void PlayOnCollectAnimation() override { ++landed; }
    int landed = 0;
};

struct Collector final : platform::scene::Component, IRewardCollector {
    std::string type;
    // The list belongs to the test and may be null, in which case appearing and disappearing leave
    // no trace.
    std::vector<std::string>* events = nullptr;
    const std::string& rewardType() const override { return type; }
    platform::Vector2 position() const override { return {node().position().x, node().position().y}; }
    // The event is noted during the call itself, which is why a test can find it directly after
    // Play.
    task::Task<void> Appear() override {
        if (events) events->push_back("appear");
        return task::CompletedTask();
    }
    task::Task<void> Disappear() override {
        if (events) events->push_back("disappear");
        return task::CompletedTask();
    }
};

struct Presenter final : IRewardPresenter {
    CollectAnimationSettings settings;
    // The string getters return references, so the empty text has to be a member that lives as
    // long as the presenter.
    std::string empty;
    bool hasCustomPrefab() const override { return false; }
    bool hasCustomWindow() const override { return false; }
    bool hasCustomInfoView() const override { return false; }
    const std::string& GetCustomPrefab() const override { return empty; }
    const std::string& GetCustomInfoViewPrefab() const override { return empty; }
    const CollectAnimationSettings& collectAnimationSettings() const override { return settings; }
    const std::string& infoType() const override { return empty; }
    // How the view was asked to show an amount of one, per set-up.
    mutable std::vector<bool> showOneAmount;
    // The interface makes this method const, so the list it adds to is mutable.
    void SetupView(IRewardView&, const RewardData&, bool isShowOneAmount, bool, float) const override {
        showOneAmount.push_back(isShowOneAmount);
    }
    std::type_index ShowWindow(const std::shared_ptr<IRewardPromise>&, Core::IWindowService&) override {
        return typeid(void);
    }
    ResolvedRewardSprite ResolveSprite(const RewardData&) const override { return {}; }
    std::shared_ptr<const platform::render::Sprite> ResolveCollectedSprite(const RewardData&) const override {
        return nullptr;
    }
    std::string FormatAmount(const RewardData&) const override { return {}; }
};

struct Anchors final : IRewardPresentationService {
    // The pointers are not owned. Scene nodes hold the collectors, so a collector must outlive its
    // entry or be unregistered first.
    std::map<std::string, IRewardCollector*> byType;
    void PresentAndGrant(const std::vector<std::shared_ptr<IRewardPromise>>&, const StartPositions&, bool, bool) override {}
    // The result refers to the caller's promise, so the pointer must not be null.
    IRewardPromise& PresentAndGrant(const std::shared_ptr<IRewardPromise>& p, platform::Vector2, bool) override { return *p; }
    task::Task<void> Collect(const std::shared_ptr<IRewardPromise>&, platform::Vector2) override { return task::CompletedTask(); }
    void RegisterAnimationSource(const IRewardPromise&, platform::Vector2) override {}
    void RegisterAnimationSources(const StartPositions&) override {}
    task::Task<void> PlaySingleCollectAnimation(const std::shared_ptr<IRewardPromise>&) override { return task::CompletedTask(); }
    // There is one collector per type: registering a second one replaces the first.
    void RegisterAnchor(IRewardCollector& c) override { byType[c.rewardType()] = &c; }
    void UnregisterAnchor(IRewardCollector& c) override { byType.erase(c.rewardType()); }
    // A null result is how a controller learns that no collector is on screen for a type.
    IRewardCollector* GetAnchorForReward(const std::string& type) const override {
        auto found = byType.find(type);
        return found == byType.end() ? nullptr : found->second;
    }
};

} // namespace flighttest
