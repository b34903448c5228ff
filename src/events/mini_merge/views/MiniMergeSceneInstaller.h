#pragma once
#include "core/save/Resolver.h"
#include "events/mini_merge/views/MiniMergeScreenCover.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <filesystem>
#include <cstdint>
#include <functional>
#include <string>
#include <memory>
#include <optional>
#include <vector>

namespace di {
class Container;
class Resolver;
} // namespace di
namespace Orchardy::Scripts::Core {
class ISaveService;
class IWindowService;
namespace Scenes {
class SceneRegistry;
struct SceneInstallContext;
} // namespace Scenes
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::MiniMerge {
struct MiniMergeBoardContent;
class MiniMergeCamera;
class MiniMergeFieldView;
} // namespace Orchardy::Scripts::MiniMerge
namespace platform::scene {
class Node;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::view {
class Camera;
}
namespace platform::render {
class ISpriteSource;
class TextureCache;
} // namespace platform::render

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeSpecialEventBase;
class MiniMergeHudView;
class MiniMergeProgressBarView;
class MiniMergeTokensCounterView;
class MiniMergeValueTagView;
class MiniMergeOverlayResBar;
class MiniMergeStageDoorWorldView;
class MiniMergeTravelerEvent;
class MiniMergeTravelerHudView;
class MiniMergeTravelerStashRecomputer;
struct MiniMergeTravelerStageContent;
struct MiniMergeOverlayHandoff;

// The board scene of the active event: builds the board over the screen
// underneath, binds the event's services into the scene's container, loads
// the board's snapshot once the container is built, and at the scene's end
// saves it and points the windows back at the screen underneath. A failed
// install is flagged on the handoff instead of thrown, so the scene still
// announces itself and the overlay window closes rather than waiting.
class MiniMergeSceneInstaller final : public platform::scene::Component {
public:
    static constexpr const char* kResolverName = "MiniMergeSceneInstaller";
    static constexpr const char* kLayerName = "MiniMerge";
    static constexpr const char* kTeardownCloseSource = "mini_merge_scene_teardown";
    static constexpr const char* kPassthroughTag = "InteractThroughUi";
    // Above the screen underneath, below the windows' canvas.
    static constexpr int kCameraDepth = 50;
    static constexpr int kHudSortingOrder = 40;
    static constexpr const char* kTokensHudTemplate = "events/mini_merge/MiniMergeTokensHud";
    static constexpr const char* kHintMessagePanelTemplate = "merge_screen/hints/HintMessagePanel";
    static constexpr const char* kHintMessageViewTemplate = "merge_screen/hints/HintMessageView";
    // The board shows one message at a time, rarely two.
    static constexpr int kHintMessagePoolSize = 2;
    // The traveler board's top bar (back, time left, balances); its own pieces come from the stage content.
    static constexpr const char* kTravelerHudTemplate = "events/mini_merge/traveler/MiniMergeTravelerBoardHud";
    static constexpr const char* kTravelerCollectionsButtonTemplate = "events/mini_merge/traveler/MiniMergeCollectionsButton";

    struct FactoryRedirect {
        std::function<void(std::weak_ptr<di::Resolver>)> override;
        std::function<void()> reset;
    };

    using ContentSource = std::function<std::shared_ptr<const Orchardy::Scripts::MiniMerge::MiniMergeBoardContent>()>;
    // The traveler's stage props and HUD pieces; asked only when a traveler run opens its board.
    using StageContentSource = std::function<const MiniMergeTravelerStageContent*()>;

    // A traveler board's snapshot belongs to one stage of one run: "{event}:s{stage}", with ":r{generation}" from generation 1.
    static std::string TravelerContextKey(const std::string& eventId, int stage, int32_t runGeneration);

    // Registers "MiniMergeScene_A" and "MiniMergeScene", both announcing the
    // board scene; `content` is asked each time the scene is built. The event
    // skins' item pictures are read from `artFolder` through `textures`.
    static void Register(Core::Scenes::SceneRegistry& registry, ContentSource content, std::filesystem::path artFolder = {},
                         std::shared_ptr<platform::render::TextureCache> textures = nullptr, StageContentSource stage = {});
    // `sprites` is what the board draws with: the content's atlas when none.
    static void Install(Core::Scenes::SceneInstallContext& context, const Orchardy::Scripts::MiniMerge::MiniMergeBoardContent& content,
                        const platform::render::ISpriteSource* sprites = nullptr, const MiniMergeTravelerStageContent* stage = nullptr);

    bool installFailed() const { return _installFailed; }
    MiniMergeSpecialEventBase* event() const { return _event; }
    MiniMergeStageDoorWorldView* stageDoor() const { return _stageDoor.get(); }
    MiniMergeTravelerHudView* travelerHud() const { return _travelerHud.get(); }

    // After every binding of the scene resolved, before the board's first frame.
    void HandleOnPostResolve();
    // When the scene goes: the handoff taken back, the board's windows pointed
    // back at the screen underneath and the board's snapshot saved.
    void Teardown();
    // Flags the install as failed on the installer and the handoff, and reports why.
    void Fail(const std::string& message);

protected:
    void OnDestroy() override;

private:
    void InstallBindings(Core::Scenes::SceneInstallContext& context, const Orchardy::Scripts::MiniMerge::MiniMergeBoardContent& content,
                         const platform::render::ISpriteSource* sprites);
    // The traveler's pieces of the board scene: its HUD root under `hudRoot`, the stage door and the stack's prop.
    void BuildTravelerScene(di::Container& c, platform::scene::Node& sceneRoot, platform::scene::Node& hudRoot,
                            const MiniMergeTravelerStageContent* stage, const platform::render::ISpriteSource* sprites);
    // The traveler's services of the board scene, under `hudInstance` (the chosen HUD root).
    void BindTraveler(di::Container& c, MiniMergeTravelerEvent& traveler, platform::scene::Node& hudInstance,
                      platform::scene::Node& canvasRoot, Orchardy::Scripts::MiniMerge::MiniMergeCamera& boardCamera,
                      const platform::render::ISpriteSource* sprites);
    template <class TView>
    TView* FindOnHud(platform::scene::Node& hudInstance, const char* typeName);

    void BindCollect(di::Container& c, platform::scene::Node& hud);
    void BindHints(di::Container& c, Orchardy::Scripts::MiniMerge::MiniMergeFieldView* fieldView, platform::scene::Node& hintPanel,
                   const platform::scene::TemplateRegistry& templates,
                   platform::view::Camera* camera);
    template <class TMarker>
    platform::scene::Node* FindHudRoot(platform::scene::Node& hudRoot, const char* markerName);
    void ConstructHud(di::Container& container);

    MiniMergeSpecialEventBase* _event = nullptr;
    std::weak_ptr<di::Container> _container;
    std::weak_ptr<MiniMergeSpecialEventBase> _eventRef;
    std::weak_ptr<Core::ISaveService> _saveService;
    std::weak_ptr<Core::IWindowService> _windowService;
    std::vector<FactoryRedirect> _factories;
    std::optional<Core::Resolver> _resolver;
    bool _installFailed = false;
    bool _tornDown = false;
    MiniMergeScreenCover _screenCover;
    platform::scene::Ref<MiniMergeHudView> _hudView;
    platform::scene::Ref<MiniMergeProgressBarView> _progressBar;
    platform::scene::Ref<MiniMergeTokensCounterView> _tokensCounter;
    platform::scene::Ref<MiniMergeValueTagView> _valueTag;
    platform::scene::Ref<MiniMergeOverlayResBar> _resBar;
    platform::scene::Ref<platform::view::Camera> _boardCamera;
    platform::scene::Ref<MiniMergeStageDoorWorldView> _stageDoor;
    platform::scene::Ref<MiniMergeTravelerHudView> _travelerHud;
    std::shared_ptr<MiniMergeTravelerStashRecomputer> _stashRecomputer;
    const MiniMergeTravelerStageContent* _stage = nullptr;
    platform::scene::Ref<platform::scene::Node> _hudInstance;
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
