#pragma once
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class CanvasGroup;
class Text;
}

namespace Orchardy::Scripts::Collections {

// A sticker's stars: as many empty stars as it has, each with a full star on
// top that grows in once the sticker is placed. The whole row stays
// transparent until it is faded in.
//
// Template settings: "emptyStars", "fullStars" (paths, full star i over empty
// star i), "canvasGroup" (path; empty = own node).
class StickerStarsView : public Core::InnerView<int> {
public:
    explicit StickerStarsView(platform::scene::ComponentSettings& settings);

    void Setup(const int& stars) override;
    void TurnOnStars(bool isImmediate);
    void TurnOnAlpha(bool isImmediate);
    // The full stars, in order; also those hidden with their empty star.
    std::vector<platform::scene::Node*> GetFullStars() const;
    platform::ui::CanvasGroup* canvasGroup() const { return _canvasGroup.get(); }

protected:
    void Awake() override;

private:
    std::vector<std::string> _emptyPaths, _fullPaths;
    std::string _canvasGroupPath;
    std::vector<platform::scene::Ref<platform::scene::Node>> _emptyStarsRt, _fullStarsRt;
    platform::scene::Ref<platform::ui::CanvasGroup> _canvasGroup;
};

// How many copies of a sticker the player has, shown from the second on.
//
// Template settings: "holder", "value" (a Text), "canvasGroup" (paths; empty = own node).
class StickerCounterView : public Core::InnerView<int> {
public:
    explicit StickerCounterView(platform::scene::ComponentSettings& settings);

    void Setup(const int& count) override;
    void TurnOnAlpha(bool isImmediate);
    platform::scene::Node* holder() const { return _holderRt.get(); }

protected:
    void Awake() override;

private:
    std::string _holderPath, _valuePath, _canvasGroupPath;
    platform::scene::Ref<platform::scene::Node> _holderRt;
    platform::scene::Ref<platform::ui::Text> _value;
    platform::scene::Ref<platform::ui::CanvasGroup> _canvasGroup;
};

} // namespace Orchardy::Scripts::Collections
