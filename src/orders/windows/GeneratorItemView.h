#pragma once
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"

#include <string>

namespace platform::render {
struct Sprite;
}
namespace platform::scene {
class ComponentSettings;
class Node;
}
namespace platform::ui {
class Image;
}

namespace Orchardy::Scripts::Orders {

struct GeneratorItemViewData {
    const platform::render::Sprite* icon = nullptr;
    bool isNew = false;
};

// One product of the generator upgrade window, marked NEW when the level
// below did not make it. Template settings: "icon", "newBG", "newLabel" (paths).
class GeneratorItemView : public Core::InnerView<GeneratorItemViewData> {
public:
    explicit GeneratorItemView(platform::scene::ComponentSettings& settings);

    void Setup(const GeneratorItemViewData& data) override;

    platform::ui::Image* icon() const { return _icon.get(); }
    bool isNewShown() const;

protected:
    void Awake() override;

private:
    std::string _iconPath, _newBGPath, _newLabelPath;
    platform::scene::Ref<platform::ui::Image> _icon;
    platform::scene::Node* _newBG = nullptr;
    platform::scene::Node* _newLabel = nullptr;
};

} // namespace Orchardy::Scripts::Orders
