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

// Shows the text of `key` in the Text on its node, trimmed and shaped by its
// flags, and shows it again on every language change. An empty key leaves
// the element alone. Template settings: "key", "toUpperCase", "toLowerCase",
// "isUpperFirstLetter", "addSuffix", "suffix".
class LocalizeText : public GameBehaviour {
public:
    LocalizeText() = default;
    explicit LocalizeText(platform::scene::ComponentSettings& settings);

    std::string key;
    bool toUpperCase = false;
    bool toLowerCase = false;
    bool isUpperFirstLetter = false;
    bool addSuffix = false;
    std::string suffix;

    void Construct(di::Resolver& resolver) override;
    // Sets the element's text for the current language now.
    void Localize();
    // The text Localize sets, for `key` as it stands.
    std::string BuildText() const;

protected:
    void Start() override;

private:
    platform::ui::Text* _text = nullptr;
    std::shared_ptr<ILocalizationService> _localizationService;
};

} // namespace Orchardy::Scripts::Core
