#pragma once
#include "core/behaviour/GameBehaviour.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Text;
}

namespace Orchardy::Scripts::Core {

class ILocalizationService;

// Shows the text of `Key` in the label on its node, as it stands, with
// `Suffix` after it when `AddSuffix`, and again on every language change. An
// empty key shows "string is null", so a label left without a key is seen.
// Template settings: "Key", "AddSuffix", "Suffix".
class LocalizeLabel : public GameBehaviour {
public:
    LocalizeLabel() = default;
    explicit LocalizeLabel(platform::scene::ComponentSettings& settings);

    std::string Key;
    bool AddSuffix = false;
    std::string Suffix;

    void Construct(di::Resolver& resolver) override;
    void Localize();

    // The label's text; empty while there is no label.
    std::string Text() const;
    void SetText(const std::string& text);

protected:
    void Start() override;

private:
    platform::ui::Text* _label = nullptr;
    std::shared_ptr<ILocalizationService> _localizationService;
};

} // namespace Orchardy::Scripts::Core
