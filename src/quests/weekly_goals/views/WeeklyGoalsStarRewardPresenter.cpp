/*
 * Plays the reveal of an earned star and reports when the player has dismissed it. Setup starts
 * the tap label's blinking and connects the button, ResetHidden puts the parts in their invisible
 * start state, and Play runs one timed sequence from there. A tap leads to Finish, which hides the
 * view and signals onFinish. Call ResetHidden before Play, since the tweens set only end values.
 */
#include "quests/weekly_goals/views/WeeklyGoalsStarRewardPresenter.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace Orchardy::Scripts::Quests {

namespace tw = platform::tween;

namespace {

platform::ui::Graphic* GraphicOf(platform::scene::Node* node) {
    return node ? node->GetComponent<platform::ui::Graphic>() : nullptr;
}

// Changes only the alpha and keeps the graphic's colour. A null node or one without a graphic is
// ignored.
void SetAlpha(platform::scene::Node* node, float alpha) {
    if (auto* graphic = GraphicOf(node)) {
        auto color = graphic->color();
        color.a = alpha;
        graphic->setColor(color);
    }
}

} // namespace

WeeklyGoalsStarRewardPresenter::WeeklyGoalsStarRewardPresenter(platform::scene::ComponentSettings& s)
    : _blockerPath(s.GetString("blocker", "")), _starPath(s.GetString("star", "")), _auraPath(s.GetString("aura", "")),
      _firstTitlePath(s.GetString("firstTitle", "")), _secondTitlePath(s.GetString("secondTitle", "")),
      _continueButtonPath(s.GetString("continueButton", "")), _tapLabelPath(s.GetString("tapLabel", "")),
      _starDelay(s.GetFloat("starDelay", 0.2f)) {}

platform::scene::Node* WeeklyGoalsStarRewardPresenter::Find(const std::string& path) {
    return path.empty() ? nullptr : node().Find(path);
}

void WeeklyGoalsStarRewardPresenter::Awake() {
    InnerView::Awake();
    _blocker = Find(_blockerPath);
    _star = Find(_starPath);
    _aura = Find(_auraPath);
    _firstTitle = Find(_firstTitlePath);
    _secondTitle = Find(_secondTitlePath);
    _tapLabel = Find(_tapLabelPath);
    _continueButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _continueButtonPath);
}

void WeeklyGoalsStarRewardPresenter::Setup() {
    InnerView::Setup();
    // Ends the loop of an earlier Setup, so that two loops never fade the same label.
    _tapLoop.Kill(false);
    // Fades to 0.1 and back without end, half a second each way. The link ties the loop to the
    // label's node.
    if (auto* label = GraphicOf(_tapLabel)) _tapLoop = tw::DOFade(label, 0.1f, 0.5f).SetLoops(-1, tw::LoopType::Yoyo).SetLink(_tapLabel);
    if (_tapLabel) _tapLabel->SetActive(false);
    if (_continueButton) {
        _continueButton->setInteractable(true);
        // Further taps within 0.2 seconds of an accepted one are dropped.
        _continueButton->OnClickAsObservable().ThrottleFirst(0.2).Subscribe([this](const rx::Unit&) { Finish(); }).AddTo(collector());
    }
}

void WeeklyGoalsStarRewardPresenter::ResetHidden() {
    // A reveal still running would overwrite the values set below, so it is killed first.
    _play.Kill(false);
    SetAlpha(_blocker, 0.f);
    for (platform::scene::Node* part : {_star, _aura, _firstTitle, _secondTitle})
        if (part) part->setLocalScale({0, 0, 1});
    // The aura is left out because Play only scales it; with its alpha at zero here it would stay
    // invisible.
    for (platform::scene::Node* part : {_star, _firstTitle, _secondTitle}) SetAlpha(part, 0.f);
    if (_tapLabel) _tapLabel->SetActive(false);
}

void WeeklyGoalsStarRewardPresenter::Play() {
    tw::Sequence play = tw::Sequence::Create();
    // Without a blocker graphic a pause of the same length takes its place.
    if (auto* blocker = GraphicOf(_blocker)) play.Append(tw::DOFade(blocker, kBlockerAlpha, kBlockerFade));
    else play.AppendInterval(kBlockerFade);
    const float at = kBlockerFade;
    const auto grow = [&](platform::scene::Node* part, float delay, bool fades) {
        if (!part) return;
        // Start times count from the sequence's beginning, so the parts overlap. With the default
        // starDelay the star grows from 0.2 + 0.2 = 0.4 to 0.8 seconds, while the second title
        // runs from 0.65 to 1.05.
        play.Insert(at + delay, tw::DOScale(part, 1.f, kReveal).SetEase(tw::Ease::OutBack));
        if (auto* graphic = GraphicOf(part); graphic && fades) play.Insert(at + delay, tw::DOFade(graphic, 1.f, kReveal));
    };
    grow(_star, _starDelay, true);
    grow(_aura, kAuraDelay, false);
    grow(_firstTitle, kFirstTitleDelay, true);
    grow(_secondTitle, kSecondTitleDelay, true);
    // The tap label appears when the second title is fully grown, at 0.2 + 0.45 + 0.4 = 1.05
    // seconds.
    play.InsertCallback(at + kSecondTitleDelay + kReveal, [this] {
        if (_tapLabel) _tapLabel->SetActive(true);
    });
    // The callback above uses this view, so the sequence is tied to the view's node.
    play.SetLink(&node());
    _play = play;
}

// The button is disabled first, so another tap can't finish twice; the next Setup enables it
// again. The view is already told to hide when subscribers hear of the finish.
void WeeklyGoalsStarRewardPresenter::Finish() {
    if (_continueButton) _continueButton->setInteractable(false);
    Hide();
    _onFinish.OnNext(rx::Unit{});
}

} // namespace Orchardy::Scripts::Quests
