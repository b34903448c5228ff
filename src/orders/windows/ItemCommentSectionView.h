#pragma once
#include "orders/windows/ItemDetailsSectionData.h"
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"

#include <optional>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class RectTransform;
class Text;
}

namespace Orchardy::Scripts::Orders {

// A line on what a few special chains are for (the charcoal, the boosters).
// Template settings: "text" (path of the label). The section sizes itself to
// the label with its own layout.
class ItemCommentSectionView : public Core::InnerView<ItemCommentSectionSectionViewData> {
public:
    explicit ItemCommentSectionView(platform::scene::ComponentSettings& settings);

    // Raises std::invalid_argument for a booster category it has no text for:
    // the booster table names a chain the game does not know.
    static std::optional<std::string> CommentFor(const MergeField::ItemDescriptor& descriptor);

    void Setup(const ItemCommentSectionSectionViewData& data) override;

    bool isUsed() const { return _isUsed; }
    platform::ui::RectTransform* rectTransform() const;
    float height() const;
    platform::ui::Text* text() const { return _text.get(); }

protected:
    void Awake() override;

private:
    std::string _textPath;
    platform::scene::Ref<platform::ui::Text> _text;
    bool _isUsed = false;
};

} // namespace Orchardy::Scripts::Orders
