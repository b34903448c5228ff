/*
 * Checks the two components that put localized texts on screen, run in a real scene with a frame
 * loop. The fixture loads a small table, binds a language service in the project container and
 * spawns components from JSON settings; the first step of the loop then makes them write their
 * texts. The tests follow those texts through language changes, missing keys and the trimming,
 * suffix and letter-case options.
 */
#include "support/LogLines.h"
#include "core/behaviour/ProjectContainer.h"
#include "data/localization/LocalizationComponents.h"
#include "data/localization/LocalizationService.h"
#include "data/localization/LocalizationStringRepository.h"
#include "data/localization/LocalizeLabel.h"
#include "data/localization/LocalizeText.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

using namespace Orchardy::Scripts::Core;

namespace {

using testsupport::LogLinesWith;

// "padded" has spaces and a line break around it and mixed case inside, so trimming and each case
// option leave a visible trace.
const char* kTable = R"([
  {"id": "play", "en": "Play", "ua": "Грати", "ru": "Играть"},
  {"id": "padded", "en": "  hello wORLD \n", "ua": "", "ru": "  привет МИР "}
])";

// A scene whose objects inject themselves from a project container holding
// a language service over a small table.
class LocalizeComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Returns the same table whatever name is asked for, so no files are needed.
        repository = std::make_shared<LocalizationStringRepository>([](const std::string&) { return std::string(kTable); });
        repository->Load("localization");
        // There is no save service here, so language changes in these tests are not stored.
        service = std::make_shared<LocalizationService>(repository, nullptr);
        container.BindInstance<ILocalizationService>(service);
        container.Start(loop);
        // Must happen before anything is spawned, because the components fetch the language
        // service from the stored container themselves.
        ProjectContainer::Store(container);
        service->Initialize();
        platform::Log::ClearRecent();
    }
    void TearDown() override { service.reset(); }

    // Puts the text element on the node before the localizing component, which writes to it. The
    // elements are kept in spawn order, so texts[0] belongs to the first Spawn of a test,
    // whichever component it asked for.
    template <class T>
    T* Spawn(const std::string& name, const nlohmann::json& settings) {
        platform::scene::Node* node = scene.CreateNode(name);
        texts.push_back(node->AddComponent<platform::ui::Text>());
        platform::scene::ComponentSettings read(settings, name, nullptr);
        return node->AddComponent<T>(read);
    }

    // Declared before the scene manager, which is built with a reference to it.
    platform::FrameLoop loop;
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("MainScene");
    di::Container container;
    std::shared_ptr<LocalizationStringRepository> repository;
    std::shared_ptr<LocalizationService> service;
    std::vector<platform::ui::Text*> texts;
};

TEST_F(LocalizeComponentsTest, BothComponentsShowTheTextAndFollowTheLanguage) {
    Spawn<LocalizeText>("Title", {{"key", "play"}, {"toUpperCase", true}});
    auto* label = Spawn<LocalizeLabel>("Caption", {{"Key", "play"}, {"AddSuffix", true}, {"Suffix", "!"}});
    // Written after the component was added but before the first step, so the check below proves
    // that the step itself sets the text.
    texts[0]->setText("stale");
    loop.Step(1);
    EXPECT_EQ(texts[0]->text(), "PLAY");
    EXPECT_EQ(label->Text(), "Play!");

    service->ChangeLanguage(SystemLanguage::Russian);
    // No step in between: a language change reaches texts already on screen at once, without
    // waiting for a frame.
    EXPECT_EQ(texts[0]->text(), "ИГРАТЬ");
    EXPECT_EQ(label->Text(), "Играть!");
    service->ChangeLanguage(SystemLanguage::English);
    EXPECT_EQ(texts[0]->text(), "PLAY");
}

TEST_F(LocalizeComponentsTest, AMissingKeyShowsTheKeyAndAnEmptyOneIsTreatedPerComponent) {
    Spawn<LocalizeText>("Missing", {{"key", "not.there"}});
    Spawn<LocalizeText>("Unset", nlohmann::json::object());
    auto* label = Spawn<LocalizeLabel>("Blank", nlohmann::json::object());
    // Index 1 is the "Unset" element; the text stands for one set in the scene and has to survive
    // the step.
    texts[1]->setText("designer text");
    loop.Step(1);
    EXPECT_EQ(texts[0]->text(), "not.there");
    EXPECT_EQ(LogLinesWith("Not found string with key => not.there"), 1);
    EXPECT_EQ(texts[1]->text(), "designer text") << "an empty key leaves the element alone";
    EXPECT_EQ(label->Text(), "string is null") << "a label without a key is visible";
}

TEST_F(LocalizeComponentsTest, TextIsTrimmedThenSuffixedThenCased) {
    struct Case {
        nlohmann::json settings;
        SystemLanguage language;
        std::string expected;
    };
    // With several case options set, the first-letter option beats upper case, and lower case
    // beats upper case too. For "padded", trimming gives "hello wORLD"; upper case plus first
    // letter then gives "Hello world", so the remaining letters are lowered as well. The suffix "
    // :" keeps its leading space because it is added after trimming.
    const Case cases[] = {
        {{{"key", "padded"}}, SystemLanguage::English, "hello wORLD"},
        {{{"key", "padded"}, {"addSuffix", true}, {"suffix", " :"}}, SystemLanguage::English, "hello wORLD :"},
        {{{"key", "padded"}, {"toUpperCase", true}, {"isUpperFirstLetter", true}}, SystemLanguage::English,
         "Hello world"},
        {{{"key", "padded"}, {"toUpperCase", true}, {"toLowerCase", true}}, SystemLanguage::English, "hello world"},
        {{{"key", "padded"}, {"isUpperFirstLetter", true}}, SystemLanguage::Russian, "Привет мир"},
        {{{"key", "padded"}, {"toUpperCase", true}}, SystemLanguage::Russian, "ПРИВЕТ МИР"},
    };
    for (const Case& c : cases) {
        service->ChangeLanguage(c.language);
        auto* text = Spawn<LocalizeText>("Shaped", c.settings);
        loop.Step(1);
        // Components from earlier rows stay in the scene, so the newest element is taken from the
        // back.
        EXPECT_EQ(texts.back()->text(), c.expected) << c.settings.dump();
        // Building the text directly must give the same result as the one shown.
        EXPECT_EQ(text->BuildText(), c.expected);
    }
}

TEST(LocalizationComponents, RegistersBothNamesOnce) {
    platform::scene::ComponentRegistry registry;
    EXPECT_TRUE(RegisterLocalizationComponents(registry));
    EXPECT_NE(registry.Find("LocalizeText"), nullptr);
    EXPECT_NE(registry.Find("LocalizeLabel"), nullptr);
    EXPECT_FALSE(RegisterLocalizationComponents(registry)) << "a second registration is a wiring error";
}

} // namespace
