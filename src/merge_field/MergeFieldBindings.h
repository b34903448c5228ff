#pragma once
#include "core/boot/InstallContext.h"

#include <memory>

namespace platform::content {
class IContentSystem;
}

// The merge field's project part: its configuration asset and the item
// progress facade over it. The installer's table lists it at its place in
// the boot's order; the records of the merge screen's scene are registered
// with the facade's by the composition root, which owns that scene.
namespace Orchardy::Scripts::MergeField {

void BindMergeFieldServices(di::Container& c, const Core::InstallContext& context);

// The content system when the field's configuration is on the device; null
// otherwise (logged when `logged`). What stands beside the field (its tools,
// the shop's model) is bound only where the field is.
std::shared_ptr<platform::content::IContentSystem> FieldContentOf(const Core::InstallContext& context, bool logged);

} // namespace Orchardy::Scripts::MergeField
