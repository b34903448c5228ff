/*
 * Shows that a CurrencyIconsFromAtlas component finds the sprite service in the project container
 * and puts the icon of its type on the Image beside it. Build sets up the content system, the
 * service and the container; Spawn then loads a template from JSON and instantiates it into the
 * scene. The icon arrives through the frame loop, so tests step the loop before they look at
 * Shown. Other cases cover an atlas that cannot load, an unknown type name and a container without
 * the service.
 */
#include "data/sprites/CurrencyIconsFromAtlas.h"
#include "data/sprites/SpriteComponents.h"
#include "data/sprites/SpriteService.h"

#include "core/behaviour/ProjectContainer.h"
#include "data/content/ContentService.h"
#include "platform/content/ContentSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/di/Container.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Scheduler.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiComponents.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

using namespace Orchardy::Scripts::Data::Sprites;
using Orchardy::Scripts::Core::ProjectContainer;

// Icon views read from templates whose components inject themselves from a
// project container holding the sprite service over `contentRoot`.
class CurrencyIconsTest : public ::testing::Test {
protected:
    void Build(const std::filesystem::path& contentRoot) {
        system = std::make_shared<platform::content::ContentSystem>(loop, platform::content::ContentSettings{},
                                                                    contentRoot, dir / "data", nullptr);
        content = std::make_unique<Orchardy::Scripts::Core::ContentService>(system);
        sprites = std::make_shared<SpriteService>(*content, textures, contentRoot);
        container.BindInstance<ISpriteService>(sprites);
        // The service is bound before the container starts, and the container is stored before a
        // template is instantiated, because the components look the service up there themselves.
        container.Start(loop);
        ProjectContainer::Store(container);
        platform::ui::RegisterUiComponents(components);
        ASSERT_TRUE(RegisterSpriteComponents(components));
        platform::Log::ClearRecent();
    }

    platform::scene::Node* Spawn(const nlohmann::json& iconComponent) {
        const nlohmann::json document = {
            {"name", "Icon"},
            {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}, iconComponent}}};
        const auto loaded = templates.Load("Icon", document);
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        // EXPECT lets the function continue after a failed load, so it returns null here and
        // callers have to check the node before using it.
        if (!loaded.ok()) return nullptr;
        return templates.Instantiate(*loaded.value, scene);
    }

    const platform::render::Sprite* Shown(platform::scene::Node* node) {
        // The node must carry an Image; a null result means that the image has no sprite.
        return node->GetComponent<platform::ui::Image>()->sprite();
    }

    // Members are destroyed in reverse order, so the folder and the loop outlast the objects built
    // on them, and the component registry outlasts the template registry that was built with it.
    testsupport::TempDir dir;
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("Icons");
    platform::render::TextureCache textures;
    std::shared_ptr<platform::content::ContentSystem> system;
    std::unique_ptr<Orchardy::Scripts::Core::ContentService> content;
    std::shared_ptr<SpriteService> sprites;
    di::Container container;
    platform::scene::ComponentRegistry components;
    platform::scene::TemplateRegistry templates{components};
};

TEST_F(CurrencyIconsTest, EachEnableShowsTheIconOfItsType) {
    Build(testsupport::SourceDir() / "assets");
    platform::scene::Node* icon = Spawn({{"type", "CurrencyIconsFromAtlas"}, {"IconType", "HP"}});
    ASSERT_NE(icon, nullptr);
    loop.Step(5);
    ASSERT_NE(Shown(icon), nullptr);
    EXPECT_EQ(Shown(icon)->name, "icon_heart_currency");

    // A pooled view handed a new type shows it when it comes back.
    icon->SetActive(false);
    // Changed while the node is inactive, so the new icon has to come from the enabling that
    // follows and not from the field itself.
    icon->GetComponent<CurrencyIconsFromAtlas>()->IconType = ECurrencyIconType::Prem;
    icon->SetActive(true);
    loop.Step(5);
    ASSERT_NE(Shown(icon), nullptr);
    EXPECT_EQ(Shown(icon)->name, "icon_prem_currency");

    platform::scene::Node* gold = Spawn({{"type", "CurrencyIconsFromAtlas"}});
    loop.Step(5);
    ASSERT_NE(Shown(gold), nullptr);
    EXPECT_EQ(Shown(gold)->name, "icon_gold_currency") << "Money by default";
    // Three icons were shown by now, on two nodes, and the atlas still has a single reference.
    EXPECT_EQ(system->ReferenceCount(SpriteService::kCurrencyAtlasPath), 1) << "the atlas is loaded once";
}

TEST_F(CurrencyIconsTest, AnAtlasThatDoesNotLoadShowsThePlaceholder) {
    // Built-in content with the placeholder but no currency atlas.
    const std::filesystem::path root = dir / "content";
    std::filesystem::create_directories(root / "ui/icons");
    std::filesystem::copy_file(testsupport::SourceDir() / "assets" / SpriteService::_missingSpritePath,
                               root / SpriteService::_missingSpritePath);
    Build(root);
    platform::scene::Node* icon = Spawn({{"type", "CurrencyIconsFromAtlas"}, {"IconType", "Money"}});
    ASSERT_NE(icon, nullptr);
    loop.Step(5);
    ASSERT_NE(Shown(icon), nullptr);
    EXPECT_TRUE(sprites->IsMissingSprite(Shown(icon)));
    EXPECT_GE(testsupport::LogLinesWith("icon_gold_currency: SpriteAtlas is null"), 1);
}

TEST_F(CurrencyIconsTest, AnUnknownTypeIsATemplateProblem) {
    Build(testsupport::SourceDir() / "assets");
    const nlohmann::json document = {
        {"name", "Icon"},
        {"components", {{{"type", "Image"}}, {{"type", "CurrencyIconsFromAtlas"}, {"IconType", "Gold"}}}}};
    // Gold appears in the sprite name icon_gold_currency, but the type is called Money; the wrong
    // name is refused at loading, before any node exists.
    EXPECT_FALSE(templates.Load("Icon", document).ok());
}

TEST(CurrencyIconsWithoutServiceTest, WithoutTheServiceTheImageIsLeftAsItIs) {
    platform::FrameLoop loop;
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("Icons");
    di::Container empty;
    empty.Start(loop);
    // A started but empty container is stored, so the lookup runs and finds nothing.
    ProjectContainer::Store(empty);
    platform::Log::ClearRecent();
    platform::scene::Node* node = scene.CreateNode("Icon");
    auto* image = node->AddComponent<platform::ui::Image>();
    node->AddComponent<CurrencyIconsFromAtlas>();
    loop.Step(2);
    EXPECT_EQ(image->sprite(), nullptr);
    // Two steps give one line, so the failed lookup is not reported on each frame.
    EXPECT_EQ(testsupport::LogLinesWith("Icon: no sprite service"), 1);
}

} // namespace
