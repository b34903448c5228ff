/*
 * Registers the two localizing components, trying the second even when the first fails, and
 * returns true only if both succeeded.
 */
#include "data/localization/LocalizationComponents.h"

#include "data/localization/LocalizeLabel.h"
#include "data/localization/LocalizeText.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Core {

bool RegisterLocalizationComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<LocalizeText>("LocalizeText");
    ok = registry.Register<LocalizeLabel>("LocalizeLabel") && ok;
    return ok;
}

} // namespace Orchardy::Scripts::Core
