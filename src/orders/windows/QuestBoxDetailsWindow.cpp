/*
 * Shows a quest generator's details: its name, picture, charges and what it produces now. Awake
 * turns the configured paths into component references, Construct stores the services, and Setup
 * fills the header and hands over to RebuildLayout. That method picks the products, fills their
 * section, then stacks header, products and caption by their measured heights before sizing the
 * window. Components and services may be absent, so the code checks for null or passes the pointer
 * on to a helper.
 */
#include "orders/windows/QuestBoxDetailsWindow.h"

#include "orders/windows/ChestDropDetailsWindow.h"
#include "orders/windows/DetailsSectionLayout.h"
#include "orders/windows/DetailsWindowSupport.h"
#include "orders/windows/ProducesSectionView.h"

#include "data/static_data/IStaticDataService.h"
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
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

namespace {

// The configuration logs and raises for ids it lacks; here a missing one only means "no hint".
const MergeField::ItemCategoryConfig* FindCategory(const MergeField::MergeFieldConfig& config, const std::string& id) {
    // Null entries are skipped and the first matching id wins. The pointer still belongs to the
    // config and must not outlive it.
    for (const auto& category : config.categoryConfigs)
        if (category && category->id == id) return category.get();
    return nullptr;
}

} // namespace

QuestBoxDetailsWindow::QuestBoxDetailsWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _actualWindowPath(settings.GetString("actualWindow", "")),
      _titlePath(settings.GetString("title", "")),
      _headerImagePath(settings.GetString("headerImage", "")),
      _headerSectionPath(settings.GetString("headerSection", "")),
      _chargesCountPath(settings.GetString("chargesCountView", "")),
      _producesPath(settings.GetString("producesSectionView", "")),
      _captionPath(settings.GetString("caption", "")),
      _verticalFramePadding(settings.GetVector2("verticalFramePadding", {0, 0})),
      _extraSectionsBottomPadding(settings.GetFloat("extraSectionsBottomPadding", 32)) {}

QuestBoxDetailsWindow::~QuestBoxDetailsWindow() = default;

void QuestBoxDetailsWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // Optional here: the field's content (no content system); the tables (no resources folder).
    Construct(resolver.TryResolve<MergeField::ItemProgressServiceFacade>(), resolver.TryResolve<MergeField::MergeFieldConfig>(),
              resolver.TryResolve<Data::IStaticDataService>());
}

// The resolver overload passes on whatever TryResolve returns, null included. Without
// mergeFieldConfig, RebuildLayout ignores the quest hint.
void QuestBoxDetailsWindow::Construct(std::shared_ptr<MergeField::ItemProgressServiceFacade> itemProgressService,
                                      std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig,
                                      std::shared_ptr<const Data::IStaticDataService> staticDataService) {
    _itemProgressService = std::move(itemProgressService);
    _mergeFieldConfig = std::move(mergeFieldConfig);
    _staticDataService = std::move(staticDataService);
}

void QuestBoxDetailsWindow::Awake() {
    WindowWithCloseButton::Awake();
    using platform::scene::FindComponentAt;
    _actualWindow = FindComponentAt<platform::ui::RectTransform>(node(), _actualWindowPath);
    _title = FindComponentAt<platform::ui::Text>(node(), _titlePath);
    _headerImage = FindComponentAt<platform::ui::Image>(node(), _headerImagePath);
    _headerSection = FindComponentAt<platform::ui::RectTransform>(node(), _headerSectionPath);
    _chargesCountView = FindComponentAt<platform::ui::Text>(node(), _chargesCountPath);
    _producesSectionView = FindComponentAt<ProducesSectionView>(node(), _producesPath);
    _caption = FindComponentAt<platform::ui::Text>(node(), _captionPath);
}

// Finds the hint's chain first, then the first item in it with the hinted level. For a chain with
// levels 1 to 4, level 3 gives that item's id, while level 5 gives no value, as does an unknown
// chain.
std::optional<std::string> QuestBoxDetailsWindow::ResolveHint(const MergeField::MergeFieldConfig& config,
                                                              const Quests::QuestProductionHint& hint) {
    const MergeField::ItemCategoryConfig* category = FindCategory(config, hint.itemCategoryId);
    if (!category) return std::nullopt;
    for (const auto& item : category->itemConfigs)
        if (item && item->descriptor.lvl == hint.lvl) return item->descriptor.id;
    return std::nullopt;
}

void QuestBoxDetailsWindow::Setup(const QuestBoxDetailsWindowData& data) {
    WindowWithCloseButton::Setup(data);
    if (auto* title = _title.get()) title->setText(DetailsWindowSupport::LocalizedName(_mergeFieldConfig.get(), data.config.id));
    if (auto* header = _headerImage.get()) header->setSprite(DetailsWindowSupport::SpriteOf(node(), _mergeFieldConfig.get(), data.config.id));
    DetailsWindowSupport::DiscoverItem(_itemProgressService.get(), _mergeFieldConfig.get(), data.config.id);
    RebuildLayout(data);
}

void QuestBoxDetailsWindow::RebuildLayout(const QuestBoxDetailsWindowData& data) {
    if (auto* charges = _chargesCountView.get()) charges->setText(std::to_string(data.charges));
    // Stays empty without a hint, without a configuration or when the hint does not resolve; in
    // these cases the generator's own products are listed instead.
    std::optional<std::string> wanted;
    if (data.questHint && _mergeFieldConfig) wanted = ResolveHint(*_mergeFieldConfig, *data.questHint);
    std::vector<MergeField::ItemVariant> products =
        wanted ? std::vector<MergeField::ItemVariant>{{*wanted, 100}} : ChestDropDetailsWindow::NonEmptyVariants(data.config);
    platform::ui::Text* caption = _caption.get();
    // Set before the measuring below, since the caption's height depends on its text.
    if (caption) caption->setText(kCaption);

    ProducesSectionView* produces = _producesSectionView.get();
    // Without the section nothing is stacked or resized; the charges and caption texts are already
    // set by now.
    if (!produces) return;
    // Has to precede the placement, because Setup refits the section to its slots and
    // produces->height() is read further down.
    produces->Setup({kProducesTitle, std::move(products), _itemProgressService, _mergeFieldConfig, nullptr, nullptr});

    platform::ui::RectTransform* header = _headerSection.get();
    // Forces the layout now, so that the heights read below match the current content rather than
    // an earlier pass.
    if (header) platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*header);
    if (caption)
        if (auto* rect = caption->node().GetComponent<platform::ui::RectTransform>()) platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    // Offset of the products section. With a header 200 high and products 300 high, the section
    // goes to 200 and the caption to 500; a missing header counts as 0.
    const float a = header ? header->rect().height : 0;
    DetailsSectionLayout::PlaceAt(produces->node(), a);
    const float captionHeight = caption ? DetailsSectionLayout::HeightOf(caption->node()) : 0;
    if (caption) DetailsSectionLayout::PlaceAt(caption->node(), a + produces->height());
    // Adds the stacked parts and the margins. With frame padding {40, 30}, header 200, products
    // 300, caption 80 and extra padding 32, the height is 40 + 30 + 200 + 300 + 80 + 32 = 682.
    if (auto* window = _actualWindow.get())
        window->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Vertical, _verticalFramePadding.x + _verticalFramePadding.y + a +
                                                                                         produces->height() + captionHeight +
                                                                                         _extraSectionsBottomPadding);
}

} // namespace Orchardy::Scripts::Orders
