/*
 * Draws one milestone of the login track and plays the moment it is reached. Awake turns the paths
 * read by the constructor into component refs, and Setup binds the data and returns the view to
 * its unclaimed look. From there SetClaimed jumps straight to the claimed look, while PlayClaim
 * animates towards it: empty text, dot at full scale, checkmark on. A tap on the chest builds a
 * toast text from the bound data, opening the reward container through the reward service when it
 * can.
 */
#include "quests/login_rewards/views/LoginRewardsMilestoneView.h"

#include "rewards/presentation/RewardViewHolder.h"
#include "rewards/service/IRewardService.h"
#include "ui/toasts/IToastService.h"
#include "ui/toasts/TextToast.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <vector>

namespace Orchardy::Scripts::Quests {

namespace {

// Changes alpha alone and keeps the other colour channels. Null is ignored, so a caller can pass
// an optional ref's pointer unchecked.
void SetTextAlpha(platform::ui::Text* text, float alpha) {
    if (!text) return;
    platform::Color color = text->color();
    color.a = alpha;
    text->setColor(color);
}

} // namespace

LoginRewardsMilestoneView::LoginRewardsMilestoneView(platform::scene::ComponentSettings& settings)
    : _textPath(settings.GetString("milestoneText", "")),
      _rewardPath(settings.GetString("rewardViewHolder", "")),
      _chestPath(settings.GetString("chest", "")),
      _dotPath(settings.GetString("milestoneDot", "")),
      _checkmarkPath(settings.GetString("checkmark", "")) {}

void LoginRewardsMilestoneView::Awake() {
    InnerView::Awake();
    const platform::scene::Node& root = node();
    _milestoneText = platform::scene::FindComponentAt<platform::ui::Text>(root, _textPath);
    _rewardViewHolder = platform::scene::FindComponentAt<Rewards::RewardViewHolder>(root, _rewardPath);
    _chest = platform::scene::FindComponentAt<platform::ui::Image>(root, _chestPath);
    _milestoneDot = platform::scene::FindComponentAt<platform::ui::Image>(root, _dotPath);
    _checkmark = platform::scene::FindComponentAt<platform::ui::Image>(root, _checkmarkPath);
    // The button is looked up on the chest's own node. Without one, or without a chest, this stays
    // null and Setup adds no tap handler.
    _chestButton = _chest ? _chest->node().GetComponent<platform::ui::Button>() : nullptr;
}

void LoginRewardsMilestoneView::Setup(const LoginRewardsMilestoneData& data) {
    InnerView::Setup(data);
    if (_rewardViewHolder) _rewardViewHolder->Setup(data.reward);
    // Reset prints milestone(), which reads _data, so it has to follow the base Setup.
    Reset();
    if (_chestButton)
        _chestButton->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                // The text is built at the tap, not in Setup, so it follows the data held at that
                // moment. The sound plays even when no toast can be shown.
                if (_data && toastService()) toastService()->Show(std::make_shared<Core::TextToast>(ContentsText()));
            })
            .AddTo(collector());
}

void LoginRewardsMilestoneView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    _rewards = resolver.Resolve<Rewards::IRewardService>();
}

// Known types get fixed words and the rest fall back to the id: three of id "hat" give "3 x hat",
// a single one gives "hat".
std::string LoginRewardsMilestoneView::Describe(const Rewards::RewardData& reward) {
    const std::string& type = reward.type();
    const int count = reward.count();
    if (type == "CoinCurrency") return fmt::format("{} coins", count);
    if (type == "GemCurrency") return fmt::format("{} gems", count);
    if (type == "EnergyCurrency") return fmt::format("{} energy", count);
    if (type == "StickerPack") return count == 1 ? "a sticker pack" : fmt::format("{} sticker packs", count);
    return count > 1 ? fmt::format("{} x {}", count, reward.id()) : reward.id();
}

std::string LoginRewardsMilestoneView::ContentsText() const {
    if (!_data) return "";
    std::vector<Rewards::RewardData> inside;
    // No service, a reward that does not unwrap and an empty container all fall back to the reward
    // itself, so the list below has at least one entry.
    if (!_rewards || !_rewards->TryUnwrapContainer(_data->reward, inside) || inside.empty()) inside = {_data->reward};
    std::string what;
    for (size_t i = 0; i < inside.size(); ++i) {
        // With three rewards, i = 1 adds ", " and i = 2, the last, adds " and ", as in "25 gems,
        // 10 energy and a sticker pack". Two rewards get only " and ".
        if (i > 0) what += i + 1 == inside.size() ? " and " : ", ";
        what += Describe(inside[i]);
    }
    return fmt::format("Day {} chest: {}", _data->milestone, what);
}

void LoginRewardsMilestoneView::Reset() {
    // PlayClaim fades the text to alpha 0. Without this a view set up again after a claim would
    // show no number.
    SetTextAlpha(_milestoneText.get(), 1);
    if (_milestoneText) _milestoneText->setText(fmt::format("{0}", milestone()));
    if (_milestoneDot) _milestoneDot->node().SetActive(false);
    if (_checkmark) _checkmark->node().SetActive(false);
}

void LoginRewardsMilestoneView::SetClaimed() {
    if (_milestoneText) _milestoneText->setText("");
    if (_milestoneDot) {
        _milestoneDot->node().SetActive(true);
        // PlayClaim starts the dot at half scale, so full scale is set here in case an animation
        // left it smaller.
        _milestoneDot->node().setLocalScale(platform::Vector3::One());
    }
    if (_checkmark) _checkmark->node().SetActive(true);
}

platform::tween::Sequence LoginRewardsMilestoneView::PlayClaim() {
    platform::tween::Sequence sequence = platform::tween::Sequence::Create();
    if (_chest) sequence.Append(platform::tween::DOPunchPosition(&_chest->node(), {0, 5, 0}, 0.5f, 10, 1));
    // Joined to the punch, the fade is over after 0.2 s while the chest shakes for 0.5 s. The
    // callback that shows the dot comes after both.
    if (_milestoneText) sequence.Join(platform::tween::DOFade(_milestoneText.get(), 0, 0.2f));
    sequence.AppendCallback([this] {
        if (_milestoneText) _milestoneText->setText("");
        if (_milestoneDot) {
            _milestoneDot->node().SetActive(true);
            _milestoneDot->node().setLocalScale(platform::Vector3::One() * 0.5f);
        }
        if (_checkmark) _checkmark->node().SetActive(true);
    });
    // The dot grows from the callback's half scale slightly past full, to 1.075, and settles at 1.
    if (_milestoneDot) {
        sequence.Append(platform::tween::DOScale(&_milestoneDot->node(), 1.075f, 0.15f).SetEase(platform::tween::Ease::OutSine));
        sequence.Append(platform::tween::DOScale(&_milestoneDot->node(), 1.f, 0.2f).SetEase(platform::tween::Ease::InSine));
    }
    // The callback above captures a bare this, so the sequence must not outlive the view. The link
    // and the owner tie it to the node and the view.
    sequence.SetLink(&node());
    sequence.SetOwner(this);
    return sequence;
}

bool LoginRewardsMilestoneView::isDotShown() const { return _milestoneDot && _milestoneDot->node().activeSelf(); }

} // namespace Orchardy::Scripts::Quests
