/*
 * Fills the item details window and stacks its sections from top to bottom. Construct stores the
 * services and Awake finds the template nodes; Setup needs both, as it looks up the item, writes
 * the title and header and hands over to RebuildLayout. That method sets up the sections, places
 * them at a running height and resizes the window to the total. Services may be null: without the
 * merge field config nothing is laid out, without static data the produces sections stay hidden,
 * and without the field service the counters get no tap handler. A tapped counter closes the
 * window first and highlights the item afterwards.
 */
#include "orders/windows/ItemCategoryDetailsWindow.h"

#include "orders/windows/DetailsSectionLayout.h"
#include "orders/windows/DetailsWindowSupport.h"
#include "orders/windows/ItemCommentSectionView.h"
#include "orders/windows/ItemProgressSectionView.h"
#include "orders/windows/ProducedBySectionView.h"
#include "orders/windows/ProducesSectionView.h"

#include "data/localization/LocalizationUtils.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/GeneratorConfig.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/discovery/CategoryState.h"
#include "merge_field/discovery/IItemState.h"
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/service/IMergeFieldService.h"
#include "rewards/service/IGrantRewardService.h"
#include "shop/IShopService.h"
#include "ui/hud/CurrencyGemView.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <fmt/format.h>

#include <cctype>
#include <vector>

namespace Orchardy::Scripts::Orders {

namespace {

using platform::scene::FindComponentAt;

// Changes ASCII letters and leaves bytes of 128 and above alone, because those belong to
// multi-byte UTF-8 characters that a bytewise change would break: "Café" becomes "CAFé". The cast
// to unsigned char matters, as toupper is undefined for negative values other than EOF.
std::string UpperCase(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 128) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A gap in the list ends it: what follows is a leftover of an edited table row.
std::vector<MergeField::ItemVariant> ProductsUpToFirstGap(const MergeField::GeneratorConfig& generator) {
    std::vector<MergeField::ItemVariant> products;
    for (const MergeField::ItemVariant& variant : generator.productVariants) {
        // Variants with the ids "a", "b", an empty one and "c" give "a" and "b"; "c" is dropped
        // although it has an id.
        if (variant.id.empty()) break;
        products.push_back(variant);
    }
    return products;
}

void Show(platform::scene::Node& node, bool shown) { node.SetActive(shown); }

} // namespace

// Reads paths and numbers from the settings and touches no nodes; the lookups wait for Awake. The
// bottom padding falls back to 32 and the frame padding to zero.
ItemCategoryDetailsWindow::ItemCategoryDetailsWindow(platform::scene::ComponentSettings& settings)
    : WindowWithCloseButton(settings),
      _currencyGemViewPath(settings.GetString("currencyGemView", "")),
      _actualWindowPath(settings.GetString("actualWindow", "")),
      _titlePath(settings.GetString("title", "")),
      _headerImagePath(settings.GetString("headerImage", "")),
      _progressPath(settings.GetString("itemProgressSectionView", "")),
      _commentPath(settings.GetString("commentSectionView", "")),
      _producedByPath(settings.GetString("producesBySectionView", "")),
      _producesPath(settings.GetString("producesSectionView", "")),
      _producesNextPath(settings.GetString("producesNextSectionView", "")),
      _verticalFramePadding(settings.GetVector2("verticalFramePadding", {0, 0})),
      _extraSectionsBottomPadding(settings.GetFloat("extraSectionsBottomPadding", 32)) {}

// Defined here, where the types that the header merely forward-declares are complete.
ItemCategoryDetailsWindow::~ItemCategoryDetailsWindow() = default;

void ItemCategoryDetailsWindow::Construct(di::Resolver& resolver) {
    WindowWithCloseButton::Construct(resolver);
    // Optional here: the field's content (no content system); the tables (no resources folder); progress and its grants
    // (they need the tables and the window inputs); the shop (it needs the tables, the window inputs and the field
    // content); scene services (bound only by the scene that holds them).
    Construct(resolver.TryResolve<MergeField::ItemProgressServiceFacade>(), resolver.TryResolve<MergeField::MergeFieldConfig>(),
              resolver.TryResolve<Data::IStaticDataService>(), resolver.TryResolve<Rewards::IGrantRewardService>(),
              resolver.TryResolve<Shop::IShopService>(), resolver.TryResolve<MergeField::IMergeFieldService>());
}

// Stores the pointers as given, null included. The checks sit at the places of use, so new code
// that dereferences one of these members needs its own check.
void ItemCategoryDetailsWindow::Construct(std::shared_ptr<MergeField::ItemProgressServiceFacade> itemProgressService,
                                          std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig,
                                          std::shared_ptr<const Data::IStaticDataService> staticDataService,
                                          std::shared_ptr<Rewards::IGrantRewardService> grantRewardService,
                                          std::shared_ptr<Shop::IShopService> shopService,
                                          std::shared_ptr<MergeField::IMergeFieldService> mergeFieldService) {
    _itemProgressService = std::move(itemProgressService);
    _mergeFieldConfig = std::move(mergeFieldConfig);
    _staticDataService = std::move(staticDataService);
    _grantRewardService = std::move(grantRewardService);
    _shopService = std::move(shopService);
    _mergeFieldService = std::move(mergeFieldService);
}

// Turns the stored paths into references, which Setup and RebuildLayout read later; it has to run
// before them.
void ItemCategoryDetailsWindow::Awake() {
    WindowWithCloseButton::Awake();
    _currencyGemView = FindComponentAt<UI::CurrencyGemView>(node(), _currencyGemViewPath);
    _actualWindow = FindComponentAt<platform::ui::RectTransform>(node(), _actualWindowPath);
    _title = FindComponentAt<platform::ui::Text>(node(), _titlePath);
    _headerImage = FindComponentAt<platform::ui::Image>(node(), _headerImagePath);
    _itemProgressSectionView = FindComponentAt<ItemProgressSectionView>(node(), _progressPath);
    _commentSectionView = FindComponentAt<ItemCommentSectionView>(node(), _commentPath);
    _producesBySectionView = FindComponentAt<ProducedBySectionView>(node(), _producedByPath);
    _producesSectionView = FindComponentAt<ProducesSectionView>(node(), _producesPath);
    _producesNextSectionView = FindComponentAt<ProducesSectionView>(node(), _producesNextPath);
    // A missing section is logged here and does not stop the window from opening, but
    // RebuildLayout then returns without placing anything. The gem view, title, header image and
    // window frame are not part of this check; each is tested where it is used.
    if (!_itemProgressSectionView || !_commentSectionView || !_producesBySectionView || !_producesSectionView || !_producesNextSectionView)
        platform::Log::Error("[ItemCategoryDetailsWindow] {}: a section is missing from the template", node().path());
}

// An unknown item, or no config at all, ends the work after the gem view: title, header and layout
// keep the state they had.
void ItemCategoryDetailsWindow::Setup(const ItemCategoryDetailsWindowData& data) {
    WindowWithCloseButton::Setup(data);
    if (auto* gems = _currencyGemView.get()) gems->Setup();
    const MergeField::ItemConfig* item = _mergeFieldConfig ? _mergeFieldConfig->TryGetItemConfig(data.itemId) : nullptr;
    if (!item) {
        platform::Log::Error("[ItemCategoryDetailsWindow] no item '{}' to explain", data.itemId);
        return;
    }
    const MergeField::ItemDescriptor& descriptor = item->descriptor;
    // Has to be set before RebuildLayout, because TrySetupProducesSection reads the levels of the
    // chain through it. The pointer does not own the category, which belongs to the config.
    _categoryConfig = &_mergeFieldConfig->GetItemCategoryConfig(descriptor.categoryId);
    // The whole formatted string is upper-cased, level label included: a name "Apple Tree" at
    // level 3 with the fallback label gives "APPLE TREE (LV. 3)". A name without a translation
    // shows the item id instead.
    if (auto* title = _title.get())
        title->setText(UpperCase(fmt::format("{0} ({1} {2})",
                                             Core::LocalizationUtils::GetLocalizedStringOr(descriptor.localizationKey, descriptor.id),
                                             Core::LocalizationUtils::GetLocalizedStringOr("id_level_short", "Lv."), descriptor.lvl)));
    if (auto* header = _headerImage.get()) header->setSprite(DetailsWindowSupport::SpriteOf(node(), _mergeFieldConfig.get(), descriptor.id));
    // Comes before the layout, so that the sections are set up after the item has been handed over
    // for discovery.
    DetailsWindowSupport::DiscoverItem(_itemProgressService.get(), _mergeFieldConfig.get(), descriptor.id);
    RebuildLayout(data.itemId);
}

// Keeps a running height h that is both the offset of the next section and, at the end, the
// content height. With progress 300, comment 80, produces 200 and next level 150, the sections sit
// at 0, 300, 380 and 580, and h ends at 730. Bottom padding 32 and frame padding 20 and 10 make
// the window 792 high.
void ItemCategoryDetailsWindow::RebuildLayout(const std::string& itemId) {
    ItemProgressSectionView* progress = _itemProgressSectionView.get();
    ItemCommentSectionView* comment = _commentSectionView.get();
    ProducedBySectionView* producedBy = _producesBySectionView.get();
    ProducesSectionView* produces = _producesSectionView.get();
    ProducesSectionView* producesNext = _producesNextSectionView.get();
    // The config is dereferenced without a check: Setup calls this method after it has found the
    // item in that config.
    const MergeField::ItemConfig* item = _mergeFieldConfig->TryGetItemConfig(itemId);
    if (!progress || !comment || !producedBy || !produces || !producesNext || !item) return;
    const MergeField::ItemDescriptor& descriptor = item->descriptor;
    CounterClicked onCounterClicked;
    // Without a field service the callback stays empty. With one, it captures this, so a section
    // must not call it once the window is destroyed.
    if (_mergeFieldService) onCounterClicked = [this](const std::string& id) { HandleCounterClicked(id); };

    progress->Setup({descriptor, _itemProgressService, _mergeFieldConfig, _shopService, onCounterClicked});
    DetailsSectionLayout::PlaceAt(progress->node(), 0);
    // The height is read after Setup, and the same order holds for the sections below, so that it
    // reflects the content just filled in.
    float h = progress->height();

    const bool commentShown = SetupComment(descriptor);
    if (commentShown) {
        DetailsSectionLayout::PlaceAt(comment->node(), h);
        h += comment->height();
    }

    producedBy->Setup({descriptor, _itemProgressService, _mergeFieldConfig, _grantRewardService, _staticDataService, onCounterClicked});
    Show(producedBy->node(), producedBy->isUsed());
    // Both produces sections start hidden. When the produced-by section is used, the branch that
    // would set up the first of them is skipped, and without this line it could stay visible from
    // an earlier layout.
    Show(produces->node(), false);
    Show(producesNext->node(), false);
    bool extraShown = false;
    if (producedBy->isUsed()) {
        DetailsSectionLayout::PlaceAt(producedBy->node(), h);
        h += producedBy->height();
    } else if (TrySetupProducesSection(descriptor, *produces, 0)) {
        DetailsSectionLayout::PlaceAt(produces->node(), h);
        h += produces->height();
        // The next level is tried here when the current one has products to show, so the two lists
        // appear one under the other. At the top level of the chain this fails and the current
        // list stands alone.
        if (TrySetupProducesSection(descriptor, *producesNext, 1)) {
            DetailsSectionLayout::PlaceAt(producesNext->node(), h);
            h += producesNext->height();
        }
        h += _extraSectionsBottomPadding;
        extraShown = true;
    }
    // Reached with the produced-by section in use, or with no products at the current level. There
    // is room for one produces list here, and it goes into the second view: the current level if
    // it has products, otherwise the next one.
    if (!extraShown) {
        if (TrySetupProducesSection(descriptor, *producesNext, 0) || TrySetupProducesSection(descriptor, *producesNext, 1)) {
            DetailsSectionLayout::PlaceAt(producesNext->node(), h);
            h += producesNext->height() + _extraSectionsBottomPadding;
        } else {
            if (producedBy->isUsed()) h += _extraSectionsBottomPadding;
            // With neither a comment nor another section below, progress is the last section; it
            // drops its wavy bottom edge and the window shrinks by the height this returns.
            if (!producedBy->isUsed() && !commentShown) h -= progress->RemoveWaveBottomStyle();
        }
    }
    if (auto* window = _actualWindow.get())
        window->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Vertical,
                                          h + _verticalFramePadding.x + _verticalFramePadding.y);
}

// A booster the comments do not know is a fault of the booster table: reported, and the window goes on without it.
bool ItemCategoryDetailsWindow::SetupComment(const MergeField::ItemDescriptor& descriptor) {
    ItemCommentSectionView* comment = _commentSectionView.get();
    bool used = false;
    try {
        comment->Setup({descriptor});
        // Assigned after Setup, so an exception leaves used false; the section is then hidden
        // below and takes up no height in the layout.
        used = comment->isUsed();
    } catch (const std::exception& e) {
        Core::DebugExtension::ReportErrorAsException(e.what());
    }
    Show(comment->node(), used);
    return used;
}

// Fills the section with the products of the item's level plus lvlOffset, 0 for the current level
// and 1 for the next. Returns true when the section is shown and filled, and the caller may add
// its height then.
bool ItemCategoryDetailsWindow::TrySetupProducesSection(const MergeField::ItemDescriptor& descriptor, ProducesSectionView& section,
                                                        int lvlOffset) {
    // Hidden first, so that each early return below leaves the section out of sight.
    Show(section.node(), false);
    if (descriptor.type != MergeField::EItemType::Generator || !_categoryConfig || !_staticDataService) return false;
    const int level = descriptor.lvl + lvlOffset;
    // Levels count from 1. In a chain of five, level 4 with offset 1 passes, since 5 - 1 is below
    // 5, while level 5 with offset 1 is turned away, as there is no sixth level.
    if (level - 1 >= static_cast<int>(_categoryConfig->itemConfigs.size())) return false;
    const MergeField::ItemConfig& levelConfig = (*_categoryConfig)[level];
    const MergeField::GeneratorConfig* generator = _staticDataService->generatorConfigs().Find(levelConfig.descriptor.id);
    // A level without a generator config is skipped silently, whereas a config with no usable
    // products is logged as an error.
    if (!generator) return false;
    std::vector<MergeField::ItemVariant> products = ProductsUpToFirstGap(*generator);
    if (products.empty()) {
        platform::Log::Error("Generator {} has no product variants", descriptor.id);
        return false;
    }
    Show(section.node(), true);
    CounterClicked onCounterClicked;
    if (_mergeFieldService) onCounterClicked = [this](const std::string& id) { HandleCounterClicked(id); };
    section.Setup({lvlOffset == 1 ? kProducesNextTitle : kProducesTitle, std::move(products), _itemProgressService, _mergeFieldConfig,
                   _grantRewardService, std::move(onCounterClicked)});
    return true;
}

void ItemCategoryDetailsWindow::HandleCounterClicked(const std::string& itemId) {
    // The flag lets the first tap through and drops later ones, so that a quick double tap does
    // not start a second close.
    if (_isClosing || !_mergeFieldService) return;
    _isClosing = true;
    // Read now, while the window still has its data. Missing data counts as not opened from an
    // order.
    const bool includeProducerGenerators = _data && _data->openSource == ItemCategoryDetailsWindowData::ORDER_OPEN_SOURCE;
    Core::DebugExtension::ForgetWithReport(CloseThenHighlight(itemId, includeProducerGenerators));
}

// Only what was read before the wait is used after it: the window is gone by then.
task::Task<void> ItemCategoryDetailsWindow::CloseThenHighlight(std::string itemId, bool includeProducerGenerators) {
    // This local copy lives in the coroutine frame and keeps the service alive after the member is
    // gone; itemId is taken by value for the same reason.
    std::shared_ptr<MergeField::IMergeFieldService> field = _mergeFieldService;
    co_await CloseWindow();
    // Runs when the close has finished; if closing throws, nothing is highlighted.
    field->HighlightItems(itemId, includeProducerGenerators);
}

} // namespace Orchardy::Scripts::Orders
