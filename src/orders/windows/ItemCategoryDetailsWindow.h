/*
 * Holds the state and entry points of the item details window: template paths read in the
 * constructor, node references filled in Awake and shared services stored by Construct. Setup
 * relies on all three, then lets the private helpers build and stack the sections. Accessors hand
 * out raw pointers that the caller does not own and should test for null. Setup and a counter tap
 * change the remaining state, the category pointer and the closing flag.
 */
#pragma once
#include "orders/windows/ItemCategoryDetailsWindowData.h"
#include "ui/windows/WindowWithCloseButton.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::ui {
// Forward declarations are enough here, since these types appear behind pointers, references and
// handles. Code that uses their members has to include their headers.
class Image;
class RectTransform;
class Text;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::MergeField {
class IMergeFieldService;
class ItemProgressServiceFacade;
class MergeFieldConfig;
class ItemCategoryConfig;
struct ItemDescriptor;
}
namespace Orchardy::Scripts::Rewards {
class IGrantRewardService;
}
namespace Orchardy::Scripts::Shop {
class IShopService;
}
namespace Orchardy::Scripts::UI {
class CurrencyGemView;
}

namespace Orchardy::Scripts::Orders {

class ItemCommentSectionView;
class ItemProgressSectionView;
class ProducedBySectionView;
class ProducesSectionView;

// One merge chain explained: its levels with the player's progress and
// counts, a comment for the special chains, what produces it and, for a
// generator, what it produces now and at its next level. Tapping a count
// closes the window and points at that item on the field.
//
// Template settings (paths): "currencyGemView", "actualWindow", "title",
// "headerImage", "itemProgressSectionView", "commentSectionView",
// "producesBySectionView", "producesSectionView", "producesNextSectionView";
// "verticalFramePadding" [top, bottom], "extraSectionsBottomPadding" (32).
class ItemCategoryDetailsWindow : public Core::WindowWithCloseButton<ItemCategoryDetailsWindowData> {
public:
    // TrySetupProducesSection picks between these two by level offset, not by view: the second
    // view carries this title when it shows the current level.
    static constexpr const char* kProducesTitle = "Produces:";
    static constexpr const char* kProducesNextTitle = "At next level will produce:";

    explicit ItemCategoryDetailsWindow(platform::scene::ComponentSettings& settings);
    ~ItemCategoryDetailsWindow() override;

    using Core::WindowWithCloseButton<ItemCategoryDetailsWindowData>::Construct;
    // Resolves each service as optional and passes them to the overload below.
    void Construct(di::Resolver& resolver) override;
    // The field service is absent where no merge field exists: the counts then cannot be tapped.
    void Construct(std::shared_ptr<MergeField::ItemProgressServiceFacade> itemProgressService,
                   std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig,
                   std::shared_ptr<const Data::IStaticDataService> staticDataService,
                   std::shared_ptr<Rewards::IGrantRewardService> grantRewardService,
                   std::shared_ptr<Shop::IShopService> shopService,
                   std::shared_ptr<MergeField::IMergeFieldService> mergeFieldService);

    // Needs Construct and Awake to have run; an item the config does not know is logged and leaves
    // the layout as it was.
    void Setup(const ItemCategoryDetailsWindowData& data) override;

    // Does nothing without a field service or once closing has begun.
    void HandleCounterClicked(const std::string& itemId);

    bool isClosing() const { return _isClosing; }
    // Null until Setup has found an item.
    const MergeField::ItemCategoryConfig* categoryConfig() const { return _categoryConfig; }
    platform::ui::Text* title() const { return _title.get(); }
    platform::ui::Image* headerImage() const { return _headerImage.get(); }
    platform::ui::RectTransform* actualWindow() const { return _actualWindow.get(); }
    ItemProgressSectionView* itemProgressSectionView() const { return _itemProgressSectionView.get(); }
    ItemCommentSectionView* commentSectionView() const { return _commentSectionView.get(); }
    ProducedBySectionView* producesBySectionView() const { return _producesBySectionView.get(); }
    ProducesSectionView* producesSectionView() const { return _producesSectionView.get(); }
    ProducesSectionView* producesNextSectionView() const { return _producesNextSectionView.get(); }

protected:
    void Awake() override;

private:
    // Expects a non-null config; returns without changes if a section or the item is missing.
    void RebuildLayout(const std::string& itemId);
    // Returns whether the section was filled and shown; on false it is hidden.
    bool TrySetupProducesSection(const MergeField::ItemDescriptor& descriptor, ProducesSectionView& section, int lvlOffset);
    // Returns whether the comment is shown, and turns an exception from its set-up into a report
    // and false.
    bool SetupComment(const MergeField::ItemDescriptor& descriptor);
    // Takes the id by value, because the coroutine outlives the caller's string.
    task::Task<void> CloseThenHighlight(std::string itemId, bool includeProducerGenerators);

    std::string _currencyGemViewPath, _actualWindowPath, _titlePath, _headerImagePath, _progressPath, _commentPath,
        _producedByPath, _producesPath, _producesNextPath;
    // Here x is the top and y the bottom; both are added to the content height.
    platform::Vector2 _verticalFramePadding;
    // Added once below the last section when a produced-by or produces section is shown.
    float _extraSectionsBottomPadding;
    // These references are filled in Awake from the paths above.
    platform::scene::Ref<UI::CurrencyGemView> _currencyGemView;
    platform::scene::Ref<platform::ui::RectTransform> _actualWindow;
    platform::scene::Ref<platform::ui::Text> _title;
    platform::scene::Ref<platform::ui::Image> _headerImage;
    platform::scene::Ref<ItemProgressSectionView> _itemProgressSectionView;
    platform::scene::Ref<ItemCommentSectionView> _commentSectionView;
    platform::scene::Ref<ProducedBySectionView> _producesBySectionView;
    platform::scene::Ref<ProducesSectionView> _producesSectionView;
    platform::scene::Ref<ProducesSectionView> _producesNextSectionView;

    // Any of these may be null.
    std::shared_ptr<MergeField::ItemProgressServiceFacade> _itemProgressService;
    std::shared_ptr<const MergeField::MergeFieldConfig> _mergeFieldConfig;
    std::shared_ptr<const Data::IStaticDataService> _staticDataService;
    std::shared_ptr<Rewards::IGrantRewardService> _grantRewardService;
    std::shared_ptr<Shop::IShopService> _shopService;
    std::shared_ptr<MergeField::IMergeFieldService> _mergeFieldService;

    // Not owned; it refers to a category of _mergeFieldConfig, so that config has to stay alive
    // while this is in use.
    const MergeField::ItemCategoryConfig* _categoryConfig = nullptr;
    // Set by the first accepted counter tap, before the close starts; closing by other means does
    // not set it here.
    bool _isClosing = false;
};

} // namespace Orchardy::Scripts::Orders
