#pragma once
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"

#include <memory>
#include <string>

namespace Orchardy::Scripts::MiniMerge {
class MiniMergeFieldService;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeCurrencyCollector;
class MiniMergeCurrencyPayout;

// Pays every consumable the board collects: the promised balance rises at
// once, and the shown one with it while the board has no resource bar to
// fly the pieces to.
class MiniMergeCurrencyCollectPresenter final : public di::IInitializable, public di::IDisposable {
public:
    MiniMergeCurrencyCollectPresenter(std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldService> fieldService,
                                      std::shared_ptr<MiniMergeCurrencyCollector> collector);

    void Initialize() override;
    void Dispose() override;

private:
    void HandleCollected(const std::string& itemId);

    std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldService> _fieldService;
    std::shared_ptr<MiniMergeCurrencyCollector> _collector;
    rx::CompositeDisposable _subscriptions;
    bool _disposed = false;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
