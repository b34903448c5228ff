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
    // Coins, energy or gems standing on the field: a tap pays them out.
    bool isCurrency = false;
    // Categories a generator makes.
    std::vector<std::string> produces;
};

struct SeenCell {
    int index = 0;
    bool isOpen = false;
    // Under the fog: its item takes a merge from an open partner, which opens the cell.
    bool isHalfOpen = false;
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

// The next move on the field towards the open orders. The pot cells serve one
// target order (one the field can complete now, else the one with the least
// left to make, then the one they hold most of, then the first): what they hold for no part of it goes back onto the
// field, and its ingredients that are ready go onto free pot cells. Currency
// on the field is tapped to pay it out. Else two
// items of a needed chain below the needed level merge (the target's chains
// first); else a generator of a needed chain is tapped while the field has
// room (any generator when nothing else can be done); with no such move, any
// two plain items merge that the orders can spare, else two generators of one
// kind and level. None when nothing can be done.
FieldMove PlanFieldMove(const std::vector<SeenCell>& cells, const std::vector<SeenOrder>& orders);

// The cell of the item the flask is fed while a chore waits for it: the
// highest plain item on open ground of a kind no order wants, else one of a
// kind the field holds more of than the orders want, else one still on its way
// up to an order. Items an order takes as they are stay; none without another.
std::optional<int> PickFlaskFood(const std::vector<SeenCell>& cells, const std::vector<SeenOrder>& orders);

} // namespace bot
