/*
 * Picks a fixed text for the charcoal or a booster and lays the section out around it. Setup gets
 * the text from CommentFor, records in _isUsed whether there is one, and touches the label and
 * layout only if there is. height() then reads the size that this layout gave.
 */
#include "orders/windows/ItemCommentSectionView.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <stdexcept>

namespace Orchardy::Scripts::Orders {

ItemCommentSectionView::ItemCommentSectionView(platform::scene::ComponentSettings& settings)
    : _textPath(settings.GetString("text", "")) {}

void ItemCommentSectionView::Awake() {
    InnerView::Awake();
    _text = platform::scene::FindComponentAt<platform::ui::Text>(node(), _textPath);
}

// The type is checked along with the category, so a plain item outside the charcoal chain gives
// nullopt. A booster has to match one of the three names, otherwise the exception also leaves
// Setup.
std::optional<std::string> ItemCommentSectionView::CommentFor(const MergeField::ItemDescriptor& descriptor) {
    using MergeField::EItemType;
    if (descriptor.type == EItemType::Item && descriptor.categoryId == "PyroCharcoalItem") return "Used for feeding Pyro";
    if (descriptor.type != EItemType::Booster) return std::nullopt;
    if (descriptor.categoryId == "ClonerBooster")
        return "Merge shards to get full Cloner.\nUsed to create a copy of any regular item.";
    if (descriptor.categoryId == "SplitterBooster")
        return "Merge shards to get full Splitter.\nUsed to split an items into two items of previous level.";
    if (descriptor.categoryId == "BrewSkipperBooster") return "Used to skip time of brewing process";
    throw std::invalid_argument("Unknown booster category: " + descriptor.categoryId);
}

void ItemCommentSectionView::Setup(const ItemCommentSectionSectionViewData& data) {
    InnerView::Setup(data);
    const std::optional<std::string> comment = CommentFor(data.itemDescriptor);
    _isUsed = comment.has_value();
    // An unused section keeps its earlier label text and size, so isUsed() has to be read before
    // height().
    if (!_isUsed) return;
    if (auto* text = _text.get()) text->setText(*comment);
    // The rebuild runs at once so that height() already fits the new text when Setup returns.
    if (platform::ui::RectTransform* rect = rectTransform()) platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

platform::ui::RectTransform* ItemCommentSectionView::rectTransform() const {
    return node().GetComponent<platform::ui::RectTransform>();
}

float ItemCommentSectionView::height() const {
    const platform::ui::RectTransform* rect = rectTransform();
    return rect ? rect->rect().height : 0;
}

} // namespace Orchardy::Scripts::Orders
