#pragma once
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::Events::SeasonPass {

class ISeasonPassSpecialEvent;

// A button other windows carry that opens the season pass offer, labelled
// with the pass the player can buy next; hidden without a season or once
// Deluxe is owned.
//
// Template settings: "offerButton", "offerButtonText".
class SeasonPassOfferEntryView final : public Core::InnerView<> {
public:
    static constexpr const char* GOLDEN_PASS_LABEL = "Golden Pass";
    static constexpr const char* DELUXE_PASS_LABEL = "Deluxe Pass";

    explicit SeasonPassOfferEntryView(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<ISeasonPassSpecialEvent> service) { _service = std::move(service); }

    // The entry only works with the placement it reports the offer under.
    void Setup() override;
    void Setup(const std::string& placement);
    void SetVisible(bool isVisible);
    void UpdateState();

    platform::ui::Button* offerButton() const { return _offerButton.get(); }
    platform::ui::Text* offerButtonText() const { return _offerButtonText.get(); }

protected:
    void Awake() override;

private:
    void FindParts();

    std::string _offerButtonPath, _offerButtonTextPath;
    platform::scene::Ref<platform::ui::Button> _offerButton;
    platform::scene::Ref<platform::ui::Text> _offerButtonText;
    std::shared_ptr<ISeasonPassSpecialEvent> _service;
    std::string _placement;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
