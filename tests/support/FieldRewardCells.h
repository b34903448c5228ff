#pragma once
// What windows with common reward cells need from the game in a test: the
// shipped field configuration (so items show their picture, fitted scale and
// the chain top's star), a container holding it that constructs every view a
// template instance makes, as the window factory does, and item pictures
// over the interface's own sprites. Header-only: its users link merge_field
// and the platform libraries.
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/MergeFieldConfigReader.h"
#include "ui/views/ViewBehaviour.h"

#include "platform/core/FrameLoop.h"
#include "platform/di/Container.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Component.h"
#include "platform/scene/TemplateRegistry.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

inline std::shared_ptr<Orchardy::Scripts::MergeField::MergeFieldConfig> LoadShippedFieldConfig() {
    std::ifstream in(SourceDir() / "assets" / "config" / "MergeFieldConfig.json");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> problems;
    auto config = Orchardy::Scripts::MergeField::MergeFieldConfigReader::Parse(text.str(), &problems);
    EXPECT_NE(config, nullptr) << (problems.empty() ? "no field configuration" : problems.front());
    return config;
}

// Item pictures by name ("items/<id>"), then whatever the interface had.
struct ItemPictures final : platform::render::ISpriteSource {
    const platform::render::ISpriteSource* fallback = nullptr;
    std::map<std::string, platform::render::Sprite, std::less<>> pictures;

    const platform::render::Sprite* FindSprite(std::string_view name) const override {
        if (auto found = pictures.find(name); found != pictures.end()) return &found->second;
        return fallback ? fallback->FindSprite(name) : nullptr;
    }
    // A picture known only by its size: enough for the views, not for a screenshot.
    void AddBlank(const std::string& name, float width = 128, float height = 128) {
        platform::render::Sprite sprite;
        sprite.name = name;
        sprite.rect = {0, 0, width, height};
        pictures[name] = sprite;
    }
    // The item's drawing, 128 units square at the screen's scale, as the game draws it.
    void AddItem(platform::render::TextureCache& textures, const std::string& id, float scale) {
        const int side = static_cast<int>(std::lround(128 * scale));
        auto texture = textures.LoadSvg(SourceDir() / "assets" / "items" / (id + ".svg"), side, side);
        ASSERT_NE(texture, nullptr) << id;
        platform::render::Sprite sprite = platform::render::Sprite::FromTexture(texture, 100 * scale);
        sprite.name = "items/" + id;
        pictures[sprite.name] = sprite;
    }
};

struct FieldRewardCells {
    std::shared_ptr<Orchardy::Scripts::MergeField::MergeFieldConfig> fieldConfig = LoadShippedFieldConfig();
    di::Container container;

    // Every view `templates` instantiates from now on is constructed from
    // the container; `bind` adds what else the views under test take.
    template <class Bind>
    void InjectInto(platform::scene::TemplateRegistry& templates, platform::FrameLoop& loop, Bind bind) {
        container.Bind<Orchardy::Scripts::MergeField::MergeFieldConfig>().FromInstance(fieldConfig);
        bind(container);
        container.Start(loop);
        templates.SetInjector([this](platform::scene::Component& component) {
            if (auto* view = dynamic_cast<Orchardy::Scripts::Core::ViewBehaviour*>(&component)) view->Construct(container);
        });
    }
    void InjectInto(platform::scene::TemplateRegistry& templates, platform::FrameLoop& loop) {
        InjectInto(templates, loop, [](di::Container&) {});
    }
};

} // namespace testsupport
