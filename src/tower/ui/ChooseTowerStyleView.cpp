/*
 * Runs the style panel of one cluster from set-up to commit. The constructor only reads node paths
 * and sprite names, Awake turns the paths into component references, and Setup binds a cluster,
 * subscribes the controls and shows the committed style. A pick goes through SetCurrentStyle,
 * which previews it on the cluster and redraws the buttons; a submit click starts a coroutine that
 * hides the panel and awaits the cluster's commit. Awake must run before Setup, because controls
 * that are not resolved are skipped without an error.
 */
#include "tower/ui/ChooseTowerStyleView.h"

#include "tower/clusters/RoomClusterView.h"

#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenTask.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Tower {

namespace {

const platform::render::Sprite* FindSprite(const std::string& name) {
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Current();
    const platform::render::ISpriteSource* sprites = ui ? ui->sprites() : nullptr;
    return sprites ? sprites->FindSprite(name) : nullptr;
}

} // namespace

ChooseTowerStyleView::ChooseTowerStyleView(platform::scene::ComponentSettings& settings)
    : _submitPath(settings.GetString("submitButton", "")) {
    if (const nlohmann::json* toggles = settings.GetRaw("styleToggles"); toggles && toggles->is_array())
        for (const auto& path : *toggles)
            if (path.is_string()) _togglePaths.push_back(path.get<std::string>());
    if (const nlohmann::json* data = settings.GetRaw("togglesData"); data && data->is_array()) {
        for (const auto& entry : *data) {
            if (!entry.is_object()) continue;
            // Both vectors grow together, so _targetPaths[i] belongs to _togglesData[i]; Awake
            // relies on that when it fills in the targets.
            _targetPaths.push_back(entry.value("target", ""));
            _togglesData.push_back({nullptr, entry.value("on", ""), entry.value("off", "")});
        }
    }
    // Entries of the wrong type were skipped above, so three listed toggles with one path that is
    // not a string count as two and are reported here.
    if (_togglePaths.size() != kStyleCount || _togglesData.size() != kStyleCount)
        settings.AddProblem("styleToggles", "the panel needs three style toggles and three toggle images");
}

void ChooseTowerStyleView::Awake() {
    InnerView::Awake();
    for (const std::string& path : _togglePaths) {
        platform::scene::Node* at = node().Find(path);
        // A missing node or component still takes a slot, as a null reference, so slot i keeps
        // standing for style i + 1.
        _styleToggles.emplace_back(at ? at->GetComponent<platform::ui::Toggle>() : nullptr);
    }
    for (size_t i = 0; i < _togglesData.size(); ++i) {
        platform::scene::Node* at = node().Find(_targetPaths[i]);
        _togglesData[i].target = at ? at->GetComponent<platform::ui::Image>() : nullptr;
    }
    platform::scene::Node* submit = node().Find(_submitPath);
    _submitButtons = submit ? submit->GetComponent<platform::ui::Button>() : nullptr;
}

RoomClusterView* ChooseTowerStyleView::cluster() const { return _cluster.get(); }

// The index is zero-based: styleToggle(0) is the toggle of style 1. An index out of range gives
// null, as does a toggle that was not found.
platform::ui::Toggle* ChooseTowerStyleView::styleToggle(int index) const {
    return index >= 0 && index < static_cast<int>(_styleToggles.size()) ? _styleToggles[index].get() : nullptr;
}

void ChooseTowerStyleView::Setup(RoomClusterView* const& cluster) {
    // A preview left on the previous cluster goes back to what its record commits.
    if (RoomClusterView* previous = _cluster.get()) previous->SetStyleFromData();
    _cluster = cluster;
    InnerView::Setup(cluster);
    SetupToggles();
    ShowStylePictures();
    // A cluster with no style committed passes 0, which hides the submit button until a toggle is
    // picked.
    SetCurrentStyle(cluster ? cluster->currentStyle() : 0);
}

// Each button shows the look it offers: a style's template draws the sprite
// its address ends with ("tower/styles/Room_1/window_2" draws "window_2").
// A style without such a picture keeps its number.
void ChooseTowerStyleView::ShowStylePictures() {
    RoomClusterView* cluster = _cluster.get();
    // Style 0 is the initial look and has no button, so the count starts at 1 and toggle i - 1
    // offers style i.
    for (int i = 1; i <= kStyleCount; ++i) {
        platform::ui::Toggle* toggle = styleToggle(i - 1);
        platform::scene::Node* pictureNode = toggle ? toggle->node().Find(kPictureNode) : nullptr;
        auto* picture = pictureNode ? pictureNode->GetComponent<platform::ui::Image>() : nullptr;
        if (!picture) continue;
        const std::string address = cluster ? cluster->StyleAddress(i) : std::string();
        const size_t slash = address.find_last_of('/');
        const platform::render::Sprite* sprite =
            address.empty() ? nullptr : FindSprite(slash == std::string::npos ? address : address.substr(slash + 1));
        picture->setSprite(sprite);
        pictureNode->SetActive(sprite != nullptr);
        if (platform::scene::Node* label = toggle->node().Find(kLabelNode)) label->SetActive(sprite == nullptr);
    }
}

void ChooseTowerStyleView::SetupToggles() {
    // The toggles show the cluster's committed style, as the images do.
    const int32_t committed = _cluster ? _cluster->currentStyle() : 0;
    for (int i = 1; i <= kStyleCount; ++i) {
        platform::ui::Toggle* toggle = styleToggle(i - 1);
        if (!toggle) continue;
        toggle->SetIsOnWithoutNotify(committed == i);
        // Skip drops the first value delivered after subscribing, and Where passes only a switch
        // to on, so turning a toggle off does not reach the handler.
        toggle->OnValueChangedAsObservable()
            .Skip(1)
            .Where([](const bool& on) { return on; })
            .Subscribe([this, i](const bool&) {
                PlaySound("ClickClip");
                for (int k = 1; k <= kStyleCount; ++k)
                    if (platform::ui::Toggle* other = styleToggle(k - 1); other && k != i) other->SetIsOnWithoutNotify(false);
                SetCurrentStyle(i);
            })
            .AddTo(collector());
    }
    if (platform::ui::Button* submit = _submitButtons.get())
        submit->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                // The lifetime token lets the coroutine find out after its await whether the view
                // has ended meanwhile.
                Core::DebugExtension::ForgetWithReport(HandleStyleSubmission(this, lifetimeToken()));
            })
            .AddTo(collector());
}

// Style 0 means no choice: the submit button is hidden and nothing is previewed. A repeated style
// is not previewed again: going from 1 to 2 calls TryNewStyle(2), while a second 2 only redraws
// the buttons.
void ChooseTowerStyleView::SetCurrentStyle(int32_t newStyle) {
    const int32_t previous = _currentStyle;
    _currentStyle = newStyle;
    if (platform::ui::Button* submit = _submitButtons.get()) submit->node().SetActive(newStyle != 0);
    if (newStyle != 0 && newStyle != previous)
        if (RoomClusterView* cluster = _cluster.get()) cluster->TryNewStyle(newStyle);
    UpdateStyleButtonsState();
}

void ChooseTowerStyleView::UpdateStyleButtonsState() {
    for (size_t k = 0; k < _togglesData.size(); ++k) {
        const ToggleData& data = _togglesData[k];
        platform::ui::Image* target = data.target.get();
        if (!target) continue;
        // Entry k belongs to style k + 1. With _currentStyle at 2, entry 1 shows its "on" sprite
        // and entries 0 and 2 their "off" sprites; with 0 all of them show "off".
        const std::string& name = _currentStyle == static_cast<int32_t>(k) + 1 ? data.on : data.off;
        const platform::render::Sprite* sprite = FindSprite(name);
        if (!sprite) platform::Log::Warning("[Tower] style button sprite missing: {}", name);
        target->setSprite(sprite);
    }
}

task::Task<void> ChooseTowerStyleView::HandleStyleSubmission(ChooseTowerStyleView* self, task::Lifetime life) {
    self->PlaySound("ClickClip");
    if (platform::ui::Button* submit = self->_submitButtons.get()) submit->setInteractable(false);
    self->Hide();
    // Both callbacks are taken out before the await, so each runs at most once and one that is set
    // while the commit is still running stays untouched. The members are nulled explicitly because
    // a moved-from std::function is left in an unspecified state.
    std::function<void()> complete = std::move(self->onComplete);
    std::function<void()> failed = std::move(self->onFailed);
    self->onComplete = nullptr;
    self->onFailed = nullptr;
    try {
        if (RoomClusterView* cluster = self->_cluster.get()) {
            task::Task<void> submission = cluster->SubmitStyle(true);
            co_await submission;
        }
    } catch (...) {
        // The view may be gone after the await, so from here on only life and the local callbacks
        // are used. The rethrow hands the error on to ForgetWithReport.
        if (!life.ended() && failed) failed();
        throw;
    }
    // An ended view runs neither callback. Without a cluster nothing is awaited and the completion
    // runs straight away.
    if (life.ended()) co_return;
    if (complete) complete();
}

void ChooseTowerStyleView::ShowBase() {
    // The template's scale is recorded once, before the node is first set to zero. Reading it
    // again on a later call could catch zero or a half-finished tween, and Show would then grow
    // the panel to that size.
    if (!_startScale) _startScale = node().localScale();
    node().setLocalScale({0, 0, 1});
    node().SetActive(true);
}

void ChooseTowerStyleView::Show() {
    ShowBase();
    // Stops a hide still in progress, whose OnComplete would otherwise switch the node off after
    // the panel was shown again.
    if (_scaleTween) _scaleTween.Kill();
    _scaleTween = platform::tween::DOScale(&node(), *_startScale, kScaleDuration).SetEase(platform::tween::Ease::OutBack);
    if (platform::ui::Button* submit = _submitButtons.get()) submit->setInteractable(true);
}

void ChooseTowerStyleView::Hide() {
    if (_scaleTween) _scaleTween.Kill();
    platform::scene::Node* self = &node();
    // The node is switched off only when the tween completes, since it has to stay active to be
    // seen shrinking.
    _scaleTween = platform::tween::DOScale(self, 0.0f, kScaleDuration)
                      .SetEase(platform::tween::Ease::InBack)
                      .OnComplete([self] { self->SetActive(false); });
    if (platform::ui::Button* submit = _submitButtons.get()) submit->setInteractable(false);
}

} // namespace Orchardy::Scripts::Tower
