#include "bot/BotPlan.h"

#include <cctype>

#include <algorithm>
#include <set>

namespace bot {
namespace {

// The mortar's own product; it grinds no further.
constexpr const char* kDust = "DustItem";

bool Matches(const SeenItem& item, const SeenNeed& need) {
    return !item.isGenerator && !item.isCurrency && item.categoryId == need.categoryId && item.lvl == need.lvl;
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
    return cell.isOpen && !cell.isPotCell && cell.item && !cell.item->isGenerator && !cell.item->isCurrency && cell.item->canMerge;
}

// A merge's target may also stand under the fog, where the merge opens it.
bool MergeTarget(const SeenCell& cell) {
    if (cell.isHalfOpen) return cell.item && !cell.item->isGenerator && !cell.item->isCurrency && cell.item->canMerge;
    return Mergeable(cell);
}

// Two cells of one chain and level, the dragged one open, the higher level
// first among those `accept` takes; a fogged target wins a tie, as its merge
// also opens ground.
using Refused = std::vector<FieldMove>;

bool IsRefused(const Refused& refused, const FieldMove& move) {
    return std::find(refused.begin(), refused.end(), move) != refused.end();
}

template <class Accept>
std::optional<std::pair<int, int>> FindPair(const std::vector<SeenCell>& cells, Accept accept, const Refused& refused = {}) {
    std::optional<std::pair<int, int>> best;
    int bestScore = -1;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!Mergeable(cells[i]) || !accept(*cells[i].item)) continue;
        for (size_t j = 0; j < cells.size(); ++j) {
            if (j == i || !MergeTarget(cells[j])) continue;
            const SeenItem& a = *cells[i].item;
            const SeenItem& b = *cells[j].item;
            if (a.categoryId != b.categoryId || a.lvl != b.lvl) continue;
            if (IsRefused(refused, {FieldMove::Kind::Drag, cells[i].index, cells[j].index})) continue;
            const int score = a.lvl * 2 + (cells[j].isHalfOpen ? 1 : 0);
            if (score <= bestScore) continue;
            best = std::pair{cells[i].index, cells[j].index};
            bestScore = score;
        }
    }
    return best;
}

// Two generators (chests among them) of one kind and level on open ground,
// the higher level first: a merged generator gives more a tap and frees a cell.
std::optional<std::pair<int, int>> FindGeneratorPair(const std::vector<SeenCell>& cells, const Refused& refused) {
    std::optional<std::pair<int, int>> best;
    int bestLevel = -1;
    const auto usable = [](const SeenCell& c) {
        return c.isOpen && !c.isPotCell && c.item && c.item->isGenerator && c.item->canMerge;
    };
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!usable(cells[i])) continue;
        for (size_t j = i + 1; j < cells.size(); ++j) {
            if (!usable(cells[j])) continue;
            const SeenItem& a = *cells[i].item;
            const SeenItem& b = *cells[j].item;
            if (a.categoryId != b.categoryId || a.lvl != b.lvl || a.lvl <= bestLevel) continue;
            if (IsRefused(refused, {FieldMove::Kind::Drag, cells[i].index, cells[j].index})) continue;
            best = std::pair{cells[i].index, cells[j].index};
            bestLevel = a.lvl;
        }
    }
    return best;
}

int EmptyFieldCells(const std::vector<SeenCell>& cells) {
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const SeenCell& c) { return c.isOpen && !c.isPotCell && !c.item; }));
}

bool IsBooster(const SeenItem& item) { return item.booster != SeenItem::Booster::None; }

// The open item the orders can best spare, by `accept`: the highest of a chain
// no order wants, else a copy beyond what they want, else one still on its way
// up to an order. Items an order takes as they are stay; none without another.
template <class Accept>
std::optional<int> BestSpare(const std::vector<SeenCell>& cells, const std::vector<SeenOrder>& orders, Accept accept);

} // namespace

FieldMove PlanFieldMove(const std::vector<SeenCell>& cells, const std::vector<SeenOrder>& orders) {
    return PlanFieldMove(cells, orders, SeenTools{}, {});
}

FieldMove PlanFieldMove(const std::vector<SeenCell>& cells, const std::vector<SeenOrder>& orders, const SeenTools& tools,
                        const std::vector<FieldMove>& refused) {
    const auto ok = [&](const FieldMove& move) { return !IsRefused(refused, move); };
    // The pot cells serve one order at a time: one the field can complete now,
    // else the one with the least left to make, then the one they hold most
    // of, then the first on the board.
    const SeenOrder* target = nullptr;
    long long bestScore = 0;
    for (const SeenOrder& order : orders) {
        // A goal kept on the field (the familiar's target) never goes into the pot.
        if (order.id < 0) continue;
        const std::vector<SeenNeed> missing = Missing(cells, order);
        const int onPot = static_cast<int>(order.needs.size() - missing.size());
        // What is still to be made, in taps: a rare chain's item is worth more
        // than the same level of a chain every tap makes.
        long long toMake = 0;
        std::vector<bool> used(cells.size(), false);
        for (const SeenNeed& need : missing) {
            bool found = false;
            for (size_t i = 0; i < cells.size() && !found; ++i)
                if (!used[i] && cells[i].isOpen && !cells[i].isPotCell && cells[i].item && Matches(*cells[i].item, need))
                    used[i] = found = true;
            if (!found) toMake += need.worth > 0 ? need.worth : 1LL << std::clamp(need.lvl - 1, 0, 40);
        }
        const long long score = (toMake == 0 ? 1000000000LL : 0) - toMake * 100 + onPot;
        if (!target || score > bestScore) {
            bestScore = score;
            target = &order;
        }
    }

    if (target) {
        // What the pot cells hold for no part of the target goes back onto the field.
        std::vector<SeenNeed> needs = target->needs;
        for (const SeenCell& cell : cells) {
            if (!cell.isPotCell || !cell.item) continue;
            const auto it = std::find_if(needs.begin(), needs.end(), [&](const SeenNeed& n) { return Matches(*cell.item, n); });
            if (it != needs.end()) {
                needs.erase(it);
                continue;
            }
            for (const SeenCell& free : cells)
                if (free.isOpen && !free.isPotCell && !free.item && ok({FieldMove::Kind::Drag, cell.index, free.index}))
                    return {FieldMove::Kind::Drag, cell.index, free.index};
        }
        if (const SeenCell* pot = FreePotCell(cells))
            for (const SeenNeed& need : Missing(cells, *target))
                for (const SeenCell& cell : cells)
                    if (cell.isOpen && !cell.isPotCell && cell.item && Matches(*cell.item, need) &&
                        ok({FieldMove::Kind::Drag, cell.index, pot->index}))
                        return {FieldMove::Kind::Drag, cell.index, pot->index};
    }

    for (const SeenCell& cell : cells)
        if (cell.isOpen && !cell.isPotCell && cell.item && cell.item->isCurrency && ok({FieldMove::Kind::Tap, cell.index, cell.index}))
            return {FieldMove::Kind::Tap, cell.index, cell.index};

    // A brewing is finished by the skipper at once, which frees the pot for the next order.
    if (tools.potBrewing)
        for (const SeenCell& cell : cells)
            if (cell.isOpen && !cell.isPotCell && cell.item && cell.item->booster == SeenItem::Booster::BrewSkipper &&
                ok({FieldMove::Kind::Booster, cell.index, FieldMove::kPot}))
                return {FieldMove::Kind::Booster, cell.index, FieldMove::kPot};

    // Items that serve an order exactly are kept for it, not merged away; a
    // timed goal's chains are merged up first, then the target's: the goal's
    // clock runs out, the target's order waits.
    std::vector<SeenNeed> wanted;
    for (const SeenOrder& order : orders)
        if (order.timed && &order != target)
            for (const SeenNeed& need : Missing(cells, order)) wanted.push_back(need);
    if (target)
        for (const SeenNeed& need : Missing(cells, *target)) wanted.push_back(need);
    const size_t targetNeeds = wanted.size();
    size_t timedNeeds = 0;
    for (const SeenOrder& order : orders)
        if (order.timed && &order != target) timedNeeds += Missing(cells, order).size();
    for (const SeenOrder& order : orders)
        if (&order != target && !order.timed)
            for (const SeenNeed& need : Missing(cells, order)) wanted.push_back(need);

    // A stored item an order takes as it is comes back while the field has room
    // for it and for what the generators make next.
    const int empty = EmptyFieldCells(cells);
    if (empty >= 2)
        for (const auto& [slot, what] : tools.stored) {
            const bool onField = std::any_of(cells.begin(), cells.end(), [&](const SeenCell& c) {
                return c.isOpen && !c.isPotCell && c.item && c.item->categoryId == what.categoryId && c.item->lvl == what.lvl;
            });
            const bool asked = std::any_of(wanted.begin(), wanted.end(),
                                           [&](const SeenNeed& n) { return n.categoryId == what.categoryId && n.lvl == what.lvl; });
            if (asked && !onField && ok({FieldMove::Kind::Release, slot, -1})) return {FieldMove::Kind::Release, slot, -1};
        }

    // An item is kept while the field holds no more of its kind than the orders want.
    const auto reserved = [&](const SeenItem& item) {
        const auto wantedCount = std::count_if(wanted.begin(), wanted.end(), [&](const SeenNeed& n) { return Matches(item, n); });
        if (wantedCount == 0) return false;
        const auto onField = std::count_if(cells.begin(), cells.end(), [&](const SeenCell& c) {
            return c.isOpen && !c.isPotCell && c.item && c.item->categoryId == item.categoryId && c.item->lvl == item.lvl;
        });
        return onField - 2 < wantedCount;
    };
    const auto belowNeed = [&](size_t from, size_t to) {
        return [&wanted, from, to](const SeenItem& item) {
            return std::any_of(wanted.begin() + static_cast<std::ptrdiff_t>(from), wanted.begin() + static_cast<std::ptrdiff_t>(to),
                               [&](const SeenNeed& n) { return n.categoryId == item.categoryId && item.lvl < n.lvl; });
        };
    };
    if (auto pair = FindPair(cells, belowNeed(0, timedNeeds), refused)) return {FieldMove::Kind::Drag, pair->first, pair->second};
    if (auto pair = FindPair(cells, belowNeed(0, targetNeeds), refused)) return {FieldMove::Kind::Drag, pair->first, pair->second};
    if (auto pair = FindPair(cells, belowNeed(0, wanted.size()), refused)) return {FieldMove::Kind::Drag, pair->first, pair->second};

    // Cloners and splitters make their copy or halves on empty ground: a cloner
    // doubles the highest item on its way up to a missing ingredient, a splitter
    // halves one a level above it.
    if (empty > 0) {
        const auto ready = [&](const SeenNeed& need) {
            return std::any_of(cells.begin(), cells.end(),
                               [&](const SeenCell& c) { return c.isOpen && !c.isPotCell && c.item && Matches(*c.item, need); });
        };
        for (const SeenCell& booster : cells) {
            if (!booster.isOpen || booster.isPotCell || !booster.item) continue;
            const SeenItem::Booster kind = booster.item->booster;
            if (kind != SeenItem::Booster::Cloner && kind != SeenItem::Booster::Splitter) continue;
            const SeenCell* best = nullptr;
            for (const SeenNeed& need : wanted) {
                if (ready(need)) continue;
                for (const SeenCell& cell : cells) {
                    if (!Mergeable(cell) || IsBooster(*cell.item) || cell.item->categoryId != need.categoryId) continue;
                    const bool fits = kind == SeenItem::Booster::Cloner ? cell.item->lvl < need.lvl : cell.item->lvl == need.lvl + 1;
                    if (!fits || !ok({FieldMove::Kind::Booster, booster.index, cell.index})) continue;
                    if (!best || cell.item->lvl > best->item->lvl) best = &cell;
                }
                if (best) break;
            }
            if (best) return {FieldMove::Kind::Booster, booster.index, best->index};
        }
    }

    // A merged generator gives more a tap and frees a cell.
    if (auto pair = FindGeneratorPair(cells, refused)) return {FieldMove::Kind::Drag, pair->first, pair->second};

    if (HasEmptyFieldCell(cells)) {
        // A timed goal's chains still to be made come first, then the target's:
        // a generator found earlier on the field would otherwise take every unit
        // of energy for a chain the target no longer waits for. Equal needs take
        // an item each.
        const auto chainsToMake = [&](size_t to) {
            std::set<std::string> made;
            std::vector<bool> used(cells.size(), false);
            for (size_t i = 0; i < to; ++i) {
                bool ready = false;
                for (size_t c = 0; c < cells.size() && !ready; ++c)
                    if (!used[c] && cells[c].isOpen && !cells[c].isPotCell && cells[c].item && Matches(*cells[c].item, wanted[i]))
                        used[c] = ready = true;
                if (!ready) made.insert(wanted[i].categoryId);
            }
            return made;
        };
        const std::set<std::string> timedChains = chainsToMake(timedNeeds);
        const std::set<std::string> targetChains = chainsToMake(targetNeeds);
        // Of the generators that make a chain, the highest level is tapped: it makes
        // higher items for the same energy, so an order takes fewer taps.
        const auto bestGenerator = [&](const std::set<std::string>& wantedChains) -> const SeenCell* {
            const SeenCell* best = nullptr;
            for (const SeenCell& cell : cells) {
                if (!cell.isOpen || cell.isPotCell || !cell.item || !cell.item->isGenerator || !cell.item->canTap) continue;
                if (!ok({FieldMove::Kind::Tap, cell.index, cell.index})) continue;
                const bool makes = wantedChains.empty() ||
                                   std::any_of(cell.item->produces.begin(), cell.item->produces.end(),
                                               [&](const std::string& made) { return wantedChains.count(made) > 0; });
                if (makes && (!best || cell.item->lvl > best->item->lvl)) best = &cell;
            }
            return best;
        };
        if (!timedChains.empty())
            if (const SeenCell* generator = bestGenerator(timedChains)) return {FieldMove::Kind::Tap, generator->index, generator->index};
        if (!targetChains.empty())
            if (const SeenCell* generator = bestGenerator(targetChains)) return {FieldMove::Kind::Tap, generator->index, generator->index};
        std::set<std::string> chains;
        for (const SeenNeed& need : wanted) chains.insert(need.categoryId);
        if (!chains.empty())
            if (const SeenCell* generator = bestGenerator(chains)) return {FieldMove::Kind::Tap, generator->index, generator->index};
        const SeenCell* fallback = bestGenerator({});
        if (fallback && !FindPair(cells, [&](const SeenItem& item) { return !reserved(item); }, refused))
            return {FieldMove::Kind::Tap, fallback->index, fallback->index};
    }

    // Room is made by merging whatever pairs up, keeping the items orders wait for.
    if (auto pair = FindPair(cells, [&](const SeenItem& item) { return !reserved(item); }, refused))
        return {FieldMove::Kind::Drag, pair->first, pair->second};

    // A full field with no pair left: the mortar turns what the orders can
    // spare into dust (which pairs with any other dust of its level), else the
    // storage keeps it off the field.
    if (empty == 0) {
        // Dust is no order's ingredient and only merges into more dust, up to a
        // top level that merges no further: on a full field it is sold first, the
        // highest first, or the field fills with it and no order can be built up.
        if (tools.canSell) {
            const SeenCell* dust = nullptr;
            for (const SeenCell& cell : cells)
                if (cell.isOpen && !cell.isPotCell && cell.item && cell.item->categoryId == kDust &&
                    ok({FieldMove::Kind::Sell, cell.index, -1}) && (!dust || cell.item->lvl > dust->item->lvl))
                    dust = &cell;
            if (dust) return {FieldMove::Kind::Sell, dust->index, -1};
        }
        if (tools.mortarOpen) {
            const auto grind = BestSpare(cells, orders, [&](const SeenCell& cell) {
                return cell.item->categoryId != kDust && ok({FieldMove::Kind::Drag, cell.index, FieldMove::kMortar});
            });
            if (grind) return {FieldMove::Kind::Drag, *grind, FieldMove::kMortar};
        }
        if (tools.storageHasRoom) {
            const auto store = BestSpare(cells, orders, [&](const SeenCell& cell) { return ok({FieldMove::Kind::Drag, cell.index, FieldMove::kStorage}); });
            if (store) return {FieldMove::Kind::Drag, *store, FieldMove::kStorage};
        }
        // Before the mortar opens and with the storage full, what the orders can
        // spare is sold, as a player clears a full field: every tap waits for room.
        if (tools.canSell) {
            const auto sell = BestSpare(cells, orders, [&](const SeenCell& cell) {
                return !cell.item->isGenerator && !cell.item->isCurrency && ok({FieldMove::Kind::Sell, cell.index, -1});
            });
            if (sell) return {FieldMove::Kind::Sell, *sell, -1};
        }
    }
    return {};
}

namespace {

template <class Accept>
std::optional<int> BestSpare(const std::vector<SeenCell>& cells, const std::vector<SeenOrder>& orders, Accept accept) {
    std::vector<SeenNeed> wanted;
    for (const SeenOrder& order : orders)
        for (const SeenNeed& need : Missing(cells, order)) wanted.push_back(need);
    // How many more of this kind the field holds than the orders want; a
    // lower level of a wanted chain is still on its way up and counts as wanted.
    const auto spare = [&](const SeenItem& item) {
        const auto onField = std::count_if(cells.begin(), cells.end(), [&](const SeenCell& c) {
            return c.isOpen && !c.isPotCell && c.item && c.item->categoryId == item.categoryId && c.item->lvl == item.lvl;
        });
        const auto want = std::count_if(wanted.begin(), wanted.end(), [&](const SeenNeed& n) {
            return n.categoryId == item.categoryId && item.lvl <= n.lvl;
        });
        return onField - want;
    };
    // Only items an order takes as they are stay when nothing is spare.
    const auto exactlyWanted = [&](const SeenItem& item) {
        return std::any_of(wanted.begin(), wanted.end(), [&](const SeenNeed& n) { return Matches(item, n); });
    };
    std::optional<int> best;
    int bestScore = -1;
    for (const SeenCell& cell : cells) {
        if (!Mergeable(cell) || IsBooster(*cell.item) || !accept(cell)) continue;
        if (spare(*cell.item) <= 0 && exactlyWanted(*cell.item)) continue;
        const bool unwanted = std::none_of(wanted.begin(), wanted.end(), [&](const SeenNeed& n) { return n.categoryId == cell.item->categoryId; });
        const int score = (unwanted ? 1000 : 0) + (spare(*cell.item) > 0 ? 100 : 0) + cell.item->lvl;
        if (score > bestScore) {
            bestScore = score;
            best = cell.index;
        }
    }
    return best;
}

} // namespace

std::optional<int> PickFlaskFood(const std::vector<SeenCell>& cells, const std::vector<SeenOrder>& orders) {
    // The day goes on only once the flask is filled, so when nothing is spare
    // it takes what is still on its way up.
    return BestSpare(cells, orders, [](const SeenCell&) { return true; });
}

std::optional<int> PickGeneratorToAskForEnergy(const std::vector<SeenCell>& cells, const std::vector<SeenOrder>& orders) {
    std::set<std::string> chains;
    for (const SeenOrder& order : orders)
        for (const SeenNeed& need : Missing(cells, order)) chains.insert(need.categoryId);
    const SeenCell* best = nullptr;
    for (const SeenCell& cell : cells) {
        if (!cell.isOpen || cell.isPotCell || !cell.item || !cell.item->isGenerator || !cell.item->charged) continue;
        const bool makes = std::any_of(cell.item->produces.begin(), cell.item->produces.end(),
                                       [&](const std::string& made) { return chains.count(made) > 0; });
        if (makes && (!best || cell.item->lvl > best->item->lvl)) best = &cell;
    }
    if (!best) return std::nullopt;
    return best->index;
}

BoardMove PlanBoardMove(const std::vector<SeenBoardCell>& cells, bool stackReady, const std::vector<BoardMove>& refused) {
    const auto ok = [&](const BoardMove& move) { return std::find(refused.begin(), refused.end(), move) == refused.end(); };
    const auto plain = [](const SeenBoardCell& c) { return c.item && !c.item->isGenerator; };
    BoardMove best;
    int bestScore = -1;
    for (const SeenBoardCell& from : cells) {
        if (!from.isOpen || !plain(from) || from.item->isMax) continue;
        for (const SeenBoardCell& to : cells) {
            if (&to == &from || !(to.isOpen || to.isHalfOpen) || !plain(to)) continue;
            if (to.item->id != from.item->id) continue;
            const BoardMove move{BoardMove::Kind::Merge, from.index, to.index};
            const int score = from.item->lvl * 2 + (to.isHalfOpen ? 1 : 0);
            if (score > bestScore && ok(move)) {
                best = move;
                bestScore = score;
            }
        }
    }
    if (best.kind != BoardMove::Kind::None) return best;
    for (const SeenBoardCell& cell : cells)
        if (cell.isOpen && plain(cell) && cell.item->isMax && ok({BoardMove::Kind::Tap, cell.index, cell.index}))
            return {BoardMove::Kind::Tap, cell.index, cell.index};
    const bool room = std::any_of(cells.begin(), cells.end(), [](const SeenBoardCell& c) { return c.isOpen && !c.item; });
    if (!room) return {};
    if (stackReady && ok({BoardMove::Kind::Stack, -1, -1})) return {BoardMove::Kind::Stack, -1, -1};
    for (const SeenBoardCell& cell : cells)
        if (cell.isOpen && cell.item && cell.item->isGenerator && cell.item->canTap && ok({BoardMove::Kind::Tap, cell.index, cell.index}))
            return {BoardMove::Kind::Tap, cell.index, cell.index};
    return {};
}

bool ShowsMoneyPrice(std::string_view label) {
    const auto digitNear = [&](size_t at, size_t length) {
        const bool before = at > 0 && (std::isdigit(static_cast<unsigned char>(label[at - 1])) ||
                                       (at > 1 && label[at - 1] == ' ' && std::isdigit(static_cast<unsigned char>(label[at - 2]))));
        const size_t next = at + length;
        const bool after = next < label.size() && (std::isdigit(static_cast<unsigned char>(label[next])) ||
                                                   (next + 1 < label.size() && label[next] == ' ' &&
                                                    std::isdigit(static_cast<unsigned char>(label[next + 1]))));
        return before || after;
    };
    for (std::string_view sign : {"$", "\xE2\x82\xAC", "\xC2\xA3", "USD", "EUR", "GBP"})
        for (size_t at = label.find(sign); at != std::string_view::npos; at = label.find(sign, at + 1))
            if (digitNear(at, sign.size())) return true;
    return false;
}

std::optional<Swipe> PlanSwipeIntoView(const ScreenBox& viewport, float centreX, float centreY) {
    const bool inX = centreX >= viewport.minX && centreX <= viewport.maxX;
    const bool inY = centreY >= viewport.minY && centreY <= viewport.maxY;
    if (inX && inY) return std::nullopt;
    // A swipe longer than the viewport would start or end outside it, where the
    // strip does not take the drag.
    constexpr float kMostOfTheViewport = 0.4f;
    const float midX = (viewport.minX + viewport.maxX) / 2, midY = (viewport.minY + viewport.maxY) / 2;
    const float reachX = (viewport.maxX - viewport.minX) * kMostOfTheViewport;
    const float reachY = (viewport.maxY - viewport.minY) * kMostOfTheViewport;
    // The content moves with the finger: dragging towards the viewport's centre
    // from the control's side brings the control in.
    const float dx = inX ? 0 : std::clamp(midX - centreX, -reachX, reachX);
    const float dy = inY ? 0 : std::clamp(midY - centreY, -reachY, reachY);
    return Swipe{midX - dx / 2, midY - dy / 2, midX + dx / 2, midY + dy / 2};
}

} // namespace bot
