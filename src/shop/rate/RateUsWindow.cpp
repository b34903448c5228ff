/*
 * Runs the star rating window. The constructor reads paths and looks from the template, Awake
 * resolves them, and Setup writes the texts, remembers the active submit look and subscribes the
 * buttons. ShowRating is the one place that changes the choice: it redraws the stars and the
 * submit button and stores the count that the submit handler later passes to the service. Star
 * buttons and filled stars are paired by index, so the two lists need the same order and length.
 */
#include "shop/rate/RateUsWindow.h"

#include "shop/rate/RateUsService.h"

#include "data/localization/LocalizationUtils.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Shop {

using Core::LocalizationUtils;

RateUsWindow::RateUsWindow(platform::scene::ComponentSettings& settings)
    : Window(settings),
      _descriptionPath(settings.GetString("description", "")),
      _submitButtonPath(settings.GetString("submitButton", "")),
      _submitLabelPath(settings.GetString("submitLabel", "")),
      _closeButtonPath(settings.GetString("closeButton", "")),
      _inactiveSubmitSpriteName(settings.GetString("inactiveSubmitSprite", "")),
      _starButtonPaths(Paths(settings, "starButtons")),
      _filledStarPaths(Paths(settings, "filledStars")),
      _inactiveLabelMaterial(settings.GetColor("inactiveLabelMaterial", platform::Color::White())) {}

// A non-string entry becomes an empty path instead of being dropped, so the entries after it keep
// their star number. A missing or non-array setting gives an empty list.
std::vector<std::string> RateUsWindow::Paths(platform::scene::ComponentSettings& settings, const char* key) {
    std::vector<std::string> paths;
    if (const nlohmann::json* raw = settings.GetRaw(key); raw && raw->is_array())
        for (const nlohmann::json& path : *raw) paths.push_back(path.is_string() ? path.get<std::string>() : "");
    return paths;
}

void RateUsWindow::Awake() {
    Window::Awake();
    using platform::scene::FindComponentAt;
    _description = FindComponentAt<platform::ui::Text>(node(), _descriptionPath);
    // An unresolved star still takes a slot in its list, so index 2 stays the third star even if
    // the second is missing.
    for (const std::string& path : _starButtonPaths) _starButtons.emplace_back(FindComponentAt<platform::ui::Button>(node(), path));
    for (const std::string& path : _filledStarPaths) _filledStars.emplace_back(path.empty() ? nullptr : node().Find(path));
    _submitButton = FindComponentAt<platform::ui::Button>(node(), _submitButtonPath);
    _submitImage = FindComponentAt<platform::ui::Image>(node(), _submitButtonPath);
    _submitLabel = FindComponentAt<platform::ui::Text>(node(), _submitLabelPath);
    _closeButton = FindComponentAt<platform::ui::Button>(node(), _closeButtonPath);
    // The inactive sprite is optional: without a UI system, a sprite source or a name the pointer
    // stays null, and ShowRating keeps the active sprite.
    if (const platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(node()); ui && ui->sprites() && !_inactiveSubmitSpriteName.empty())
        _inactiveSubmitSprite = ui->sprites()->FindSprite(_inactiveSubmitSpriteName);
    // A mismatch is logged but does not stop the window, since each loop over the stars is bounded
    // by its own list.
    if (_starButtons.size() != _filledStars.size())
        platform::Log::Error("[RateUsWindow] {} star buttons for {} filled stars", _starButtons.size(), _filledStars.size());
}

void RateUsWindow::Construct(di::Resolver& resolver) {
    Window::Construct(resolver);
    _service = resolver.Resolve<RateUsService>();
}

void RateUsWindow::Setup(const RateUsWindowData& data) {
    Window::Setup(data);
    if (_description)
        _description->setText(LocalizationUtils::GetLocalizedStringOr("rate_us_description", "Like our game? Please rate us!"));
    if (_submitLabel) _submitLabel->setText(LocalizationUtils::GetLocalizedStringOr("rate_us_submit", "Submit"));
    // Captured before ShowRating(0) applies the inactive look, and only once: on a later set-up
    // the button may still be dimmed, and that look would be remembered as the active one.
    if (!_hasActiveLook) {
        _hasActiveLook = true;
        if (_submitImage && _submitImage->sprite()) _activeSubmitSprite = *_submitImage->sprite();
        _activeLabelMaterial = _submitLabel ? _submitLabel->color() : platform::Color::White();
    }
    ShowRating(0);
    for (size_t i = 0; i < _starButtons.size(); ++i) {
        platform::ui::Button* star = _starButtons[i].get();
        if (!star) continue;
        // Captured by value, so each handler keeps its own rating; index 0 gives 1 star.
        const int rating = static_cast<int>(i) + 1;
        star->OnClickAsObservable()
            .Subscribe([this, rating](const rx::Unit&) {
                PlaySound("ClickClip");
                ShowRating(rating);
            })
            .AddTo(collector());
    }
    if (_submitButton)
        _submitButton->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                // Zero means that no star is chosen. This keeps a rating of 0 from the service
                // even if a click arrives while the button is not interactable.
                if (_stars < 1) return;
                PlaySound("ClickClip");
                // Submit comes before the close because the service checks whether the contact
                // window is owed as soon as this window has closed.
                if (_service) _service->Submit(_stars);
                Core::DebugExtension::ForgetWithReport(CloseWindow());
            })
            .AddTo(collector());
    if (_closeButton)
        _closeButton->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                PlaySound("CloseClickClip");
                Core::DebugExtension::ForgetWithReport(CloseWindow());
            })
            .AddTo(collector());
}

void RateUsWindow::ShowRating(int stars) {
    // With 3 stars, indexes 0 to 2 light up and the rest go dark, so choosing a lower rating also
    // clears the higher stars.
    for (size_t i = 0; i < _filledStars.size(); ++i)
        if (platform::scene::Node* filled = _filledStars[i].get()) filled->SetActive(static_cast<int>(i) < stars);
    const bool chosen = stars > 0;
    if (_submitButton) _submitButton->setInteractable(chosen);
    // The active sprite serves when a star is chosen or no inactive one exists. It is null when
    // the template's image had no sprite, and the image is then left as it is.
    const platform::render::Sprite* look = chosen || !_inactiveSubmitSprite ? (_activeSubmitSprite ? &*_activeSubmitSprite : nullptr)
                                                                            : _inactiveSubmitSprite;
    if (_submitImage && look) _submitImage->setSprite(look);
    if (_submitLabel) _submitLabel->setColor(chosen ? _activeLabelMaterial : _inactiveLabelMaterial);
    _stars = stars;
}

} // namespace Orchardy::Scripts::Shop
