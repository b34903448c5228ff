/*
 * Sets up the world the grid tests run in and builds the grid inside it. The constructor fills the
 * sprite atlas, registers the component types, loads the field templates and reads the palette;
 * Build then instantiates the grid, hands it its collaborators and initialises it. Tests may
 * change the world between the two steps.
 */
#include "GridWorld.h"

#include "merge_screen/grid/CellBlocker.h"
#include "merge_screen/grid/HexCellView.h"
#include "merge_screen/grid/SpecialCellView.h"
#include "merge_screen/views/LvlBlockerView.h"
#include "platform/input/PhysicsComponents.h"
#include "platform/particles/ParticleComponents.h"
#include "platform/ui/UiComponents.h"
#include "platform/view/ViewComponents.h"
#include "support/TempDir.h"

#include <fstream>
#include <sstream>

namespace gridtest {

namespace {
// Each name serves three times: as the JSON file's name, as the end of the template's key and as
// the component type registered below.
const char* kTemplates[] = {"HexGridView", "HexCellView", "CellBlocker", "SpecialCellView", "LvlBlockerView"};
}

std::filesystem::path GridWorld::FieldAssets() { return testsupport::SourceDir() / "assets" / "merge_screen" / "field"; }

GridWorld::GridWorld(int width, int height, const std::string& layout, int playerLevel)
    : field(width, height, layout, playerLevel) {
    // The current loop is one static slot, cleared again by the destructor, so two GridWorlds must
    // not be alive at once.
    platform::FrameLoop::SetCurrent(&loop);
    EXPECT_TRUE(sprites.Load(FieldAssets() / "MergeFieldSpriteAtlas.json", textures));
    platform::view::RegisterViewComponents(components, &sprites);
    platform::input::RegisterPhysicsComponents(components);
    platform::particles::RegisterParticleComponents(components, &sprites);
    platform::ui::RegisterUiComponents(components);
    components.Register<Screen::HexGridView>("HexGridView");
    components.Register<Screen::HexCellView>("HexCellView");
    // CellBlocker needs the atlas besides its settings, hence a factory in place of the plain
    // registration. It captures this, so the world must stay where it was built.
    components.Register("CellBlocker", [this](platform::scene::ComponentSettings& s) -> std::unique_ptr<platform::scene::Component> {
        return std::make_unique<Screen::CellBlocker>(s, &sprites);
    });
    components.Register<Screen::SpecialCellView>("SpecialCellView");
    components.Register<Screen::LvlBlockerView>("LvlBlockerView");
    for (const char* name : kTemplates) {
        const auto loaded = templates.LoadFile(std::string("merge_screen/field/") + name, FieldAssets() / (std::string(name) + ".json"));
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
    }
    std::ifstream in(FieldAssets() / "MergeFieldPalette.json");
    std::stringstream text;
    text << in.rdbuf();
    palette = std::make_shared<Core::Utils::ColorPalette>(Core::Utils::ColorPalette::FromJson(text.str()));
    // Written straight into the map so that no call is recorded. Both groups must be present,
    // because nonUiCachedState reads its entry with at, which throws on a missing key.
    blocker->current = {{EInputGroup::Ui, EInputGroupState::Enabled}, {EInputGroup::NonUi, EInputGroupState::Enabled}};
}

GridWorld::~GridWorld() { platform::FrameLoop::SetCurrent(nullptr); }

// Defaults prepares the field's state before the grid receives it, and Construct must hand over
// the dependencies before Initialize uses them. The grid shares its collaborators with the world,
// so a test sees what the grid does to them. The scene owns the node; the returned reference ends
// with it.
Screen::HexGridView& GridWorld::Build() {
    field.Defaults();
    platform::scene::Node* node = templates.Instantiate("merge_screen/field/HexGridView", *root);
    grid = node->GetComponent<Screen::HexGridView>();
    Screen::HexGridView::Dependencies d;
    d.mergeFieldState = field.state;
    d.sceneService = sceneService;
    d.gameEventsOrchestrator = orchestrator;
    d.interactionBlockerService = blocker;
    d.orderService = orders;
    d.soundService = sound;
    d.templates = &templates;
    d.palette = palette;
    grid->Construct(std::move(d));
    grid->Initialize();
    return *grid;
}

} // namespace gridtest
