/*
 * Answers a reward screen's questions from one configuration entry and fills reward views from it.
 * SetupView asks the sprite callback for a picture, scales it if wanted, adds the amount text and
 * passes the result to the view in one call. The flight picture and the window follow the same
 * pattern: the entry decides, and the callback or the entry's opener does the work.
 */
#include "rewards/presentation/ConfigDrivenPresenter.h"

#include "rewards/presentation/IRewardView.h"
#include "rewards/presentation/IRewardWindowOpener.h"
#include "rewards/presentation/RewardPresenterConfig.h"
#include "rewards/presentation/RewardViewData.h"
#include "rewards/records/RewardData.h"

#include "data/localization/LocalizationUtils.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace Orchardy::Scripts::Rewards {

ConfigDrivenPresenter::ConfigDrivenPresenter(std::shared_ptr<const RewardPresenterConfig> config,
                                             RewardSpriteProvider spriteProvider)
    : _config(std::move(config)), _spriteProvider(std::move(spriteProvider)) {
    if (!_config) throw std::invalid_argument("ConfigDrivenPresenter needs an entry");
}

bool ConfigDrivenPresenter::hasCustomPrefab() const { return !_config->prefabOverride.empty(); }
bool ConfigDrivenPresenter::hasCustomWindow() const { return _config->hasCustomWindow(); }
bool ConfigDrivenPresenter::hasCustomInfoView() const { return _config->hasCustomInfoView(); }
// The reference points into the shared entry, so it holds for as long as this presenter or another
// owner keeps that entry alive.
const std::string& ConfigDrivenPresenter::GetCustomPrefab() const { return _config->prefabOverride; }
const std::string& ConfigDrivenPresenter::GetCustomInfoViewPrefab() const { return _config->infoViewPrefabOverride; }
const CollectAnimationSettings& ConfigDrivenPresenter::collectAnimationSettings() const {
    return _config->collectAnimationSettings;
}
const std::string& ConfigDrivenPresenter::infoType() const { return _config->infoType; }

void ConfigDrivenPresenter::SetupView(IRewardView& view, const RewardData& data, bool isShowOneAmount, bool isExtend,
                                      float extendMargin) const {
    const ResolvedRewardSprite resolved = ResolveSprite(data);
    RewardViewData viewData;
    viewData.sprite = resolved.sprite;
    viewData.hasMaxLvlStar = resolved.isMaxLvl;
    if (isExtend && resolved.scaleToExtend) {
        const float margin = std::clamp(extendMargin, 0.f, 0.5f);
        // The margin is taken off both sides: 0.1 gives a factor of 0.8, so an extent of 200
        // becomes 160. At the upper limit of 0.5 the factor is 0.
        const float factor = 1.f - 2.f * margin;
        viewData.scaleToExtend = {resolved.scaleToExtend->x * factor, resolved.scaleToExtend->y * factor};
    }
    // A count of 1 gets a text only when the caller asks for it; a count of 0 or less leaves the
    // text unset.
    if (data.count() > 1 || (data.count() == 1 && isShowOneAmount)) viewData.text = FormatAmount(data);
    view.Setup(viewData);
}

std::type_index ConfigDrivenPresenter::ShowWindow(const std::shared_ptr<IRewardPromise>& promise,
                                                  Core::IWindowService& windowService) {
    // Callers check hasCustomWindow first; arriving here without an opener is treated as a
    // programming error, not as a silent no-op.
    if (!_config->windowOpener) throw std::logic_error("ShowWindow on a presenter without a window of its own");
    _config->windowOpener->Open(promise, shared_from_this(), windowService);
    return _config->windowOpener->windowType();
}

ResolvedRewardSprite ConfigDrivenPresenter::ResolveSprite(const RewardData& data) const {
    return _spriteProvider ? _spriteProvider(*_config, data) : ResolvedRewardSprite{};
}

std::shared_ptr<const platform::render::Sprite> ConfigDrivenPresenter::ResolveCollectedSprite(
    const RewardData& data) const {
    // A sprite set for the collect animation wins, and the callback is then not asked at all.
    if (_config->collectAnimationSettings.sprite) return _config->collectAnimationSettings.sprite;
    return ResolveSprite(data).sprite;
}

std::string ConfigDrivenPresenter::FormatAmount(const RewardData& data) const {
    // A format key goes through localization with the entry's plain format as the fallback text;
    // without a key the plain format is used directly.
    const std::string format = _config->textFormatKey.empty()
                                   ? _config->textFormat
                                   : Core::LocalizationUtils::GetLocalizedStringOr(_config->textFormatKey, _config->textFormat);
    if (format.empty()) return std::to_string(data.count());
    try {
        const int count = data.count();
        // The format is known only at run time, hence vformat, and make_format_args refers to its
        // argument, hence the named count. The format "x{}" with a count of 5 gives "x5"; a
        // malformed "x{" ends in the handler and gives "5".
        return fmt::vformat(format, fmt::make_format_args(count));
    } catch (const fmt::format_error&) {
        // A broken format in the configuration should not take the screen down.
        return std::to_string(data.count());
    }
}

} // namespace Orchardy::Scripts::Rewards
