// The single-reward tooltips the shipped tooltip config names, loaded as the
// game loads them: the shipped content settings and built-in catalogue, the
// real localization table and content references building the templates.
#include "ui/reward_tooltips/RewardTooltipComponents.h"
#include "ui/reward_tooltips/RewardTooltipView.h"
#include "ui/reward_views/CommonRewardViewComponents.h"
#include "ui/reward_views/IPotSkinIcons.h"
#include "ui/reward_views/RewardWithTooltipView.h"
#include "ui/tooltips/TooltipConfigRepository.h"
#include "ui/views/ViewBehaviour.h"

#include "core/audio/ISoundService.h"
#include "core/behaviour/ProjectContainer.h"
#include "data/content/ComponentReference.h"
#include "data/content/ContentReference.h"
#include "data/localization/LocalizationComponents.h"
#include "data/localization/LocalizationService.h"
#include "data/localization/LocalizationStringRepository.h"
#include "data/localization/LocalizeText.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "rewards/records/PendingRewardData.h"

#include "platform/content/ContentSettings.h"
#include "platform/content/ContentSystem.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/render/Sprite.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"
#include "support/LogLines.h"
#include "support/RecordingSounds.h"
#include "support/ScreenshotWorld.h"
#include "support/StaticDataStub.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

using namespace Orchardy::Scripts;
using Rewards::ERewardType;
using Rewards::PendingRewardData;
namespace fs = std::filesystem;
namespace content = platform::content;

// kAssets is built from kRoot, so the two must keep this order: statics of one source file are
// initialized from top to bottom.
const fs::path kRoot = testsupport::SourceDir();
const fs::path kAssets = kRoot / "assets";

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The reward each config id stands for, as a reward line would carry it.
PendingRewardData RewardFor(const std::string& id) {
    // Both packs share one type, and an id that is not listed here counts as General.
    static const std::map<std::string, ERewardType> kTypes = {
        {"CoinCraze", ERewardType::CoinCraze}, {"FlaskTool", ERewardType::FlaskTool},
        {"MortarTool", ERewardType::MortarTool}, {"pack_1", ERewardType::StickerPack},
        {"pack_2", ERewardType::StickerPack}};
    const auto found = kTypes.find(id);
    // The 30 given to CoinCraze comes back as the "30 min" in its tooltip's description.
    return {id, id == "CoinCraze" ? 30 : 1, found == kTypes.end() ? ERewardType::General : found->second};
}

class ShippedTooltips final : public testsupport::StaticDataStub {
public:
    explicit ShippedTooltips(const std::string& configText)
        : _tooltips(testsupport::LoadTable<Core::TooltipConfigRepository>(configText)) {}
    // The reference points into the repository this object owns, so it is valid only as long as
    // the stub lives.
    const Core::TooltipConfigRepository& tooltipConfig() const override { return *_tooltips; }

private:
    std::unique_ptr<Core::TooltipConfigRepository> _tooltips;
};

struct NoPotSkins final : Core::IPotSkinIcons {
    std::string GetIcon(const std::string&) const override { return {}; }
};

using RecordingSounds = testsupport::RecordingSounds;

// The kit, then pictures a test adds by name.
struct Sprites final : platform::render::ISpriteSource {
    // Not owned, and used without a null check, so it has to be set before the first lookup of a
    // name that is not in pictures.
    const platform::render::ISpriteSource* kit = nullptr;
    // std::less<> lets find take the string_view as it is. Map entries also keep their address
    // when others are added, so a sprite pointer handed out earlier stays valid.
    std::map<std::string, platform::render::Sprite, std::less<>> pictures;
    const platform::render::Sprite* FindSprite(std::string_view name) const override {
        if (auto found = pictures.find(name); found != pictures.end()) return &found->second;
        return kit->FindSprite(name);
    }
};

// A 1080 x 1920 phone with the shipped content, texts and tooltip config.
struct Phone : testsupport::ScreenshotWorld {
    // Declared before the content system that works in it, so the directory is removed after this
    // world has let go of the system.
    testsupport::TempDir dataDir;
    Sprites pictures;
    std::shared_ptr<content::ContentSystem> system;
    std::shared_ptr<Core::LocalizationStringRepository> texts;
    std::shared_ptr<Core::LocalizationService> language;
    std::shared_ptr<ShippedTooltips> staticData;
    std::shared_ptr<MergeField::MergeFieldConfig> fieldConfig = std::make_shared<MergeField::MergeFieldConfig>();
    std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>();
    di::Container container;
    platform::scene::Node* backdrop = nullptr;

    Phone() : ScreenshotWorld(1080, 1920) {
        platform::FrameLoop::SetCurrent(&loop);
        pictures.kit = &sprites;
        ui.SetSprites(&pictures);
        // The order counts: LoadText needs the running content system, and the container further
        // down takes language and staticData as they are at that moment, so both must exist before
        // they are bound.
        StartContent();
        StartTexts();
        staticData = std::make_shared<ShippedTooltips>(LoadText("TooltipListConfig"));

        Core::RegisterRewardTooltipComponents(*components);
        Core::RegisterLocalizationComponents(*components);
        EXPECT_TRUE(Core::RegisterCommonRewardViewComponents(*components));
        container.BindInstance<Core::ILocalizationService>(language);
        container.Bind<Data::IStaticDataService>().FromInstance(staticData);
        container.Bind<MergeField::MergeFieldConfig>().FromInstance(fieldConfig);
        container.Bind<Core::IPotSkinIcons>().FromInstance(std::make_shared<NoPotSkins>());
        container.Bind<Core::Audio::ISoundService>().FromInstance(sounds);
        container.Start(loop);
        Core::ProjectContainer::Store(container);  // the localized texts inject themselves from it
        language->Initialize();
        // Views get their dependencies from the container through this hook, so it has to be set
        // before the first spawn at the end of the constructor. Components that are not views are
        // passed over.
        templates.SetInjector([this](platform::scene::Component& component) {
            if (auto* view = dynamic_cast<Core::ViewBehaviour*>(&component)) view->Construct(container);
        });
        // An empty owner gives a shared_ptr that points at the object but never deletes it.
        // templates and scenes belong to this world, and an owning pointer would destroy them a
        // second time.
        std::shared_ptr<platform::scene::TemplateRegistry> sharedTemplates(std::shared_ptr<void>{}, &templates);
        Core::ContentReference::Configure(
            {system, sharedTemplates, std::shared_ptr<platform::scene::SceneManager>(std::shared_ptr<void>{}, &scenes)});

        backdrop = SpawnFile(kRoot / "tests/ui/window_screens/ScreenCanvas.json")->Find("Backdrop");
        loop.Step(1);
    }
    // The configuration is static and outlives the phone. It holds the content system and
    // non-owning pointers to templates and scenes, so it is emptied before the members go;
    // otherwise a later use could reach destroyed objects.
    ~Phone() { Core::ContentReference::Configure({}); }

    // The content set-up the boot reads: its settings file and the folder catalogue it names.
    void StartContent() {
        std::vector<std::string> problems;
        auto settings =
            content::ContentSettings::FromJson(nlohmann::json::parse(ReadFile(kAssets / "platform/content.json")), &problems);
        settings.appVersion = FENNWICK_VERSION;  // as the app names its catalogue
        EXPECT_TRUE(problems.empty()) << problems.front();
        system = std::make_shared<content::ContentSystem>(
            loop, settings, kAssets, dataDir.path(), content::ContentSystem::MakeTransport(settings, loop, kAssets, nullptr));
        auto init = system->Initialize();
        // The limit turns an initialization that never finishes into a failed check instead of an
        // endless loop.
        for (int frame = 0; frame < 600 && !init.IsDone(); ++frame) loop.Step(1);
        EXPECT_TRUE(init.Succeeded()) << init.Error();
        EXPECT_EQ(system->catalogueInfo().state, "downloaded") << "the catalogue must match its hash file";
    }
    void StartTexts() {
        const fs::path tables = kRoot / "Orchardy/Resources/Data";
        // The reader copies tables, so it still works if the repository calls it after StartTexts
        // has returned. Loading "localization" makes it open localization.json.
        texts = std::make_shared<Core::LocalizationStringRepository>(
            [tables](const std::string& name) { return ReadFile(tables / (name + ".json")); });
        texts->Load("localization");
        language = std::make_shared<Core::LocalizationService>(texts, nullptr);
    }
    std::string LoadText(const std::string& address) {
        auto load = system->LoadAsset(address);
        EXPECT_TRUE(load.WaitForCompletion()) << address << ": " << load.Error();
        if (!load.Succeeded()) return "{}";
        // The text is copied out before Release, because the asset behind it may be unloaded from
        // then on.
        std::string text((*load.Result())->Text());
        load.Release();
        return text;
    }

    platform::ui::RectTransform* area() const { return backdrop->GetComponent<platform::ui::RectTransform>(); }
    platform::scene::Node* Place(platform::scene::Node* node, float x, float y) {
        // Passing false keeps the local values instead of the world position. With both anchors in
        // the middle, x and y count from the backdrop's centre: (-380, 500) is left of it and
        // above.
        node->SetParent(backdrop, false);
        auto* rect = node->GetComponent<platform::ui::RectTransform>();
        rect->setAnchorMin({0.5f, 0.5f});
        rect->setAnchorMax({0.5f, 0.5f});
        rect->setAnchoredPosition({x, y});
        return node;
    }
    void AddPicture(const std::string& name, const std::string& file) {
        auto texture = textures.LoadSvg(kAssets / "items" / (file + ".svg"), 128, 128);
        ASSERT_NE(texture, nullptr) << file;
        platform::render::Sprite sprite = platform::render::Sprite::FromTexture(texture, 100);
        sprite.name = name;
        pictures.pictures[name] = sprite;
    }
};

std::string TextAt(platform::scene::Node& tooltip, const char* path) {
    // A missing node or text yields a message with the path, so the comparison fails readably
    // rather than on a null pointer.
    platform::scene::Node* node = tooltip.Find(path);
    auto* text = node ? node->GetComponent<platform::ui::Text>() : nullptr;
    return text ? text->text() : "<no text at " + std::string(path) + ">";
}

// The title and body show their rows of the localization table, not their keys.
void ExpectLocalized(platform::scene::Node& tooltip, const Core::LocalizationStringRepository& texts) {
    for (const char* path : {"Content/Title", "Content/Body"}) {
        SCOPED_TRACE(path);
        auto* localize = tooltip.Find(path)->GetComponent<Core::LocalizeText>();
        ASSERT_NE(localize, nullptr);
        // The expected text is looked up by the key on the node, so new wording in the table needs
        // no change here. An empty row is refused because it would match a blank label.
        std::string expected;
        ASSERT_TRUE(texts.TryGetString(localize->key, expected)) << localize->key << " is not in the table";
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(TextAt(tooltip, path), expected);
    }
}

using Box = testsupport::ScreenshotWorld::Box;

bool Inside(const Box& inner, const Box& outer) {
    // Half a unit of slack absorbs rounding: with outer.left at 100, an inner.left of 99.6 passes
    // and 99.4 does not. y grows upwards, so bottom is the smaller value.
    return inner.left >= outer.left - 0.5f && inner.right <= outer.right + 0.5f && inner.bottom >= outer.bottom - 0.5f &&
           inner.top <= outer.top + 0.5f;
}

TEST(ShippedTooltipTemplates, EveryConfiguredRewardOpensItsTooltipBesideItsTarget) {
    Phone phone;
    const auto& tooltips = phone.staticData->tooltipConfig().tooltips();
    std::set<std::string> addresses;
    // Reward ids that share a template add its address once, so the comparison is about templates,
    // not rewards.
    for (const auto& entry : tooltips) addresses.insert(entry.second.address);
    EXPECT_EQ(addresses, (std::set<std::string>{"Tooltips/CoinCrazeTooltip", "Tooltips/FlaskToolTooltip",
                                                "Tooltips/MortarToolTooltip", "Tooltips/StickerPackTooltip",
                                                "Tooltips/GeneratorTooltip"}));

    // Alternate halves of the screen, so both arrows are used.
    platform::scene::Node* target = phone.Spawn("Target", R"({"name": "Target", "components": [
        {"type": "RectTransform", "sizeDelta": [120, 120]}, {"type": "Image", "sprite": "kit_button_green"}]})");
    bool upper = true;
    platform::Log::ClearRecent();
    for (const auto& [rewardId, ref] : tooltips) {
        SCOPED_TRACE(rewardId + " -> " + ref.address);
        // The target changes sides as well. At x = -380 its centre is 160 units from the left edge
        // of a 1080-unit screen, so a bubble wider than 320 cannot be centred on it and has to
        // shift to stay inside.
        phone.Place(target, upper ? -380.f : 380.f, upper ? 500.f : -500.f);
        Core::ComponentReference<Core::RewardTooltipView> reference(ref.address);
        auto handle = reference.InstantiateAsync(nullptr);
        for (int frame = 0; frame < 60 && !handle.IsDone(); ++frame) phone.loop.Step(1);
        ASSERT_TRUE(handle.Succeeded()) << handle.Error();
        Core::RewardTooltipView* view = *handle.Result();
        ASSERT_NE(view, nullptr);

        const PendingRewardData reward = RewardFor(rewardId);
        Core::RewardTooltipData data;
        data.parentTransform = phone.area();
        data.targetTransform = target->GetComponent<platform::ui::RectTransform>();
        data.rewardData = reward;
        data.description = Core::RewardWithTooltipView::GetDescription(reward);
        view->Setup(data);
        phone.loop.Step(16);  // the 0.15 s pop-in
        if (rewardId == "CoinCraze") {  // the one with a line of its own below the text
            ASSERT_TRUE(phone.presenter.Capture(testsupport::ScreenshotPath("coin_craze_tooltip_1080x1920.png")));
        }

        platform::scene::Node& tooltip = view->node();
        EXPECT_TRUE(tooltip.activeInHierarchy());
        // The pop-in must be over before the bounds are read, or they could belong to a tooltip
        // still in motion.
        EXPECT_FALSE(view->isOpening());
        // A target in the upper half gets its bubble below it and the arrow on the bubble's top
        // edge; in the lower half both are reversed.
        EXPECT_EQ(view->isBelowTarget(), upper);
        EXPECT_EQ(tooltip.Find("Content/TopArrow")->activeSelf(), upper);
        EXPECT_EQ(tooltip.Find("Content/BottomArrow")->activeSelf(), !upper);
        const Box bubble = Phone::BoundsOf(*tooltip.Find("Content"));
        const Box aim = Phone::BoundsOf(*target);
        EXPECT_TRUE(Inside(bubble, Phone::BoundsOf(*phone.backdrop))) << "inside the screen";
        // Measured from the backdrop's centre, the upper target spans 440 to 560, so the bubble's
        // top belongs at 432. The lower one spans -560 to -440, which puts the bubble's bottom at
        // -432.
        EXPECT_NEAR(upper ? bubble.top : bubble.bottom, upper ? aim.bottom - 8 : aim.top + 8, 0.5f) << "8 units off the target";
        for (const char* part : {"Content/Title", "Content/Body", "Content/Description"})
            EXPECT_TRUE(Inside(Phone::BoundsOf(*tooltip.Find(part)), bubble)) << part << " stays on the bubble";
        const Box close = Phone::BoundsOf(*tooltip.Find("Content/Close"));
        // The close button may stick out over the corner, so only its centre is tested, as a box
        // of no size.
        const float closeX = (close.left + close.right) / 2, closeY = (close.bottom + close.top) / 2;
        EXPECT_TRUE(Inside({closeX, closeY, closeX, closeY}, bubble)) << "the close button sits on the bubble's corner";
        // The arrow's tip may reach the target but never cover it.
        // The arrow is a square standing on its corner: its first and third world corners are its tips.
        const Box arrow = Phone::BoundsOf(*tooltip.Find(upper ? "Content/TopArrow" : "Content/BottomArrow"));
        const float tip = upper ? arrow.top : arrow.bottom;
        // For the upper target the tip has to end above 432, the bubble's top, and no higher than
        // 441, one unit past the target's lower edge.
        EXPECT_TRUE(upper ? tip <= aim.bottom + 1 : tip >= aim.top - 1) << "tip at " << tip;
        EXPECT_TRUE(upper ? tip > bubble.top : tip < bubble.bottom) << "the arrow shows outside the bubble";

        ExpectLocalized(tooltip, *phone.texts);
        EXPECT_EQ(TextAt(tooltip, "Content/Description"), rewardId == "CoinCraze" ? "Limited Time: 30 min" : "")
            << "only the coin craze's line says how long it lasts";
        // Each tooltip is released before the next one opens, so a failure can be put down to the
        // reward named in the trace.
        reference.ReleaseInstance(handle);
        upper = !upper;
    }
    EXPECT_EQ(testsupport::LogLinesWith("Not found string"), 0);
    EXPECT_EQ(testsupport::LogLinesWith("[RewardTooltipView]"), 0) << "every role is found";
}

// The flask's reward line near the bottom of the screen opens its tooltip
// above the info button.
TEST(ShippedTooltipTemplates, FlaskTooltipReadsWellAboveItsRewardLine) {
    Phone phone;
    // The shipped field config names no flask icon yet; a glass jar stands in for it.
    phone.fieldConfig->flaskToolIcon = "icons/flask";
    phone.AddPicture("icons/flask", "JamItem2");
    const auto loaded = phone.templates.LoadFile("ui/reward_views/RewardLine", kAssets / "ui/reward_views/RewardLine.json");
    ASSERT_TRUE(loaded.ok()) << loaded.Describe();
    platform::scene::Node* line = phone.Place(phone.templates.Instantiate(*loaded.value, phone.scene), 0, -420);
    auto* lineView = line->GetComponent<Core::RewardWithTooltipView>();
    // The tooltip opens under this parent, which is why it is later found as a child of the
    // backdrop.
    lineView->SetTooltipParent(phone.area());
    lineView->Setup({"FlaskTool", 1, ERewardType::FlaskTool});
    phone.loop.Step(1);

    platform::scene::Node& info = lineView->openTooltipButton()->node();
    ASSERT_TRUE(info.activeSelf()) << "the config lists a tooltip for the flask";
    platform::ui::PointerEventData click;
    lineView->openTooltipButton()->OnPointerClick(click);
    phone.loop.Step(20);  // the load, then the 0.15 s pop-in
    ASSERT_TRUE(phone.presenter.Capture(testsupport::ScreenshotPath("flask_tooltip_above_reward_line_1080x1920.png")));

    platform::scene::Node* tooltip = phone.backdrop->Find("FlaskToolTooltip");
    ASSERT_NE(tooltip, nullptr);
    EXPECT_TRUE(lineView->isTooltipShowing());
    // The whole list is compared, so a second click sound would fail as well.
    EXPECT_EQ(phone.sounds->played, std::vector<std::string>{"ClickClip"});
    auto* view = tooltip->GetComponent<Core::RewardTooltipView>();
    EXPECT_FALSE(view->isBelowTarget());
    ExpectLocalized(*tooltip, *phone.texts);

    const Box bubble = Phone::BoundsOf(*tooltip->Find("Content"));
    const Box button = Phone::BoundsOf(info);
    EXPECT_NEAR(bubble.bottom, button.top + 8, 0.5f) << "8 units above the info button";
    const Box arrow = Phone::BoundsOf(*tooltip->Find("Content/BottomArrow"));
    // The arrow is compared with the button, not with the bubble's middle, because a bubble
    // shifted to fit the screen must still point at its target.
    EXPECT_NEAR((arrow.left + arrow.right) / 2, (button.left + button.right) / 2, 0.5f) << "the arrow points at it";
    // The limit grows with the bubble: at 600 x 300 units, more than 72000 matching pixels are
    // needed, and the rest is left for text and other parts.
    EXPECT_GT(phone.Count(bubble, 0xF6E7B8, 12), 0.4 * (bubble.right - bubble.left) * (bubble.top - bubble.bottom))
        << "the cream bubble is drawn";
    EXPECT_GT(phone.Count(Phone::BoundsOf(*tooltip->Find("Content/Title")), 0x5B3F2A, 40), 400) << "the title is legible";
    EXPECT_GT(phone.Count(Phone::BoundsOf(*tooltip->Find("Content/Body")), 0x7A5A3C, 40), 800) << "the text is legible";
    const Box close = Phone::BoundsOf(*tooltip->Find("Content/Close"));
    // The bubble's colour has to fill less than half of the button's box; a button hidden behind
    // the bubble would leave mostly that colour.
    EXPECT_LT(phone.Count(close, 0xF6E7B8, 12), 0.5 * (close.right - close.left) * (close.top - close.bottom))
        << "the close button is drawn over the bubble";
}

} // namespace
