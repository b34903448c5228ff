#pragma once
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"

#include <memory>

namespace Orchardy::Scripts::Rewards {
class MergeFieldPlacementGateway;
}

namespace Orchardy::Scripts::MergeField {

class IMergeFieldService;

// Lends the merge screen's field to the application's placement gateway while
// the screen lives, so item rewards land on the field then and wait on the
// pending stack otherwise.
class MergeFieldPlacementRegistrar final : public di::IInitializable, public di::IDisposable {
public:
    MergeFieldPlacementRegistrar(std::shared_ptr<Rewards::MergeFieldPlacementGateway> gateway,
                                 std::shared_ptr<IMergeFieldService> service);

    void Initialize() override;
    // Only while the gateway still holds this screen's field: a newer screen's stays.
    void Dispose() override;

private:
    std::shared_ptr<Rewards::MergeFieldPlacementGateway> _gateway;
    std::shared_ptr<IMergeFieldService> _service;
};

} // namespace Orchardy::Scripts::MergeField
