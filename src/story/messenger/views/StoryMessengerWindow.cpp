/*
 * Plays a scenario as a growing list of chat lines. Setup wires the buttons and shows the first
 * line; each tap on next goes through ShowNextPhrase, which has CreateLine build the line from a
 * template, scrolls down to it and advances _currentStep. Scrolling and new lines both lead to
 * UpdateAvatarsVisibility, which switches avatars by position. Skip and continue meet in
 * CloseWindow, which closes once and reports how long the chat was open. The services must be in
 * place before Setup, since it already builds a line.
 */
#include "story/messenger/views/StoryMessengerWindow.h"

#include "story/messenger/MessengerWindowClosedAnalyticMessage.h"
#include "story/messenger/views/StoryMessengerImageView.h"
#include "story/messenger/views/StoryMessengerView.h"

#include "core/time/ServerTime.h"
#include "core/time/TimeSpan.h"
#include "data/content/IContentService.h"
#include "data/sprites/ISpriteService.h"
#include "data/static_data/IStaticDataService.h"
#include "quests/familiar/IFamiliarQuestService.h"
#include "ui/layout/RectTransformUtils.h"
#include "ui/widgets/SkipButton.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <cmath>

namespace Orchardy::Scripts::Story::Messenger {

namespace {

// Null for an empty path, a missing node or a missing component; users of the results test for it.
template <class T>
T* ComponentAt(platform::scene::Node& root, const std::string& path) {
    platform::scene::Node* node = path.empty() ? nullptr : root.Find(path);
    return node ? node->GetComponent<T>() : nullptr;
}

// Mirrored lines have their corners the other way round; a rect with its
// size turned positive compares like any other.
platform::Rect WorldRectOf(const platform::ui::RectTransform& rect) {
    // A negative size means x or y names the far edge. With x 300 and width -200, x becomes 100
    // and width 200: the same area, described from its near edge.
    platform::Rect world = Core::RectTransformUtils::GetWorldRect(rect);
    if (world.width < 0) {
        world.x += world.width;
        world.width = -world.width;
    }
    if (world.height < 0) {
        world.y += world.height;
        world.height = -world.height;
    }
    return world;
}

} // namespace

StoryMessengerWindow::StoryMessengerWindow(platform::scene::ComponentSettings& settings)
    : Window(settings),
      _contentPath(settings.GetString("content", "")),
      _scrollRectPath(settings.GetString("scrollRect", "")),
      _skipButtonPath(settings.GetString("skipButton", "")),
      _nextButtonPath(settings.GetString("nextButton", "")),
      _continueButtonPath(settings.GetString("continueButton", "")),
      _visibleAreaPath(settings.GetString("visibleArea", "")),
      _spokenPhraseTemplate(settings.GetString("spokenPhraseTemplate", "")),
      _thoughtTemplate(settings.GetString("thoughtTemplate", "")),
      _pictureTemplate(settings.GetString("pictureTemplate", "")),
      _openingPictureTemplate(settings.GetString("openingPictureTemplate", "")) {}

// The broker is kept as a plain pointer, so whoever owns it has to outlive the window.
void StoryMessengerWindow::Construct(di::Resolver& resolver) {
    Window::Construct(resolver);
    // Optional here: the tables (no resources folder); the content service (no content system); the window side (a
    // container without window inputs); sprites (no assets folder or no content system).
    Construct(Services{resolver.TryResolve<Data::IStaticDataService>(), resolver.TryResolve<Core::IContentService>(),
                       resolver.Resolve<Quests::IFamiliarQuestService>(),
                       resolver.TryResolve<platform::scene::TemplateRegistry>(),
                       resolver.TryResolve<Data::Sprites::ISpriteService>(), resolver.Resolve<rx::MessageBroker>().get()});
}

void StoryMessengerWindow::Construct(Services services) { _services = std::move(services); }

void StoryMessengerWindow::Awake() {
    Window::Awake();
    _content = ComponentAt<platform::ui::RectTransform>(node(), _contentPath);
    _scrollRect = ComponentAt<platform::ui::ScrollRect>(node(), _scrollRectPath);
    _skipButton = ComponentAt<Core::SkipButton>(node(), _skipButtonPath);
    _nextButton = ComponentAt<platform::ui::Button>(node(), _nextButtonPath);
    _continueButton = ComponentAt<platform::ui::Button>(node(), _continueButtonPath);
    // Only an empty path falls back to the window's own rect. A path that finds nothing leaves
    // this null, and UpdateAvatarsVisibility then leaves the avatars as they are.
    _visibleArea = _visibleAreaPath.empty() ? node().GetComponent<platform::ui::RectTransform>()
                                            : ComponentAt<platform::ui::RectTransform>(node(), _visibleAreaPath);
}

void StoryMessengerWindow::Setup(const StoryMessengerWindowData& data) {
    Window::Setup(data);
    if (auto* skip = _skipButton.get()) {
        skip->Setup([this] {
            PlaySound("ClickClip");
            CloseWindow("skip_clicked");
        });
    }
    if (auto* button = _continueButton.get()) {
        // Has to come before ShowNextPhrase below: in a scenario of one message that call already
        // turns the button on, and hiding it later would undo this.
        button->node().SetActive(false);
        // The handler holds a bare this, so the subscription is tied to the window's collector.
        button->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                CloseWindow("continue_clicked");
            })
            .AddTo(collector());
    }
    if (auto* button = _nextButton.get()) {
        // Taps while the window still flies in would skip lines unread.
        button->setInteractable(false);
        button->OnClickAsObservable().Subscribe([this](const rx::Unit&) { ShowNextPhrase(); }).AddTo(collector());
    }
    if (auto* scroll = _scrollRect.get())
        scroll->OnValueChangedAsObservable()
            .Subscribe([this](const platform::Vector2&) { UpdateAvatarsVisibility(); })
            .AddTo(collector());
    // The first line needs no tap. It comes after the wiring, as it may already swap next for
    // continue.
    ShowNextPhrase();
    // CloseWindow subtracts this from the same device clock, so both readings must come from one
    // source.
    windowOpenTime = Core::ServerTime::DeviceUtcNow();
}

task::Task<void> StoryMessengerWindow::OnSetupDone() {
    // Taken before the wait, because the window may be destroyed during it and this must not be
    // touched afterwards.
    platform::scene::Ref<StoryMessengerWindow> self = this;
    co_await Window::OnSetupDone();
    if (StoryMessengerWindow* window = self.get(); window && !window->destroyPending())
        if (auto* button = window->_nextButton.get()) button->setInteractable(true);
}

void StoryMessengerWindow::ShowNextPhrase() {
    if (!_data) return;
    const auto& messages = _data->storyMessengerScenario.messages;
    // _currentStep is the index of the next message and never passes the size, so further calls do
    // nothing.
    if (_currentStep >= static_cast<int32_t>(messages.size())) return;
    // A line that cannot be built still counts, so the chat always reaches its end.
    if (IStoryMessageView* line = CreateLine(messages[static_cast<size_t>(_currentStep)]))
        _storyMessengerViewCollection.push_back(line);
    // Runs after the line joins the collection, so its avatar is included in the visibility check.
    ScrollToBottom();
    ++_currentStep;
    // With three messages the step goes 1, 2, 3, and the third call makes the swap. The guard
    // above lets no later call get here.
    if (_currentStep == static_cast<int32_t>(messages.size())) {
        // After the last line only Continue goes on.
        if (auto* button = _nextButton.get()) button->node().SetActive(false);
        if (auto* button = _continueButton.get()) button->node().SetActive(true);
    }
}

// A contentId marks a picture and an empty one a phrase. "story-img-opening" gets the opening
// template, another id the ordinary picture template, and an empty id is decided by isAloud.
// CreateLine splits lines by the same test, so the two must stay in step.
const std::string& StoryMessengerWindow::TemplateFor(const StoryMessangerData& line) const {
    if (line.contentId.empty()) return line.isAloud ? _spokenPhraseTemplate : _thoughtTemplate;
    return line.contentId == kOpeningPictureId ? _openingPictureTemplate : _pictureTemplate;
}

IStoryMessageView* StoryMessengerWindow::CreateLine(const StoryMessangerData& line) {
    const std::string& name = TemplateFor(line);
    platform::scene::Node* parent = _content ? &_content->node() : nullptr;
    // A missing content node, a missing registry and a failed instantiation all give null and
    // share one error.
    platform::scene::Node* made = parent && _services.templates ? _services.templates->Instantiate(name, *parent) : nullptr;
    if (!made) {
        platform::Log::Error("[StoryMessenger] the line template \"{}\" could not be made", name);
        return nullptr;
    }
    // Construct goes before Setup in both branches, since Setup reads the services straight away.
    // A template carrying the wrong kind of view falls through to the error at the end.
    if (line.contentId.empty()) {
        if (auto* phrase = made->GetComponent<StoryMessengerView>()) {
            phrase->Construct(_services.staticData, _services.familiarQuest, _services.sprites);
            phrase->Setup(line);
            return phrase;
        }
    } else if (auto* picture = made->GetComponent<StoryMessengerImageView>()) {
        picture->Construct(_services.staticData, _services.content);
        picture->Setup(line);
        return picture;
    }
    platform::Log::Error("[StoryMessenger] the line template \"{}\" has no line view", name);
    // Removes the unusable node so that it takes up no room in the chat.
    platform::scene::Object::Destroy(made);
    return nullptr;
}

void StoryMessengerWindow::ScrollToBottom() {
    // The new line has to be measured now; otherwise the scroll would work with the content's old
    // height and stop short of it.
    if (auto* content = _content.get()) platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    platform::ui::ScrollRect* scroll = _scrollRect.get();
    if (scroll) {
        // Leftover momentum from a swipe would pull against the tween.
        scroll->StopMovement();
        // On quick taps the previous tween may still be running, and two would write the same
        // position.
        _scrollTween.Kill();
        // The tween may outlast the scroll rect, so its callbacks hold a Ref: reading then gives 0
        // and writing does nothing.
        platform::scene::Ref<platform::ui::ScrollRect> target = scroll;
        // Runs from the current position to 0, the bottom of a vertical scroll.
        _scrollTween = platform::tween::To<float>(
                           this, [target] { return target ? target->verticalNormalizedPosition() : 0.0f; },
                           [target](float value) {
                               if (auto* rect = target.get()) rect->setVerticalNormalizedPosition(value);
                           },
                           0.0f, _SCROLL_TO_BOTTOM_DURATION)
                           .SetEase(platform::tween::Ease::OutQuad);
    }
    // Called even without a scroll rect, because the rebuild alone can move lines in or out of
    // view.
    UpdateAvatarsVisibility();
}

void StoryMessengerWindow::UpdateAvatarsVisibility() {
    const platform::ui::RectTransform* area = _visibleArea.get();
    if (!area) return;
    const platform::Rect visible = WorldRectOf(*area);
    // The collection holds plain pointers and does not own the lines, which live as nodes under
    // the content.
    for (IStoryMessageView* line : _storyMessengerViewCollection) {
        const platform::ui::RectTransform* rect = line ? line->rt() : nullptr;
        // Strict: a line resting exactly on the edge of the view is out of sight.
        if (rect) line->SetAnimActive(WorldRectOf(*rect).Overlaps(visible));
    }
}

void StoryMessengerWindow::CloseWindow(const std::string& closeSource) {
    // Skip and continue can both be tapped while the window closes; the first one counts and the
    // report goes out once.
    if (_closing) return;
    _closing = true;
    // The id and the open time are taken before closing starts, so the report does not depend on
    // what closing does to the window's data.
    const std::string scenarioId = _data ? _data->storyMessengerScenario.id : std::string();
    const double open = Core::TotalSeconds(Core::ServerTime::DeviceUtcNow() - windowOpenTime);
    // Whole seconds, rounded down: 12.9 gives 12. A device clock set back meanwhile would give a
    // negative span, which is raised to 0.
    const auto seconds = static_cast<int32_t>(std::floor(std::fmax(open, 0.0)));
    // This is the inherited overload without arguments. It is not awaited, so the report below
    // does not wait for the closing to finish.
    Core::DebugExtension::ForgetWithReport(CloseWindow());
    if (rx::MessageBroker* broker = _services.broker)
        broker->Publish(Analytics::AnalyticMessages::Global::MessengerWindowClosedAnalyticMessage{scenarioId, "", closeSource, seconds});
}

} // namespace Orchardy::Scripts::Story::Messenger
