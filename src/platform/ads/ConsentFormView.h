#pragma once
#include "platform/scene/Component.h"

#include <string>

namespace platform::scene {
class ComponentRegistry;
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Button;
}

namespace platform::ads {

class LocalAdMediation;

// The house adverts' consent question on screen, as a mediation SDK draws its
// own form over the game: it shows while the stand-in waits for an answer and
// its two buttons give it. Without it a windowed start would sit at the
// loading screen until the boot gave up waiting, with the question only in the
// debug console.
//
// Template settings (paths below the component's node): "panel" (the part that
// shows and hides; the node carrying this component stays active so it can
// follow the stand-in), "acceptButton", "declineButton" (Button).
class ConsentFormView : public scene::Component {
public:
    explicit ConsentFormView(scene::ComponentSettings& settings);

    // The stand-in whose question this form asks; null hides the form for good.
    void Use(LocalAdMediation* ads);

    bool showing() const;
    ui::Button* acceptButton() const { return accept_; }
    ui::Button* declineButton() const { return decline_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Answer(bool granted);
    void Follow();

    std::string panelPath_;
    std::string acceptPath_;
    std::string declinePath_;
    scene::Node* panel_ = nullptr;
    ui::Button* accept_ = nullptr;
    ui::Button* decline_ = nullptr;
    int acceptListener_ = -1;
    int declineListener_ = -1;
    LocalAdMediation* ads_ = nullptr;
};

// Adds "ConsentFormView" to a registry of template components.
bool RegisterConsentForm(scene::ComponentRegistry& registry);

} // namespace platform::ads
