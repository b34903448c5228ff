#pragma once
#include "orders/hints/IHintServiceBinder.h"

#include "platform/di/IDisposable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subject.h"

#include <memory>
#include <typeindex>
#include <vector>

namespace Orchardy::Scripts::MiniMerge {
class IReadOnlyMiniMergeFieldState;
class MiniMergeFieldService;
class MiniMergeFieldView;
} // namespace Orchardy::Scripts::MiniMerge

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergePendingStackView;

// The idle hints tried on the board, in this order.
struct MiniMergeHintPriorityList {
    static std::vector<std::type_index> Types();
};

// Makes the board's hints for its field view, and calls for a cool-down on
// every board activity (a ping, a merge, a changed cell, a spawn).
class MiniMergeHintServiceBinder final : public Orders::IHintServiceBinder, public di::IDisposable {
public:
    // `pendingStack`: the voyage board's stack, none on other boards.
    MiniMergeHintServiceBinder(std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldService> fieldService,
                               std::shared_ptr<const Orchardy::Scripts::MiniMerge::IReadOnlyMiniMergeFieldState> fieldState,
                               std::shared_ptr<MiniMergePendingStackView> pendingStack = nullptr);
    ~MiniMergeHintServiceBinder() override { Dispose(); }

    rx::Observable<rx::Unit> onHintCooldown() const override { return _onHintCooldown.AsObservable(); }
    std::vector<std::shared_ptr<Orders::IHint>> CreateHintsFor(std::type_index context, const std::vector<std::any>& args) override;
    void Dispose() override;

private:
    std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldService> _fieldService;
    std::shared_ptr<const Orchardy::Scripts::MiniMerge::IReadOnlyMiniMergeFieldState> _fieldState;
    std::shared_ptr<MiniMergePendingStackView> _pendingStack;
    rx::Subject<rx::Unit> _onHintCooldown;
    rx::CompositeDisposable _collector;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
