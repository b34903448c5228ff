/*
 * Declares the presenter that gates the hint service for one field view and owns the subscriptions
 * behind it. The expected order is construction, then ReportBoardFull if full-board messages are
 * wanted, then Initialize, and Dispose at the end. Callbacks made in Initialize point back to this
 * object, so Dispose has to run while it is still alive. The window count is shared by the open
 * and close handlers and the window condition.
 */
#pragma once
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"

#include <memory>

namespace Orchardy::Scripts::Core {
class IWindowService;
namespace Input {
class IInteractionService;
}
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Orders {
class HintService;
class IHintMessageService;
class IHintServiceBinder;
} // namespace Orchardy::Scripts::Orders
namespace platform::render {
class OrthographicCamera;
}
namespace Orchardy::Scripts::MiniMerge {
class IReadOnlyMiniMergeFieldState;
class MiniMergeFieldService;
class MiniMergeFieldView;
} // namespace Orchardy::Scripts::MiniMerge

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// Runs the board's idle hints: made for the field view, shown after a quiet
// while, never under a window or while the board takes no gesture, and
// hidden by anything the player does.
class MiniMergeHintPresenter final : public di::IInitializable, public di::IDisposable {
public:
    static constexpr float REPEAT_COOLDOWN_SECONDS = 10;
    // The two condition names are the keys for both adding and removing, so Initialize and Dispose
    // must use the same ones.
    static constexpr const char* WINDOW_CONDITION = "mini_merge_window_open";
    static constexpr const char* INTERACTIVE_CONDITION = "mini_merge_field_interactive";
    static constexpr const char* BOARD_FULL = "Board Full";

    MiniMergeHintPresenter(std::shared_ptr<Orders::HintService> hintService, std::shared_ptr<Orders::IHintServiceBinder> binder,
                           std::shared_ptr<const Orchardy::Scripts::MiniMerge::IReadOnlyMiniMergeFieldState> fieldState,
                           Orchardy::Scripts::MiniMerge::MiniMergeFieldView* fieldView,
                           std::shared_ptr<Core::Input::IInteractionService> fieldInput, std::shared_ptr<Core::IWindowService> windowService);

    // A generator tapped on a full board says so above it.
    void ReportBoardFull(std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldService> fieldService,
                         std::shared_ptr<Orders::IHintMessageService> messages, const platform::render::OrthographicCamera* boardCamera);

    void Initialize() override;
    // A second call does nothing.
    void Dispose() override;
    int openWindowCount() const { return _openWindowCount; }

private:
    void Cooldown(bool hideManual);

    std::shared_ptr<Orders::HintService> _hintService;
    std::shared_ptr<Orders::IHintServiceBinder> _binder;
    std::shared_ptr<const Orchardy::Scripts::MiniMerge::IReadOnlyMiniMergeFieldState> _fieldState;
    // Does not keep the view alive; get() is checked for null before hints are made or cooled
    // down.
    platform::scene::Ref<Orchardy::Scripts::MiniMerge::MiniMergeFieldView> _fieldView;
    // Weak, so the presenter does not prolong the input service's life.
    std::weak_ptr<Core::Input::IInteractionService> _fieldInput;
    std::shared_ptr<Core::IWindowService> _windowService;
    std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldService> _fieldService;
    std::shared_ptr<Orders::IHintMessageService> _messages;
    // Not owned: it must stay valid while the board-full subscription is live. Null means world
    // points are used as they are.
    const platform::render::OrthographicCamera* _boardCamera = nullptr;
    rx::CompositeDisposable _subscriptions;
    // Windows seen opening and not yet closing; hints are allowed only at zero.
    int _openWindowCount = 0;
    bool _disposed = false;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
