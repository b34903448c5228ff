/*
 * Declares the window that shows one generator's possible drops. Construct hands over the
 * services, Awake turns the template's paths into node references, and Setup fills them for the
 * data of one opening. The accessors expose the found parts, which are null before Awake and stay
 * null when the template lacks them.
 */
#pragma once
#include "orders/windows/ChestDropDetailsWindowData.h"
#include "ui/windows/WindowWithCloseButton.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Image;
class RectTransform;
class Text;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::MergeField {
class ItemProgressServiceFacade;
class MergeFieldConfig;
}

namespace Orchardy::Scripts::Orders {

class DropVariantsSectionView;

// What a chest, or a generator that helps with the orders, can give: each
// possible drop with its chance, under an explainer of how it picks, or the
// chest's charges when the opener shows them.
//
// Template settings (paths): "chestIcon", "titleText", "explainerText",
// "chargesPlate" and "chargesCountView" (optional), "variantsSectionView",
// "actualWindow"; "verticalFramePadding" [top, bottom] (16, 16).
class ChestDropDetailsWindow : public Core::WindowWithCloseButton<ChestDropDetailsWindowData> {
public:
    // Setup picks one of these three texts by the config's selection mode; this one is for
    // OrdersHelper.
    static constexpr const char* _EXPLAINER_ORDERS = "Generates items to help you complete your current orders!";
    static constexpr const char* _EXPLAINER_QUEST =
        "Generates items for your active quest.\nGenerates treasures when there's no active quest.";
    // The fallback for modes that are neither QuestHelper nor OrdersHelper.
    static constexpr const char* _EXPLAINER_RANDOM = "Each item it gives is one of these, drawn by chance.";

    explicit ChestDropDetailsWindow(platform::scene::ComponentSettings& settings);
    ~ChestDropDetailsWindow() override;

    using Core::WindowWithCloseButton<ChestDropDetailsWindowData>::Construct;
    void Construct(di::Resolver& resolver) override;
    // Replaces all three services at once, so a null argument clears the one held before.
    void Construct(std::shared_ptr<MergeField::ItemProgressServiceFacade> itemProgressService,
                   std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig,
                   std::shared_ptr<const Data::IStaticDataService> staticDataService);

    // Needs the references from Awake. It may run again for other data, since it sets the
    // visibility of both the plate and the explainer each time.
    void Setup(const ChestDropDetailsWindowData& data) override;

    // Every product, gaps in the list skipped.
    static std::vector<MergeField::ItemVariant> NonEmptyVariants(const MergeField::GeneratorConfig& config);

    platform::ui::Text* titleText() const { return _titleText.get(); }
    platform::ui::Text* explainerText() const { return _explainerText.get(); }
    platform::ui::Image* chestIcon() const { return _chestIcon.get(); }
    // Null when the template names no plate; the explainer then shows even if the data asks for
    // the count.
    platform::scene::Node* chargesPlate() const { return _chargesPlate; }
    platform::ui::Text* chargesCountView() const { return _chargesCountView.get(); }
    DropVariantsSectionView* variantsSectionView() const { return _variantsSectionView.get(); }
    platform::ui::RectTransform* actualWindow() const { return _actualWindow.get(); }

protected:
    void Awake() override;

private:
    std::string _chestIconPath, _titleTextPath, _explainerTextPath, _chargesPlatePath, _chargesCountPath, _variantsPath,
        _actualWindowPath;
    // Here x is the top and y the bottom padding; both are added to the drop list's height to get
    // the window's height.
    platform::Vector2 _verticalFramePadding;
    platform::scene::Ref<platform::ui::Image> _chestIcon;
    platform::scene::Ref<platform::ui::Text> _titleText;
    platform::scene::Ref<platform::ui::Text> _explainerText;
    // A plain pointer to a node of the window's own tree, not owned here.
    platform::scene::Node* _chargesPlate = nullptr;
    platform::scene::Ref<platform::ui::Text> _chargesCountView;
    platform::scene::Ref<DropVariantsSectionView> _variantsSectionView;
    platform::scene::Ref<platform::ui::RectTransform> _actualWindow;

    // Shared with the drop list, which receives this service and the field config in its Setup.
    std::shared_ptr<MergeField::ItemProgressServiceFacade> _itemProgressService;
    std::shared_ptr<const MergeField::MergeFieldConfig> _mergeFieldConfig;
    std::shared_ptr<const Data::IStaticDataService> _staticDataService;
};

} // namespace Orchardy::Scripts::Orders
