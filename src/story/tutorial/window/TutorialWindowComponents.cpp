#include "story/tutorial/window/TutorialWindowComponents.h"

#include "story/tutorial/window/TutorialWindow.h"

#include "platform/input/PhysicsComponents.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/SpriteMask.h"
#include "platform/view/SpriteRenderer.h"

namespace Orchardy::Scripts::Story {

namespace {

// The overlay's world parts (the field's dim, the cell markers) draw from the
// interface's sheets, which are known only once the game's interface is up.
class InterfaceSprites final : public platform::render::ISpriteSource {
public:
    const platform::render::Sprite* FindSprite(std::string_view name) const override {
        const platform::ui::UiSystem* ui = platform::ui::UiSystem::Current();
        return ui && ui->sprites() ? ui->sprites()->FindSprite(name) : nullptr;
    }
};

const InterfaceSprites kInterfaceSprites;

} // namespace

bool RegisterTutorialWindowComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<TutorialWindow>("TutorialWindow");
    ok = registry.Register("TutorialWorldSprite", [](platform::scene::ComponentSettings& settings) {
        return std::unique_ptr<platform::scene::Component>(
            std::make_unique<platform::view::SpriteRenderer>(settings, &kInterfaceSprites));
    }) && ok;
    // A cell marker's mask, cut out of the field's dim so the cell shows through.
    ok = registry.Register("TutorialWorldMask", [](platform::scene::ComponentSettings& settings) {
        return std::unique_ptr<platform::scene::Component>(std::make_unique<platform::view::SpriteMask>(settings, &kInterfaceSprites));
    }) && ok;
    if (!registry.Find("BoxCollider2D")) platform::input::RegisterPhysicsComponents(registry);
    return ok;
}

} // namespace Orchardy::Scripts::Story
