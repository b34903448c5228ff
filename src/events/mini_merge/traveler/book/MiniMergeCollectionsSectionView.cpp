/*
 * Builds and repaints one section of the collection book from data handed in by the window. Awake
 * turns the configured paths into nodes and components, Setup then sizes the grid, fills it with
 * slot views and prepares the bundle's reward views, and Render paints an evaluated section onto
 * what Setup built. Slots and evaluated slots are paired by position, so Render depends on Setup
 * having made as many views as the section has slots. While the claimed mark is held, Render
 * leaves the bundle's marks alone, and PlayClaimed lifts that hold when it starts the marks'
 * animation.
 */
#include "events/mini_merge/traveler/book/MiniMergeCollectionsSectionView.h"

#include "events/mini_merge/traveler/book/MiniMergeBookGlow.h"
#include "events/mini_merge/traveler/book/MiniMergeClaimedMark.h"
#include "events/mini_merge/traveler/book/MiniMergeCollectionsSlotView.h"

#include "mini_merge/config/MiniMergeItemConfig.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "ui/widgets/ProgressBar.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/scene/ViewTemplate.h"
#include "platform/task/WhenAll.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cctype>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace {

// A missing key or a value that is not an array gives an empty list. Entries that are not strings
// are dropped and later ones move up, so ["a", 3, "b"] gives two paths with "b" at position 1.
std::vector<std::string> PathList(platform::scene::ComponentSettings& settings, std::string_view key) {
    std::vector<std::string> paths;
    if (const nlohmann::json* raw = settings.GetRaw(key); raw && raw->is_array())
        for (const auto& entry : *raw)
            if (entry.is_string()) paths.push_back(entry.get<std::string>());
    return paths;
}

// Height over width of a template's root rect; 0 when it has no usable size.
float HeightOverWidth(const platform::scene::ViewTemplate* view) {
    // An unknown template key can end here as null. The 0 returned makes SizeGrid fall back to
    // square cells.
    if (!view) return 0;
    for (const auto& component : view->root().components) {
        if (component.type != "RectTransform" || !component.settings) continue;
        // value() returns its result by value. Binding it to a const reference keeps that
        // temporary alive for the rest of the loop body.
        const nlohmann::json& size = component.settings->value("sizeDelta", nlohmann::json::array());
        // The width must be above zero because it is the divisor. The height is not checked here,
        // since SizeGrid uses square cells for a ratio that is not positive. A size of 160 by 200
        // gives 1.25.
        if (size.is_array() && size.size() == 2 && size[0].is_number() && size[1].is_number() && size[0].get<float>() > 0)
            return size[1].get<float>() / size[0].get<float>();
    }
    return 0;
}

// The cast matters because a plain char may be negative, as with bytes of UTF-8 text, and the
// cctype functions are undefined for negative values other than EOF.
bool IsLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }

} // namespace

// Settings are only read as paths and template keys here; the nodes behind them are looked up in
// Awake. A key that is absent becomes an empty string, which Awake and BuildSlots treat as a part
// that is not there.
MiniMergeCollectionsSectionView::MiniMergeCollectionsSectionView(platform::scene::ComponentSettings& settings)
    : _categoryNamePath(settings.GetString("categoryName", "")),
      _progressBarPath(settings.GetString("progressBar", "")),
      _slotsHostPath(settings.GetString("slotsHost", "")),
      _bundleRootPath(settings.GetString("bundleRoot", "")),
      _bundleAuraPath(settings.GetString("bundleAura", "")),
      _bundleGlowPath(settings.GetString("bundleGlow", "")),
      _bundleRewardViewPaths(PathList(settings, "bundleRewardViews")),
      _bundleCheckPaths(PathList(settings, "bundleChecks")),
      _slotTemplate(settings.GetString("slotTemplate", "")),
      _lastSlotTemplate(settings.GetString("lastSlotTemplate", "")) {}

void MiniMergeCollectionsSectionView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the window side (a container without window inputs).
    Construct(resolver.TryResolve<platform::scene::TemplateRegistry>());
}

// Resolves the configured paths once. Parts that are not found stay null, and Setup and Render
// test for that before they touch them, so a template may leave parts out.
void MiniMergeCollectionsSectionView::Awake() {
    InnerView::Awake();
    _categoryName = platform::scene::FindComponentAt<platform::ui::Text>(node(), _categoryNamePath);
    _progressBar = platform::scene::FindComponentAt<Core::ProgressBar>(node(), _progressBarPath);
    _slotsHost = _slotsHostPath.empty() ? nullptr : node().Find(_slotsHostPath);
    _bundleRoot = _bundleRootPath.empty() ? nullptr : node().Find(_bundleRootPath);
    _bundleAura = _bundleAuraPath.empty() ? nullptr : node().Find(_bundleAuraPath);
    _bundleGlow = platform::scene::FindComponentAt<MiniMergeBookGlow>(node(), _bundleGlowPath);
    for (const auto& path : _bundleRewardViewPaths)
        if (auto* view = platform::scene::FindComponentAt<Rewards::RewardViewHolder>(node(), path)) _bundleRewardViews.emplace_back(view);
    for (const auto& path : _bundleCheckPaths) _bundleChecks.push_back(path.empty() ? nullptr : node().Find(path));
}

std::string MiniMergeCollectionsSectionView::SplitWords(const std::string& key) {
    std::string words;
    // Looks at one character on each side, so the bounds are tested before key[i - 1] and key[i +
    // 1] are read. "MyABTest" becomes "My AB Test": A follows a small letter, B gets no break
    // because T after it is a capital, and T gets one because e follows. A digit counts as neither
    // case, so "Level2Box" stays in one piece.
    for (size_t i = 0; i < key.size(); ++i) {
        // A break before a capital that follows a small letter, or before a
        // capital that starts a word after a run of capitals.
        const bool afterLower = i > 0 && IsLower(key[i - 1]) && IsUpper(key[i]);
        const bool endsCapitals = i > 0 && IsUpper(key[i - 1]) && IsUpper(key[i]) && i + 1 < key.size() && IsLower(key[i + 1]);
        if (afterLower || endsCapitals) words += ' ';
        words += key[i];
    }
    return words;
}

// Five cells have four gaps between them. A host 1000 wide with insets of 10 and 10 and a spacing
// of 20 leaves 1000 - 20 - 80 = 900, or 180 a cell. The result turns negative when insets and gaps
// exceed the host.
float MiniMergeCollectionsSectionView::CellWidth(float hostWidth, float leftInset, float rightInset, float spacing) {
    return (hostWidth - leftInset - rightInset - static_cast<float>(_COLUMNS - 1) * spacing) / static_cast<float>(_COLUMNS);
}

// Falls back to the node's name before Setup has stored any data, or when the section has no key.
std::string MiniMergeCollectionsSectionView::LogName() const {
    return _data && !_data->sectionKey.empty() ? _data->sectionKey : node().name();
}

void MiniMergeCollectionsSectionView::Setup(const MiniMergeCollectionsSectionViewData& data) {
    // The base call comes first because the steps below read the section through _data.
    InnerView::Setup(data);
    // A section without a title, such as one that is not a group, shows its key split into words.
    if (auto* name = _categoryName.get()) name->setText(data.title.empty() ? SplitWords(data.sectionKey) : data.title);
    SizeGrid();
    BuildSlots();
    SetupBundle();
}

// Shrinks the cells to nothing so that they do not count in the layout that decides the host's
// width. The window calls this on fresh sections before its first layout pass, and SizeGrid calls
// it again before measuring.
void MiniMergeCollectionsSectionView::CollapseGrid() {
    auto* grid = _slotsHost ? _slotsHost->GetComponent<platform::ui::GridLayoutGroup>() : nullptr;
    if (!grid) return;
    // The authored size is stored on the first call only. A later call would otherwise record the
    // zero written below, or a computed size, and SizeGrid would lose its fallback.
    if (!_isCellSizeRemembered) {
        _authoredCellSize = grid->cellSize;
        _isCellSizeRemembered = true;
    }
    grid->cellSize = {0, 0};
}

void MiniMergeCollectionsSectionView::SizeGrid() {
    auto* grid = _slotsHost ? _slotsHost->GetComponent<platform::ui::GridLayoutGroup>() : nullptr;
    if (!grid) return;
    // The order is collapse, lay out the parent, then read the host's width. Measuring before the
    // layout pass would use a stale width, or none at all.
    CollapseGrid();
    platform::scene::Node* parent = _slotsHost->parent();
    if (auto* parentRect = parent ? parent->GetComponent<platform::ui::RectTransform>() : nullptr)
        platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*parentRect);
    auto* host = _slotsHost->GetComponent<platform::ui::RectTransform>();
    const float width = host ? host->rect().width : 0;
    // Without a width CellWidth would give a cell of zero or less, so the authored size collapsed
    // above is put back.
    if (width <= 0) {
        grid->cellSize = _authoredCellSize;
        platform::Log::Error("{}", "[MiniMergeCollectionsSectionView] '" + LogName() +
                             "': the slot host has no width yet — keeping the authored cell size, the grid may not fill the row.");
        return;
    }
    // The column count must agree with the divisor in CellWidth, or the computed cells would not
    // fill the row.
    grid->constraint = platform::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = _COLUMNS;
    const auto padding = grid->padding();
    const float cell = CellWidth(width, padding.left, padding.right, grid->spacing.x);
    // The proportions come from the ordinary slot template, also for chain ends, because a grid
    // has one cell size. A cell 180 wide with a ratio of 1.25 becomes 225 high.
    const float ratio = _templates ? HeightOverWidth(_templates->Get(_slotTemplate).get()) : 0;
    grid->cellSize = {cell, ratio > 0 ? cell * ratio : cell};
    if (host) platform::ui::LayoutRebuilder::MarkLayoutForRebuild(*host);
}

void MiniMergeCollectionsSectionView::BuildSlots() {
    // Slots of an earlier Setup are destroyed at once, so the host does not hold old and new slots
    // together. The Ref skips a slot that is already gone.
    for (const auto& slot : _slots)
        if (auto* made = slot.get()) platform::scene::Object::DestroyImmediate(&made->node());
    _slots.clear();
    if (_slotsHost && _templates) {
        const auto* ui = platform::ui::UiSystem::Of(node());
        for (size_t i = 0; i < _data->items.size(); ++i) {
            const auto* item = _data->items[i];
            if (!item) continue;
            // The index counts null entries too, because chainEndIndices refers to positions in
            // items and not to slots made. A chain end without a template of its own uses the
            // ordinary one.
            const bool last = _data->chainEndIndices.contains(static_cast<int>(i)) && !_lastSlotTemplate.empty();
            platform::scene::Node* made = _templates->Instantiate(last ? _lastSlotTemplate : _slotTemplate, *_slotsHost);
            auto* slot = made ? made->GetComponent<MiniMergeCollectionsSlotView>() : nullptr;
            if (!slot) {
                // An instance without a slot view would take up a grid cell that Render never
                // paints.
                if (made) platform::scene::Object::DestroyImmediate(made);
                continue;
            }
            // The name carries the item's level, so slots of equal level share a name. Identify a
            // slot by its itemId instead.
            made->setName(fmt::format("Slot{0}", item->descriptor.lvl));
            MiniMergeCollectionsSlotViewData slotData;
            slotData.itemId = item->descriptor.id;
            slotData.sprite = ui && ui->sprites() && !item->sprite.empty() ? ui->sprites()->FindSprite(item->sprite) : nullptr;
            slotData.onClaim = _data->onSlotClaim;
            slot->Setup(slotData);
            _slots.emplace_back(slot);
        }
    }
    // Also reached when the slot host or the templates are missing, because the loop above does
    // not run then.
    if (_slots.empty())
        platform::Log::Error("{}", "[MiniMergeCollectionsSectionView] '" + _data->sectionKey + "': no items — the section renders as an empty header.");
}

// The bundle is hidden when there is no reward list and when the list is empty. Render later reads
// the root's active flag to decide whether the bundle needs painting.
void MiniMergeCollectionsSectionView::SetupBundle() {
    const auto* rewards = _data->bundleRewards;
    if (!rewards) {
        if (_bundleRoot) _bundleRoot->SetActive(false);
        return;
    }
    if (_bundleRoot) _bundleRoot->SetActive(!rewards->empty());
    if (rewards->empty() || _bundleRewardViews.empty()) return;
    // Rewards fill the views in order. With two rewards and three views the third view is switched
    // off, which also keeps it out of the two animations.
    for (size_t k = 0; k < _bundleRewardViews.size(); ++k) {
        Rewards::RewardViewHolder* view = _bundleRewardViews[k].get();
        if (!view) continue;
        if (k < rewards->size()) view->Setup((*rewards)[k]);
        else view->node().SetActive(false);
    }
    if (rewards->size() > _bundleRewardViews.size())
        platform::Log::Error("{}", fmt::format("[MiniMergeCollectionsSectionView] '{0}': {1} bundle ", _data->sectionKey, rewards->size()) +
                             fmt::format("rewards but {0} reward views — the rest are not shown.", _bundleRewardViews.size()));
}

platform::ui::CanvasGroup* MiniMergeCollectionsSectionView::GroupOf(size_t index) const {
    Rewards::RewardViewHolder* view = index < _bundleRewardViews.size() ? _bundleRewardViews[index].get() : nullptr;
    return view ? view->node().GetComponent<platform::ui::CanvasGroup>() : nullptr;
}

platform::scene::Node* MiniMergeCollectionsSectionView::CheckOf(size_t index) const {
    return index < _bundleChecks.size() ? _bundleChecks[index] : nullptr;
}

void MiniMergeCollectionsSectionView::Render(const Section& section) {
    // The bar counts discovered items, whether or not their rewards were claimed. It is painted
    // before the size check, so it stays current even when the slots are not repainted.
    if (auto* bar = _progressBar.get()) {
        bar->Setup(section.discoveredCount, section.itemCount);
        bar->UpdateProgress();
    }
    // The loop below pairs both lists by index, so a different count could paint one item's state
    // on another item's slot.
    if (section.slots.size() != _slots.size()) {
        platform::Log::Error("{}", fmt::format("[MiniMergeCollectionsSectionView] '{0}': evaluated ", _data ? _data->sectionKey : "") +
                             fmt::format("{0} slots but {1} are built — not repainting.", section.slots.size(), _slots.size()));
        return;
    }
    for (size_t k = 0; k < _slots.size(); ++k)
        if (auto* slot = _slots[k].get()) slot->Render(section.slots[k].state);
    if (!_bundleRoot || !_bundleRoot->activeSelf()) return;
    // The claim is recorded before its animation runs, so the section may already read as claimed.
    // Painting the mark now would show the end of the animation early. Aura and glow are not held
    // and follow the state at once.
    if (!_isClaimedMarkHeld)
        for (size_t k = 0; k < _bundleRewardViews.size(); ++k) MiniMergeClaimedMark::Show(GroupOf(k), CheckOf(k), section.isBundleClaimed);
    if (_bundleAura) _bundleAura->SetActive(section.isBundleClaimable);
    if (auto* glow = _bundleGlow.get()) glow->setEnabled(section.isBundleClaimable);
}

// Starts one animation for each visible reward view and returns a task that joins them. Views
// switched off by SetupBundle take no part.
task::Task<void> MiniMergeCollectionsSectionView::PlayAcquisition(std::weak_ptr<MiniMergeUiBurst> emitter) {
    std::vector<task::Task<void>> running;
    for (const auto& ref : _bundleRewardViews)
        if (auto* view = ref.get(); view && view->node().activeSelf())
            running.push_back(MiniMergeClaimedMark::PlayAcquisition(view->node(), emitter, node()));
    return task::WhenAll(std::move(running));
}

task::Task<void> MiniMergeCollectionsSectionView::PlayClaimed() {
    // This is a plain function and not a coroutine, so the hold ends on the call itself, before
    // the returned task is awaited. From then on Render may paint the marks again.
    _isClaimedMarkHeld = false;
    std::vector<task::Task<void>> running;
    for (size_t k = 0; k < _bundleRewardViews.size(); ++k)
        if (auto* view = _bundleRewardViews[k].get(); view && view->node().activeSelf())
            running.push_back(MiniMergeClaimedMark::Play(GroupOf(k), CheckOf(k), node()));
    return task::WhenAll(std::move(running));
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
