/*
 * Opens the story messenger window in a test and feeds it scenarios built in code, using the asset
 * files from the source tree. MessengerWorld registers the components, loads the line templates,
 * starts a folder-based content system and points ContentReference, ServerTime and
 * LocalizationUtils at its own objects. Those three are process-wide and are reset by the
 * destructor, so worlds should not overlap. Open then spawns, constructs and sets up the window
 * and steps frames until it settles, after which Step moves time on and closed collects the
 * analytics messages.
 */
#pragma once
#include "support/ScreenshotWorld.h"
#include "support/StaticDataStub.h"
#include "support/TableFixture.h"
#include "support/TextsLocalization.h"

#include "story/messenger/MessengerWindowClosedAnalyticMessage.h"
#include "story/messenger/StoryMessengerConfigRepository.h"
#include "story/messenger/views/StoryMessengerComponents.h"
#include "story/messenger/views/StoryMessengerWindow.h"

#include "core/time/ServerTime.h"
#include "data/content/ContentReference.h"
#include "data/content/ContentService.h"
#include "data/localization/LocalizationUtils.h"
#include "progress/avatars/AvatarComponents.h"
#include "progress/tables/CharactersConfigRepository.h"
#include "ui/widgets/WidgetComponents.h"

#include "platform/content/ContentSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/skeleton/SkeletonComponents.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "ui/windows/WindowComponents.h"

#include <fstream>
#include <sstream>

namespace messengertest {

using namespace Orchardy::Scripts;
using Story::Messenger::EStoryMessangerType;
using Story::Messenger::StoryMessangerData;
using Story::Messenger::StoryMessengerScenario;
using Story::Messenger::StoryMessengerWindow;
using Story::Messenger::StoryMessengerWindowData;

// A file that cannot be opened gives an empty string, not an error. The JSON parse in EnglishTexts
// then throws, so a missing text file stops the test there.
inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped English texts.
inline std::shared_ptr<testsupport::TextsLocalization> EnglishTexts() {
    auto english = std::make_shared<testsupport::TextsLocalization>();
    const auto rows = nlohmann::json::parse(ReadText(testsupport::SourceDir() / "Orchardy" / "Resources" / "Data" / "localization.json"));
    // A row without "en" is stored as an empty text, and when an id repeats the later row wins.
    for (const auto& row : rows) english->texts[row.value("id", "")] = row.value("en", "");
    return english;
}

// The shipped characters, and the shipped pictures next to three that go
// wrong: one with no reference, one whose address the content does not
// know, one that is not an image.
class MessengerData final : public testsupport::StaticDataStub {
public:
    // The keys under messengerContent are the ids that Picture lines refer to. The scenario list
    // stays empty because tests pass their scenarios straight to Open.
    MessengerData()
        : _characters(testsupport::LoadTable<Progress::CharactersConfigRepository>(
              ReadText(testsupport::SourceDir() / "assets" / "config" / "CharactersListConfig.json"))),
          _messenger(testsupport::LoadTable<Story::Messenger::StoryMessengerConfigRepository>(R"({
            "storyMessengerScenarios": [],
            "messengerContent": {
              "story-img-opening": { "assetRef": "StoryImages/opening" },
              "story-img-garden": { "assetRef": "StoryImages/garden" },
              "no-ref": { "assetRef": "" },
              "unknown-address": { "assetRef": "StoryImages/never_made" },
              "not-an-image": { "assetRef": "StoryMessengerConfig" }
            }})")) {}
    // The reference points into a table owned by this object, so it must not outlive it; the same
    // holds for the messenger table.
    const Progress::CharactersConfigRepository& charactersConfig() const override { return *_characters; }
    const Story::Messenger::StoryMessengerConfigRepository& storyMessengerConfigs() const override { return *_messenger; }

private:
    std::unique_ptr<Progress::CharactersConfigRepository> _characters;
    std::unique_ptr<Story::Messenger::StoryMessengerConfigRepository> _messenger;
};

// The messenger window from its shipped template on a phone screen, with the
// shipped content behind its avatars and pictures.
struct MessengerWorld : testsupport::ScreenshotWorld {
    // Holds the content system's data folder. Being declared before content, it is destroyed after
    // it.
    testsupport::TempDir dir;
    platform::render::SpriteAtlas characterSheet;
    platform::skeleton::SkeletonLibrary skeletons;
    std::shared_ptr<platform::content::ContentSystem> content;
    std::shared_ptr<MessengerData> data = std::make_shared<MessengerData>();
    platform::ManualClock clock;
    rx::MessageBroker broker;
    std::vector<Analytics::AnalyticMessages::Global::MessengerWindowClosedAnalyticMessage> closed;
    // Declared after broker and closed, so it is destroyed before both the source and the target
    // of the subscription.
    rx::CompositeDisposable subscriptions;
    const std::filesystem::path root = testsupport::SourceDir() / "assets";

    MessengerWorld(int w = 1080, int h = 1920) : ScreenshotWorld(w, h) {
        // The sheet has to be loaded first, because the skeleton load on the next line takes a
        // pointer to it.
        EXPECT_TRUE(characterSheet.Load(root / "skeletons" / "characters.atlas.json", textures, scale()));
        EXPECT_TRUE(skeletons.LoadFile("skeletons/characters", root / "skeletons" / "characters.json", &characterSheet).data);
        // Component kinds are registered before any template is loaded or spawned, since Spawn
        // expects to find typed components on the nodes it builds.
        platform::skeleton::RegisterSkeletonComponents(*components, skeletons);
        Core::RegisterWidgetComponents(*components);
        Orchardy::Scripts::Core::RegisterWindowComponents(*components);
        Progress::RegisterAvatarComponents(*components);
        Story::Messenger::RegisterStoryMessengerComponents(*components);
        // Each key doubles as the path under assets: story/messenger/ThoughtLine is read from
        // story/messenger/ThoughtLine.json.
        for (const char* key : {"story/messenger/SpokenPhraseLine", "story/messenger/ThoughtLine",
                                "story/messenger/PictureLine", "story/messenger/OpeningPictureLine"}) {
            const auto loaded = templates.LoadFile(key, root / (std::string(key) + ".json"));
            EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        }
        platform::content::ContentSettings settings;
        settings.appVersion = "1.126";
        settings.source = platform::content::CatalogueSource::Folder;
        settings.folder = "content";
        content = std::make_shared<platform::content::ContentSystem>(
            loop, settings, root, dir / "data", platform::content::ContentSystem::MakeTransport(settings, loop, root, nullptr));
        content->Initialize();
        // Initialization needs frames to progress, so the loop is stepped until it is done. The
        // limit of 600 turns a start that never finishes into a failed expectation instead of a
        // hang.
        for (int i = 0; i < 600 && !content->isInitialized(); ++i) loop.Step(1);
        EXPECT_TRUE(content->isInitialized());
        // The empty deleters wrap objects that belong to the base class, so the shared pointers
        // neither free them nor keep them alive. That is why the destructor has to clear this
        // configuration.
        Core::ContentReference::Configure({content, std::shared_ptr<platform::scene::TemplateRegistry>(&templates, [](auto*) {}),
                                           std::shared_ptr<platform::scene::SceneManager>(&scenes, [](auto*) {})});
        // The handler captures this, so the world must stay at the same address while subscribed.
        broker.Receive<Analytics::AnalyticMessages::Global::MessengerWindowClosedAnalyticMessage>()
            .Subscribe([this](const auto& message) { closed.push_back(message); })
            .AddTo(subscriptions);
        // Both clocks are the same ManualClock, so they cannot drift apart and a test controls
        // them together.
        Core::ServerTime::SetClocks(&clock, &clock);
        Core::LocalizationUtils::Init(EnglishTexts());
        // Drops what setup logged, so the recent entries a test reads come from its own steps.
        platform::Log::ClearRecent();
    }
    // The body runs before members are destroyed, so the process-wide services let go of the
    // clock, content and templates while these still exist.
    ~MessengerWorld() {
        Core::ContentReference::Configure({});
        Core::ServerTime::ResetForTests();
        Core::LocalizationUtils::Init(nullptr);
    }

    // The window's template under a screen canvas, not yet set up.
    StoryMessengerWindow* Spawn() {
        // Makes this world's loop the current one before any node is built.
        platform::FrameLoop::SetCurrent(&loop);
        platform::scene::Node* canvas = SpawnFile(testsupport::SourceDir() / "tests" / "ui" / "window_screens" / "ScreenCanvas.json");
        platform::scene::Node* node = SpawnFile(root / "story" / "messenger" / "StoryMessengerWindow.json");
        if (!canvas || !node) return nullptr;
        // Parenting comes before stretching, because the window is sized to whatever parent it has
        // at that moment.
        node->SetParent(canvas, false);
        node->GetComponent<platform::ui::RectTransform>()->StretchToFillParent();
        return node->GetComponent<StoryMessengerWindow>();
    }

    // Returns null if either template fails to spawn, so callers should check the result.
    // Construct supplies the services before Setup passes the scenario, and the task from
    // OnSetupDone is not awaited; Settle gives it frames to run in.
    StoryMessengerWindow* Open(StoryMessengerScenario scenario) {
        StoryMessengerWindow* window = Spawn();
        if (!window) return nullptr;
        std::shared_ptr<const platform::scene::TemplateRegistry> shared(&templates, [](auto*) {});
        window->Construct({data, std::make_shared<Core::ContentService>(content), nullptr, shared, nullptr, &broker});
        window->Setup(StoryMessengerWindowData(std::move(scenario)));
        (void)window->OnSetupDone();
        Settle();
        return window;
    }
    // Enough frames for avatars and pictures to load and their appear tweens to end.
    void Settle() { loop.Step(60, 1.0f / 60); }
    // Time moves by frames / 60 seconds, so Step(30) advances half a second.
    void Step(int frames) { loop.Step(frames, 1.0f / 60); }
};

// The emotion is fixed to "happy"; the type, speaker, text and aloud flag are the caller's choice.
inline StoryMessangerData Phrase(EStoryMessangerType type, std::string character, std::string phrase, bool aloud = true) {
    StoryMessangerData line;
    line.type = type;
    line.characterName = std::move(character);
    line.emotionId = "happy";
    line.phrase = std::move(phrase);
    line.isAloud = aloud;
    return line;
}

// Leaves phrase unset, so the line carries only a content id. "story-img-garden" names a shipped
// picture, while "no-ref" picks one of the entries that go wrong.
inline StoryMessangerData Picture(std::string contentId) {
    StoryMessangerData line;
    line.type = EStoryMessangerType::RightPhrase;
    line.characterName = "wren";
    line.contentId = std::move(contentId);
    return line;
}

// Keeps the lines in the order given. The default id serves tests that do not look at it.
inline StoryMessengerScenario Scenario(std::vector<StoryMessangerData> lines, std::string id = "test_chat") {
    StoryMessengerScenario scenario;
    scenario.id = std::move(id);
    scenario.messages = std::move(lines);
    return scenario;
}

} // namespace messengertest
