#pragma once
#include <optional>
#include <string>
#include <vector>

namespace bot {

// What the bot reads off the merge field: one row per cell it can see.
struct SeenItem {
    std::string categoryId;
    int lvl = 0;
    bool isGenerator = false;
    // A generator with a charge left; plain items never tap.
    bool canTap = false;
    // Bubbled items and chain tops take part in no merge.
    bool canMerge = true;
    // Categories a generator makes.
    std::vector<std::string> produces;
};

struct SeenCell {
    int index = 0;
    bool isOpen = false;
    // One of the pot's cells beside the field.
    bool isPotCell = false;
    std::optional<SeenItem> item;
};

struct SeenNeed {
    std::string categoryId;
    int lvl = 0;
};

// An order card still waiting for its ingredients, in board order.
struct SeenOrder {
    int id = 0;
    std::vector<SeenNeed> needs;
};

struct FieldMove {
    enum class Kind { None, Drag, Tap };
    Kind kind = Kind::None;
    // Cell indices: the dragged item's cell and where it goes, or the tapped cell.
    int from = -1;
    int to = -1;

    bool operator==(const FieldMove&) const = default;
};

// The next move on the field towards the open orders: an ingredient that is
// ready goes onto a free pot cell; else two items of a needed chain below the
// needed level merge; else a generator of a needed chain (any generator when
// no order names one) is tapped while the field has room; with the field full,
// any two plain items merge. None when nothing on the field can be done.
FieldMove PlanFieldMove(const std::vector<SeenCell>& cells, const std::vector<SeenOrder>& orders);

} // namespace bot
