/*
 * Runs the stamp card window from opening to closing. Awake finds the nodes named in the settings,
 * Construct stores the service, and Setup redraws the whole card from the service's current
 * values. When a purchase opened the window, Setup leaves the newest stamp looking empty, and
 * OnSetupDone waits for the base window's task before PlayNewStamp drops that stamp into place.
 * _newStamp carries the choice from the first phase to the second. The button turns to its claim
 * state either at once in Setup or at the end of the drop, and a click on it only closes the
 * window.
 */
#include "promotions/black_friday/views/BlackFridayStampCardWindow.h"

#include "core/time/TimeConverter.h"
#include "core/time/TimerV2.h"
#include "platform/di/Resolver.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/Ease.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "promotions/PromotionViewSupport.h"
#include "promotions/black_friday/views/BlackFridayBadges.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "core/reporting/DebugExtension.h"
#include "ui/rewards/ButtonFlash.h"
#include "ui/rewards/ButtonShine.h"
#include "ui/widgets/TimerView.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Promotions {

using platform::scene::FindComponentAt;

namespace {

// Null for an empty name, and also while there is no UI system or it has no sprites; Setup then
// asks again the next time it runs.
const platform::render::Sprite* FindSprite(const platform::scene::Node& node, const std::string& name) {
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(node);
    return !name.empty() && ui && ui->sprites() ? ui->sprites()->FindSprite(name) : nullptr;
}

} // namespace

// Only paths and names are read here; the nodes themselves are looked up in Awake.
BlackFridayStampCardWindow::BlackFridayStampCardWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _timerPath(settings.GetString("timer", "")),
      _descriptionPath(settings.GetString("description", "")),
      _letsShopButtonPath(settings.GetString("letsShopButton", "")),
      _letsShopImagePath(settings.GetString("letsShopImage", "")),
      _letsShopLabelPath(settings.GetString("letsShopLabel", "")),
      _letsShopGlowPath(settings.GetString("letsShopGlow", "")),
      _collectedStampName(settings.GetString("collectedStamp", "")),
      _emptyStampName(settings.GetString("emptyStamp", "")),
      _shineShader(settings.GetString("shineShader", "UI/ShineSweep")),
      _slotPaths(ViewSupport::Paths(settings, "slots")),
      _stampPaths(ViewSupport::Paths(settings, "stamps")),
      _grandPrizePaths(ViewSupport::Paths(settings, "grandPrize")) {}

void BlackFridayStampCardWindow::Awake() {
    WindowWithCloseButton::Awake();
    _timer = FindComponentAt<Core::TimerView>(node(), _timerPath);
    _description = FindComponentAt<platform::ui::Text>(node(), _descriptionPath);
    _letsShopButton = FindComponentAt<platform::ui::Button>(node(), _letsShopButtonPath);
    _letsShopImage = FindComponentAt<platform::ui::Image>(node(), _letsShopImagePath);
    _letsShopLabel = FindComponentAt<platform::ui::Text>(node(), _letsShopLabelPath);
    _letsShopGlow = FindComponentAt<platform::ui::Image>(node(), _letsShopGlowPath);
    _slots.clear();
    // The result is pushed even when it is null, so slot i keeps index i and stays paired with
    // stamp i; Setup skips the null ones.
    for (const auto& path : _slotPaths) _slots.push_back(node().Find(path));
    _stamps.clear();
    for (const auto& path : _stampPaths) _stamps.emplace_back(FindComponentAt<platform::ui::Image>(node(), path));
    _grandPrize = ViewSupport::Holders(node(), _grandPrizePaths);
}

void BlackFridayStampCardWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    Construct(resolver.Resolve<IBlackFridayPromotionService>());
}

// Can run again on the same window, so every step either resets what an earlier opening left
// behind or reuses it.
void BlackFridayStampCardWindow::Setup(const BlackFridayStampCardWindowData& data) {
    WindowWithCloseButton::Setup(data);
    // Old handlers and a running drop end before anything is redrawn. Otherwise a second Setup
    // would leave two click handlers, and the old drop would keep moving a stamp that the loop
    // below puts back.
    _setupSubscriptions.Clear();
    _drop.Kill();
    if (!_service) return;
    if (!_collectedStamp) _collectedStamp = FindSprite(node(), _collectedStampName);
    if (!_emptyStamp) _emptyStamp = FindSprite(node(), _emptyStampName);
    if (_timer) {
        _timer->SetConvertor([](Core::TimeSpan left) { return Core::TimeConverter::ToCountdown(left); });
        _timer->Setup(&_service->saleTimer());
    }
    const int cardSize = _service->stampCardSize();
    // Read once: the card shows the count as it was at opening, and a later change does not redraw
    // it.
    const int collected = _service->stampsCollectedRx().Value();
    if (_description)
        _description->setText(
            fmt::format("Every purchase earns a stamp.\nCollect all {0} to win the Grand Prize!", cardSize));

    // With 3 stamps on a card of 10, a purchase gives index 2. A count of 0, a count above the
    // card size or any other open source gives -1.
    _newStampIndex = data.openSource == "purchase" && collected > 0 && collected <= cardSize ? collected - 1 : -1;
    // If the template has fewer stamp images than the index needs, the pointer stays null: no drop
    // plays, and a full card goes straight to its claim state.
    _newStamp = _newStampIndex >= 0 && _newStampIndex < static_cast<int>(_stamps.size()) ? _stamps[_newStampIndex].get()
                                                                                         : nullptr;
    for (size_t i = 0; i < _slots.size(); ++i) {
        platform::scene::Node* slot = _slots[i];
        if (!slot) continue;
        const int index = static_cast<int>(i);
        // Slots beyond the card size are hidden: with 10 slots and a card of 8, slots 8 and 9 go.
        slot->SetActive(index < cardSize);
        // A drop killed during its punch can leave the slot at a scale other than 1.
        slot->setLocalScale({1, 1, 1});
        platform::ui::Image* stamp = i < _stamps.size() ? _stamps[i].get() : nullptr;
        if (!stamp) continue;
        // PlayNewStamp moves the falling stamp out of its slot, and a drop killed halfway never
        // brings it back, so it is returned here.
        if (stamp->node().parent() != slot) {
            stamp->node().SetParent(slot, false);
            stamp->node().setLocalPosition({0, 0, 0});
        }
        // With 3 collected after a purchase, stamps 0 and 1 look collected and 2 stays empty until
        // it drops; without a purchase all three look collected.
        const bool isCollected = index < collected && index != _newStampIndex;
        SetStamp(stamp, isCollected ? _collectedStamp : _emptyStamp, 1, 0, 1);
    }
    ViewSupport::SetupRewards(_grandPrize, _service->GetGrandPrize());

    // Made once and kept for later openings. It must exist before SetButtonCta puts it on the
    // button image, and isShining compares against this same instance.
    if (!_shineInstance) {
        _shineMaterial = platform::render::MaterialInstance::Create(_shineShader, "StampCardShine");
        _shineInstance = _shineMaterial->Clone();
    }
    if (_letsShopButton) UI::ButtonFlash::Reset(&_letsShopButton->node(), _letsShopGlow.get());
    if (_service->isStampCardCompleted()) {
        // A card completed by this very purchase keeps the shop label while its last stamp is
        // still to fall; the last callback of the drop switches it.
        const bool isClaim = !_newStamp;
        SetButtonCta(isClaim);
        if (isClaim) StartShine();
    } else {
        SetButtonCta(false);
    }
    // One click is taken, so a second tap does not start closing again. The handler is the same
    // for both labels.
    if (_letsShopButton)
        _letsShopButton->OnClickAsObservable()
            .Take(1)
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                Core::DebugExtension::ForgetWithReport(CloseWindow());
            })
            .AddTo(_setupSubscriptions);
    _service->isSaleActiveRx()
        .AsObservable()
        .Subscribe([this](bool open) {
            if (!open) Core::DebugExtension::ForgetWithReport(CloseWindow());
        })
        .AddTo(_setupSubscriptions);
}

task::Task<void> BlackFridayStampCardWindow::OnSetupDone() {
    return AfterSetup(this, WindowWithCloseButton::OnSetupDone());
}

// Static and holding a Ref because the window may be destroyed while the coroutine waits; self is
// looked up again after the await instead of using a stale this. Both parameters are taken by
// value, so they live in the coroutine's own frame.
task::Task<void> BlackFridayStampCardWindow::AfterSetup(platform::scene::Ref<BlackFridayStampCardWindow> self,
                                                        task::Task<void> appear) {
    co_await appear;
    if (BlackFridayStampCardWindow* window = self.get(); window && window->_newStamp) window->PlayNewStamp();
}

// Judges what the image shows, not what the service counts. Sprites are compared by name, and a
// stamp still fading in does not count yet.
bool BlackFridayStampCardWindow::IsCollectedLook(int index) const {
    if (index < 0 || index >= static_cast<int>(_stamps.size()) || !_stamps[index]) return false;
    const platform::render::Sprite* sprite = _stamps[index]->sprite();
    return _collectedStamp && sprite && sprite->name == _collectedStamp->name && _stamps[index]->color().a > 0.99f;
}

// The material alone is not enough: SetButtonCta puts it on first, and StartShine starts the sweep
// separately.
bool BlackFridayStampCardWindow::isShining() const {
    return _letsShopImage && _shineInstance && _letsShopImage->material() == _shineInstance &&
           _shineInstance->GetFloat(UI::ButtonShine::EnabledId()) > 0.5f;
}

// Sets every property the drop animates on the stamp, so a single call also clears what an
// interrupted drop left. The native size follows the sprite, so the sprite is set first; only the
// alpha of the colour changes.
void BlackFridayStampCardWindow::SetStamp(platform::ui::Image* stamp, const platform::render::Sprite* sprite, float scale,
                                          float tilt, float alpha) {
    if (!stamp) return;
    stamp->setSprite(sprite);
    stamp->SetNativeSize();
    stamp->node().setLocalScale({scale, scale, scale});
    stamp->node().setLocalRotation(tilt);
    platform::Color color = stamp->color();
    color.a = alpha;
    stamp->setColor(color);
}

// The claim state also hides the close button. Label and close button are switched even when there
// is no button image.
void BlackFridayStampCardWindow::SetButtonCta(bool isClaim) {
    if (_letsShopLabel) _letsShopLabel->setText(isClaim ? _GET_REWARDS_LABEL : _LETS_SHOP_LABEL);
    if (platform::ui::Button* close = closeButton()) close->node().SetActive(!isClaim);
    if (!_letsShopImage) return;
    if (isClaim) {
        _letsShopImage->setMaterial(_shineInstance);
    } else {
        // The instance outlives this state and is used again for the next claim, so its sweep is
        // stopped as well as the material taken off.
        if (_shineInstance) UI::ButtonShine::Stop(*_shineInstance);
        _letsShopImage->setMaterial(nullptr);
    }
}

void BlackFridayStampCardWindow::StartShine() {
    if (_shineInstance) UI::ButtonShine::StartSweep(*_shineInstance);
}

void BlackFridayStampCardWindow::PlayNewStamp() {
    platform::ui::Image* stamp = _newStamp;
    platform::scene::Node* slot = stamp ? stamp->node().parent() : nullptr;
    platform::scene::Node* card = slot ? slot->parent() : nullptr;
    // Needs the chain stamp, slot, card, card's parent. If a link is missing, nothing plays and
    // the stamp keeps its empty look.
    if (!stamp || !slot || !card || !card->parent()) return;
    // Above every slot while it falls, so no later slot covers it.
    stamp->node().SetParent(card->parent(), true);
    stamp->node().SetAsLastSibling();
    platform::scene::Node* stampNode = &stamp->node();
    namespace tw = platform::tween;
    _drop = tw::Sequence::Create();
    // The empty look stays for 0.3 s, then the stamp becomes the collected one, invisible, at 4.5
    // times its size and tilted. It falls in 0.2 s to 0.85, a little below full size, and springs
    // back to 1 while the slot punches and the card shakes. The stamp hangs outside the card
    // meanwhile, so the shake does not move it.
    _drop.AppendInterval(0.3f)
        .AppendCallback([this, stamp] {
            SetStamp(stamp, _collectedStamp, _DROP_SCALE, _DROP_TILT, 0);
            PlaySound("AirPuffClip");
        })
        .Append(tw::DOScale(stampNode, 0.85f, 0.2f).SetEase(tw::Ease::InCubic))
        .Join(tw::DOLocalRotate(stampNode, -6.0f, 0.2f).SetEase(tw::Ease::InCubic))
        .Join(tw::DOFade(stamp, 1.0f, 0.08f))
        .AppendCallback([this] { PlaySound("StickerGlueClip"); })
        .Append(tw::DOScale(stampNode, 1.0f, 0.24f).SetEase(tw::Ease::OutBack, 3.0f))
        .Join(tw::DOPunchScale(slot, {0.2f, 0.2f, 0.2f}, 0.35f, 2, 1))
        .Join(tw::DOShakePosition(card, 0.4f, {16, 16, 0}, 18, 90, true))
        .AppendCallback([stampNode, slot] {
            // Back under the slot, where the next Setup expects it, and centred there.
            stampNode->SetParent(slot, false);
            stampNode->setLocalPosition({0, 0, 0});
        })
        .AppendCallback([this] {
            // The sweep waits for the flash to end; without a button the label still changes, but
            // no flash or sweep runs.
            if (!_service || !_service->isStampCardCompleted()) return;
            SetButtonCta(true);
            if (_letsShopButton)
                UI::ButtonFlash::Play(&_letsShopButton->node(), _letsShopGlow.get(), &node()).OnComplete([this] { StartShine(); });
        });
    // Ties the sequence to the window's node, because its callbacks hold this and raw node
    // pointers.
    _drop.SetLink(&node());
}

// Registration stops at the first type that is refused; the ones after it are then not registered,
// and the result is false.
bool RegisterBlackFridayComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<BlackFridayStampCardWindow>("BlackFridayStampCardWindow") &&
           registry.Register<BlackFridayBadge>("BlackFridayBadge") &&
           registry.Register<BlackFridayStampCardBadge>("BlackFridayStampCardBadge");
}

} // namespace Orchardy::Scripts::Promotions
