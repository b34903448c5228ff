/*
 * Declares a reward presenter that holds no rules for particular reward kinds: its answers come
 * from a shared read-only entry, and its pictures from a callback passed in at construction. It
 * keeps no other state, so one instance can present many rewards of its entry.
 */
#pragma once
#include "rewards/presentation/IRewardPresenter.h"

#include <functional>
#include <memory>

namespace Orchardy::Scripts::Rewards {

struct RewardPresenterConfig;

// The presenter of one configuration entry; pictures come from the
// resolver's sprite sources through the callback.
class ConfigDrivenPresenter final : public IRewardPresenter,
                                    public std::enable_shared_from_this<ConfigDrivenPresenter> {
public:
    using RewardSpriteProvider = std::function<ResolvedRewardSprite(const RewardPresenterConfig&, const RewardData&)>;

    // Throws std::invalid_argument for a null entry. An empty sprite callback is accepted and
    // yields rewards without a resolved picture.
    ConfigDrivenPresenter(std::shared_ptr<const RewardPresenterConfig> config, RewardSpriteProvider spriteProvider);

    bool hasCustomPrefab() const override;
    bool hasCustomWindow() const override;
    bool hasCustomInfoView() const override;
    const std::string& GetCustomPrefab() const override;
    const std::string& GetCustomInfoViewPrefab() const override;
    const CollectAnimationSettings& collectAnimationSettings() const override;
    const std::string& infoType() const override;

    // extendMargin is the fraction left free on each side, clamped to 0 to 0.5; it matters only
    // with isExtend and a sprite that brings an extend size.
    void SetupView(IRewardView& view, const RewardData& data, bool isShowOneAmount, bool isExtend,
                   float extendMargin) const override;
    // The presenter must be owned by a shared_ptr, because it passes itself to the opener through
    // shared_from_this.
    std::type_index ShowWindow(const std::shared_ptr<IRewardPromise>& promise,
                               Core::IWindowService& windowService) override;
    ResolvedRewardSprite ResolveSprite(const RewardData& data) const override;
    std::shared_ptr<const platform::render::Sprite> ResolveCollectedSprite(const RewardData& data) const override;
    std::string FormatAmount(const RewardData& data) const override;

    const RewardPresenterConfig& config() const { return *_config; }

private:
    // Never null once constructed, which is why the methods use it unchecked.
    std::shared_ptr<const RewardPresenterConfig> _config;
    RewardSpriteProvider _spriteProvider;
};

} // namespace Orchardy::Scripts::Rewards
