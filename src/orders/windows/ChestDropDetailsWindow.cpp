/*
 * Fills the chest details window from a generator's config: name, picture, then either the charge
 * count or a text on how drops are picked, and last the list of drops. Node paths come from the
 * template in the constructor, become references in Awake, and are used in Setup, which passes
 * over the parts that were not found. The services are optional and go on as possibly null
 * pointers. Setup ends by fitting the window's height to the drop list, so the list has to be
 * filled first.
 */
#include "orders/windows/ChestDropDetailsWindow.h"

#include "orders/windows/DetailsWindowSupport.h"
#include "orders/windows/DropVariantsSectionView.h"

#include "data/static_data/IStaticDataService.h"
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "merge_field/model/MergeFieldConfig.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

namespace Orchardy::Scripts::Orders {

ChestDropDetailsWindow::ChestDropDetailsWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _chestIconPath(settings.GetString("chestIcon", "")),
      _titleTextPath(settings.GetString("titleText", "")),
      _explainerTextPath(settings.GetString("explainerText", "")),
      _chargesPlatePath(settings.GetString("chargesPlate", "")),
      _chargesCountPath(settings.GetString("chargesCountView", "")),
      _variantsPath(settings.GetString("variantsSectionView", "")),
      _actualWindowPath(settings.GetString("actualWindow", "")),
      _verticalFramePadding(settings.GetVector2("verticalFramePadding", {16, 16})) {}

ChestDropDetailsWindow::~ChestDropDetailsWindow() = default;

// The base resolves its own inputs first; the three lookups then go through the other overload, so
// a container and a direct caller fill the same fields.
void ChestDropDetailsWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // Optional here: the field's content (no content system); the tables (no resources folder).
    Construct(resolver.TryResolve<MergeField::ItemProgressServiceFacade>(), resolver.TryResolve<MergeField::MergeFieldConfig>(),
              resolver.TryResolve<Data::IStaticDataService>());
}

void ChestDropDetailsWindow::Construct(std::shared_ptr<MergeField::ItemProgressServiceFacade> itemProgressService,
                                       std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig,
                                       std::shared_ptr<const Data::IStaticDataService> staticDataService) {
    _itemProgressService = std::move(itemProgressService);
    _mergeFieldConfig = std::move(mergeFieldConfig);
    _staticDataService = std::move(staticDataService);
}

void ChestDropDetailsWindow::Awake() {
    WindowWithCloseButton::Awake();
    using platform::scene::FindComponentAt;
    _chestIcon = FindComponentAt<platform::ui::Image>(node(), _chestIconPath);
    _titleText = FindComponentAt<platform::ui::Text>(node(), _titleTextPath);
    _explainerText = FindComponentAt<platform::ui::Text>(node(), _explainerTextPath);
    // An empty path is not looked up, so a template without the plate leaves this null and Setup
    // keeps to the explainer.
    _chargesPlate = _chargesPlatePath.empty() ? nullptr : node().Find(_chargesPlatePath);
    _chargesCountView = FindComponentAt<platform::ui::Text>(node(), _chargesCountPath);
    _variantsSectionView = FindComponentAt<DropVariantsSectionView>(node(), _variantsPath);
    _actualWindow = FindComponentAt<platform::ui::RectTransform>(node(), _actualWindowPath);
}

// Copies the products in config order and drops those with an empty id: ids "a", "", "b" give "a"
// and "b". A config with nothing but gaps gives an empty list.
std::vector<MergeField::ItemVariant> ChestDropDetailsWindow::NonEmptyVariants(const MergeField::GeneratorConfig& config) {
    std::vector<MergeField::ItemVariant> variants;
    for (const MergeField::ItemVariant& variant : config.productVariants)
        if (!variant.id.empty()) variants.push_back(variant);
    return variants;
}

void ChestDropDetailsWindow::Setup(const ChestDropDetailsWindowData& data) {
    WindowWithCloseButton::Setup(data);
    const MergeField::GeneratorConfig& config = data.config;
    if (auto* title = _titleText.get()) title->setText(DetailsWindowSupport::LocalizedName(_mergeFieldConfig.get(), config.id));
    if (auto* icon = _chestIcon.get()) icon->setSprite(DetailsWindowSupport::SpriteOf(node(), _mergeFieldConfig.get(), config.id));
    // Modes other than the two helpers fall through to the random text, so a new selection mode
    // shows that one until it gets a branch here.
    if (auto* explainer = _explainerText.get())
        explainer->setText(config.selectionMode == MergeField::ESelectionMode::QuestHelper    ? _EXPLAINER_QUEST
                           : config.selectionMode == MergeField::ESelectionMode::OrdersHelper ? _EXPLAINER_ORDERS
                                                                                               : _EXPLAINER_RANDOM);
    // The plate and the explainer exclude each other. Both the opener's flag and the plate node
    // are needed: with the flag set but no plate in the template, the explainer stays visible, so
    // the window does not lose both.
    const bool plateShown = data.isItemCountShown && _chargesPlate;
    if (_chargesPlate) _chargesPlate->SetActive(plateShown);
    if (auto* explainer = _explainerText.get()) explainer->node().SetActive(!plateShown);
    if (auto* count = _chargesCountView.get(); plateShown && count) count->setText(std::to_string(config.charges));
    DetailsWindowSupport::DiscoverItem(_itemProgressService.get(), _mergeFieldConfig.get(), config.id);

    DropVariantsSectionView* variants = _variantsSectionView.get();
    // Without a drop list there is no height to fit, and the window keeps the one from its
    // template.
    if (!variants) return;
    // Laid out at once rather than on a later pass, so the section's Setup starts from a current
    // rectangle.
    if (platform::ui::RectTransform* rect = variants->rectTransform()) platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    variants->Setup({NonEmptyVariants(config), _mergeFieldConfig, _itemProgressService});
    if (auto* window = _actualWindow.get()) {
        platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*window);
        // The height is read only after the section's Setup has filled it. A list 300 high with
        // the default padding of 16 and 16 gives a window 332 high.
        window->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Vertical,
                                          variants->height() + _verticalFramePadding.x + _verticalFramePadding.y);
    }
}

} // namespace Orchardy::Scripts::Orders
