/*
 * Compiles the base view's members for both data types, matching the extern declarations in the
 * views' headers.
 */
#include "rewards/presentation/info/TooltipBaseViewImpl.h"

#include "rewards/presentation/info/ContainerTooltipViewData.h"
#include "rewards/presentation/info/DefaultTooltipViewData.h"

namespace Orchardy::Scripts::Rewards {

template class TooltipBaseView<ContainerTooltipViewData>;
template class TooltipBaseView<DefaultTooltipViewData>;

} // namespace Orchardy::Scripts::Rewards
