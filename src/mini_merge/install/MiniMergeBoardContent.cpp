/*
 * Loads what the board draws with into one heap object, in order of dependence: the atlas, the
 * component types that point to it, the templates built over those types, then the palette and
 * rendering settings. A failure in any of these gives a null result and frees what was loaded so
 * far. The development panel, the test skin and the test layout are extras whose absence does not
 * stop the load.
 */
#include "mini_merge/install/MiniMergeBoardContent.h"

#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/config/MiniMergeEventConfigReader.h"
#include "mini_merge/install/MiniMergeDebugOverlay.h"
#include "mini_merge/views/MiniMergeViewComponents.h"

#include "platform/core/Log.h"
#include "platform/input/PhysicsComponents.h"
#include "platform/particles/ParticleComponents.h"
#include "platform/ui/UiComponents.h"
#include "platform/view/ViewComponents.h"

#include <fstream>
#include <sstream>

namespace Orchardy::Scripts::MiniMerge {

namespace {

// Each name serves twice: "MiniMergeCellView" is read from MiniMergeCellView.json and registered
// as "mini_merge/views/MiniMergeCellView". Renaming one means renaming its file and every use of
// its key.
constexpr const char* kTemplates[] = {"MiniMergeCellView",      "MiniMergeCellBlocker",        "MiniMergeCellLeafVfx",
                                      "MiniMergeItemView",      "MiniMergeGeneratorView",      "MiniMergeFieldItemSelection",
                                      "MiniMergeMergeCandidate", "MiniMergeGeneratedItemPs",   "MiniMergeItemsVfx"};

// On failure `text` keeps its former value, so a caller that reuses the buffer must test the
// result before reading it.
bool ReadText(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

} // namespace

std::unique_ptr<MiniMergeBoardContent> MiniMergeBoardContent::Load(const std::filesystem::path& assets,
                                                                   platform::render::TextureCache& textures, float scale) {
    auto content = std::make_unique<MiniMergeBoardContent>();
    const std::filesystem::path views = assets / "mini_merge" / "views";
    if (!content->sprites.Load(views / "MiniMergeSpriteAtlas.json", textures, scale)) {
        platform::Log::Error("[MiniMergeBoardContent] cannot read the board's atlas under {}", views.string());
        return nullptr;
    }
    // The registrations keep to the address of `content->sprites`. It stays valid when the result
    // is handed out, because only the owning pointer moves, not the object.
    platform::view::RegisterViewComponents(content->components, &content->sprites);
    platform::input::RegisterPhysicsComponents(content->components);
    platform::particles::RegisterParticleComponents(content->components, &content->sprites);
    platform::ui::RegisterUiComponents(content->components);
    RegisterMiniMergeViewComponents(content->components, &content->sprites);
#ifdef FENNWICK_DEV_TOOLS
    // Registered before its template is loaded, like the other component types. A broken panel is
    // logged and the load goes on.
    content->components.Register<MiniMergeDebugOverlay>("MiniMergeDebugOverlay");
    if (const auto overlay = content->templates.LoadFile(kDebugOverlay, views / "MiniMergeDebugOverlay.json"); !overlay.ok())
        platform::Log::Error("[MiniMergeBoardContent] {}", overlay.Describe());
#endif
    for (const char* name : kTemplates) {
        const auto loaded = content->templates.LoadFile(std::string("mini_merge/views/") + name, views / (std::string(name) + ".json"));
        if (!loaded.ok()) {
            platform::Log::Error("[MiniMergeBoardContent] {}", loaded.Describe());
            return nullptr;
        }
    }
    std::string text;
    try {
        // Throwing here sends a missing file down the same path as a malformed palette, so both
        // are logged and end the load in one place.
        if (!ReadText(views / "MiniMergePalette.json", text)) throw std::invalid_argument("cannot open MiniMergePalette.json");
        content->palette = std::make_shared<Core::Utils::ColorPalette>(Core::Utils::ColorPalette::FromJson(text));
    } catch (const std::exception& e) {
        platform::Log::Error("[MiniMergeBoardContent] the palette: {}", e.what());
        return nullptr;
    }
    if (!ReadText(views / "MiniMergeRenderingConfig.json", text)) return nullptr;
    const auto rendering = MergeScreen::RenderingConfig::Read(text, "MiniMergeRenderingConfig.json");
    if (!rendering) return nullptr;
    content->renderingConfig = *rendering;
    // A missing test skin leaves `testSkin` null without a message, while a broken one is also
    // null but has each problem logged.
    if (ReadText(assets / "mini_merge" / "mini_merge_test.json", text)) {
        std::vector<std::string> problems;
        content->testSkin = MiniMergeEventConfigReader::Parse(text, "mini_merge_test", &problems);
        for (const std::string& problem : problems) platform::Log::Error("[MiniMergeBoardContent] mini_merge_test: {}", problem);
    }
    // The result is ignored on purpose of being optional: a missing layout leaves `testLayoutJson`
    // empty.
    ReadText(assets / "mini_merge" / "mini_merge_test_layout.json", content->testLayoutJson);
    return content;
}

} // namespace Orchardy::Scripts::MiniMerge
