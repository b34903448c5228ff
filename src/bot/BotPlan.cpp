#include "bot/BotPlan.h"

#include <algorithm>
#include <set>

namespace bot {
namespace {

bool Matches(const SeenItem& item, const SeenNeed& need) {
    return !item.isGenerator && item.categoryId == need.categoryId && item.lvl == need.lvl;
}

// The needs the pot cells do not already hold, taking each held item once.
std::vector<SeenNeed> Missing(const std::vector<SeenCell>& cells, const SeenOrder& order) {
    std::vector<SeenNeed> missing = order.needs;
    for (const SeenCell& cell : cells) {
        if (!cell.isPotCell || !cell.item) continue;
        const auto it = std::find_if(missing.begin(), missing.end(), [&](const SeenNeed& n) { return Matches(*cell.item, n); });
        if (it != missing.end()) missing.erase(it);
    }
    return missing;
}

const SeenCell* FreePotCell(const std::vector<SeenCell>& cells) {
    for (const SeenCell& cell : cells)
        if (cell.isPotCell && cell.isOpen && !cell.item) return &cell;
    return nullptr;
}

bool HasEmptyFieldCell(const std::vector<SeenCell>& cells) {
    return std::any_of(cells.begin(), cells.end(), [](const SeenCell& c) { return c.isOpen && !c.isPotCell && !c.item; });
}

bool Mergeable(const SeenCell& cell) {
    return cell.isOpen && !cell.isPotCell && cell.item && !cell.item->isGenerator && cell.item->canMerge;
}

// Two field cells of one chain and level, the higher level first among those `accept` takes.
template <class Accept>
std::optional<std::pair<int, int>> FindPair(const std::vector<SeenCell>& cells, Accept accept) {
    std::optional<std::pair<int, int>> best;
    int bestLvl = -1;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!Mergeable(cells[i]) || !accept(*cells[i].item)) continue;
        for (size_t j = i + 1; j < cells.size(); ++j) {
            if (!Mergeable(cells[j])) continue;
            const SeenItem& a = *cells[i].item;
            const SeenItem& b = *cells[j].item;
            if (a.categoryId != b.categoryId || a.lvl != b.lvl || a.lvl <= bestLvl) continue;
            best = std::pair{cells[i].index, cells[j].index};
            bestLvl = a.lvl;
        }
    }
    return best;
}

} // namespace

FieldMove PlanFieldMove(const std::vector<SeenCell>& cells, const std::vector<SeenOrder>& orders) {
    // Items that serve an order exactly are kept for it, not merged away.
    std::vector<SeenNeed> wanted;
    for (const SeenOrder& order : orders)
        for (const SeenNeed& need : Missing(cells, order)) wanted.push_back(need);

    // The first order the field can serve now sends an ingredient to the pot.
    if (const SeenCell* pot = FreePotCell(cells)) {
        for (const SeenOrder& order : orders) {
            for (const SeenNeed& need : Missing(cells, order)) {
                for (const SeenCell& cell : cells)
                    if (cell.isOpen && !cell.isPotCell && cell.item && Matches(*cell.item, need))
                        return {FieldMove::Kind::Drag, cell.index, pot->index};
            }
            // The pot cells serve one order at a time: go on only when this one cannot start.
            if (Missing(cells, order).size() < order.needs.size()) break;
        }
    }

    const auto reserved = [&](const SeenItem& item) {
        return std::any_of(wanted.begin(), wanted.end(), [&](const SeenNeed& n) { return Matches(item, n); });
    };
    const auto belowNeed = [&](const SeenItem& item) {
        return std::any_of(wanted.begin(), wanted.end(),
                           [&](const SeenNeed& n) { return n.categoryId == item.categoryId && item.lvl < n.lvl; });
    };
    if (auto pair = FindPair(cells, belowNeed)) return {FieldMove::Kind::Drag, pair->first, pair->second};

    if (HasEmptyFieldCell(cells)) {
        std::set<std::string> chains;
        for (const SeenNeed& need : wanted) chains.insert(need.categoryId);
        const SeenCell* fallback = nullptr;
        for (const SeenCell& cell : cells) {
            if (!cell.isOpen || cell.isPotCell || !cell.item || !cell.item->isGenerator || !cell.item->canTap) continue;
            for (const std::string& made : cell.item->produces)
                if (chains.count(made)) return {FieldMove::Kind::Tap, cell.index, cell.index};
            if (!fallback) fallback = &cell;
        }
        if (fallback && chains.empty()) return {FieldMove::Kind::Tap, fallback->index, fallback->index};
        if (fallback && !FindPair(cells, [&](const SeenItem& item) { return !reserved(item); }))
            return {FieldMove::Kind::Tap, fallback->index, fallback->index};
    }

    // Room is made by merging whatever pairs up, keeping the items orders wait for.
    if (auto pair = FindPair(cells, [&](const SeenItem& item) { return !reserved(item); }))
        return {FieldMove::Kind::Drag, pair->first, pair->second};
    return {};
}

} // namespace bot
