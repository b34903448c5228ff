/*
 * Hands the field service to the reward gateway on Initialize and takes it back on Dispose; both
 * pointers are checked once, in the constructor.
 */
#include "merge_field/service/MergeFieldPlacementRegistrar.h"

#include "merge_field/service/IMergeFieldService.h"
#include "rewards/service/MergeFieldPlacementGateway.h"

#include <stdexcept>

namespace Orchardy::Scripts::MergeField {

MergeFieldPlacementRegistrar::MergeFieldPlacementRegistrar(std::shared_ptr<Rewards::MergeFieldPlacementGateway> gateway,
                                                           std::shared_ptr<IMergeFieldService> service)
    : _gateway(std::move(gateway)), _service(std::move(service)) {
    if (!_gateway || !_service) throw std::invalid_argument("MergeFieldPlacementRegistrar needs the gateway and the field");
}

void MergeFieldPlacementRegistrar::Initialize() { _gateway->field = _service; }

void MergeFieldPlacementRegistrar::Dispose() {
    // Clears the gateway only while it still holds this service, so a field registered there since
    // then stays in place.
    if (_gateway->field == _service) _gateway->field = nullptr;
}

} // namespace Orchardy::Scripts::MergeField
