/*
 * Fills the text element of its node from a key and refreshes it on language changes. Construct
 * looks up the language service, Start finds the label and subscribes, and each notification runs
 * Localize. With no label or no service, Start logs an error and does not subscribe.
 */
#include "data/localization/LocalizeLabel.h"

#include "data/localization/ILocalizationService.h"
#include "data/localization/LocalizationUtils.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::Core {

LocalizeLabel::LocalizeLabel(platform::scene::ComponentSettings& settings)
    : Key(settings.GetString("Key", "")),
      AddSuffix(settings.GetBool("AddSuffix", false)),
      Suffix(settings.GetString("Suffix", "")) {}

void LocalizeLabel::Construct(di::Resolver& resolver) {
    GameBehaviour::Construct(resolver);
    // Optional here: the texts (no resources folder).
    _localizationService = resolver.TryResolve<ILocalizationService>();
}

void LocalizeLabel::Start() {
    _label = node().GetComponent<platform::ui::Text>();
    if (!_label) {
        platform::Log::Error("[LocalizeLabel] {}: no label on the node", node().path());
        return;
    }
    if (!_localizationService) {
        platform::Log::Error("[LocalizeLabel] {}: no localization service; the label is not localized", node().path());
        return;
    }
    // Subscribing delivers the current language too, so this line also causes the first Localize.
    // The lambda captures a raw this, so the subscription must not outlive the component.
    collector.Add(_localizationService->CurrentLanguage().Subscribe([this](const SystemLanguage&) { Localize(); }));
}

void LocalizeLabel::Localize() {
    // Throws NotReady when the key is set but no repository is installed.
    std::string text = LocalizationUtils::GetLocalizedString(Key);
    if (AddSuffix) text += Suffix;
    SetText(text);
}

std::string LocalizeLabel::Text() const { return _label ? _label->text() : std::string(); }

void LocalizeLabel::SetText(const std::string& text) {
    if (_label) _label->setText(text);
}

} // namespace Orchardy::Scripts::Core
