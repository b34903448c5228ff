#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bot {

// What the bot reads off the merge field: one row per cell it can see.
struct SeenItem {
    std::string categoryId;
    int lvl = 0;
    bool isGenerator = false;
    // A generator with a charge left; plain items never tap.
    bool canTap = false;
    // A generator with a charge left whatever the energy: at none its tap asks for energy.
    bool charged = false;
    // Bubbled items and chain tops take part in no merge.
    bool canMerge = true;
    // Coins, energy or gems standing on the field: a tap pays them out.
    bool isCurrency = false;
    // Categories a generator makes.
    std::vector<std::string> produces;
    // A booster waits for a double tap and then for its target.
    enum class Booster { None, Cloner, Splitter, BrewSkipper };
    Booster booster = Booster::None;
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
    // What the item is worth in taps (its chain's rarity counted); 0: unknown,
    // taken as 2^(lvl-1) first-level items.
    int worth = 0;
};

// An order card still waiting for its ingredients, in board order. One with
// an id below zero is a goal that stays on the field (the familiar quest's
// target, collected from its cell): its item is made and kept like an order's,
// but never brought to the pot.
//
// A goal whose clock runs (a hat trick stage, delivered from the field by its
// card's claim within the stage's time) is `timed`: its items are made before
// the pot's target, whose order waits on the board for as long as it takes.
struct SeenOrder {
    int id = 0;
    std::vector<SeenNeed> needs;
    bool timed = false;
};

// The tools beside the field, as far as a move needs them.
struct SeenTools {
    // The mortar is open: an item dropped on it grinds to dust of its level.
    bool mortarOpen = false;
    // The storage box has a bought slot free.
    bool storageHasRoom = false;
    // What the storage's bought slots hold, by slot index.
    std::vector<std::pair<int, SeenNeed>> stored;
    // The front pot brews: a brew skipper would finish it.
    bool potBrewing = false;
    // The info box sells or removes a selected item (it shows beside the field).
    bool canSell = false;
};

struct FieldMove {
    // Drag: an item onto a cell or a tool (`to` one of the targets below).
    // Tap: a cell. Booster: the booster's cell twice, then `to` (a cell or the pot).
    // Release: the storage slot `from` back onto the field.
    // Sell: the item of cell `from` selected, then sold or removed by the info box.
    enum class Kind { None, Drag, Tap, Booster, Release, Sell };
    Kind kind = Kind::None;
    // Cell indices: the dragged item's cell and where it goes, or the tapped cell.
    int from = -1;
    int to = -1;

    static constexpr int kMortar = -3;
    static constexpr int kStorage = -4;
    static constexpr int kPot = -5;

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
//
// With the tools: a stored item an order takes as it is comes back once the
// field has room; a brew skipper finishes the front pot's brewing; a cloner
// doubles the highest item still on its way up to an order, a splitter halves
// an item one level above a missing ingredient; two generators of one kind and
// level merge before any generator is tapped. A full field with nothing else
// to do grinds the item the orders can best spare in the mortar, else puts it
// into the storage. Moves in `refused` (tried and changed nothing) are passed over.
FieldMove PlanFieldMove(const std::vector<SeenCell>& cells, const std::vector<SeenOrder>& orders);
FieldMove PlanFieldMove(const std::vector<SeenCell>& cells, const std::vector<SeenOrder>& orders, const SeenTools& tools,
                        const std::vector<FieldMove>& refused);

// The cell of the item the flask is fed while a chore waits for it: the
// highest plain item on open ground of a kind no order wants, else one of a
// kind the field holds more of than the orders want, else one still on its way
// up to an order. Items an order takes as they are stay; none without another.
std::optional<int> PickFlaskFood(const std::vector<SeenCell>& cells, const std::vector<SeenOrder>& orders);

// What the bot reads off an event's small board (the tokens board, a voyage stage).
struct SeenBoardItem {
    std::string id;
    int lvl = 0;
    bool isGenerator = false;
    // A generator with a charge left.
    bool canTap = false;
    // The chain's top: it merges no further, and a tap collects it.
    bool isMax = false;
};

struct SeenBoardCell {
    int index = 0;
    bool isOpen = false;
    // Under the fog: its item takes a merge from an open partner.
    bool isHalfOpen = false;
    std::optional<SeenBoardItem> item;
};

struct BoardMove {
    // Merge: the item of `from` dragged onto its twin at `to`. Tap: the cell
    // `from` twice (a generator makes an item, a chain's top is collected).
    // Stack: the pending stack's next item onto the board.
    enum class Kind { None, Merge, Tap, Stack };
    Kind kind = Kind::None;
    int from = -1;
    int to = -1;
    bool operator==(const BoardMove&) const = default;
};

// The next move on an event board: two twins merge (the higher level first, a
// fogged partner as the target, which opens it); a chain's top is collected;
// with free ground the pending stack gives its next item (`stackReady`), else
// a generator with a charge makes one. None when the board has nothing left
// to do. Moves in `refused` (tried and changed nothing) are passed over.
BoardMove PlanBoardMove(const std::vector<SeenBoardCell>& cells, bool stackReady, const std::vector<BoardMove>& refused);

// With no energy left and no other move: the cell of the generator a player
// taps to be offered energy (one with a charge left that makes a chain an
// order wants, the highest level first); none when no order wants what any makes.
std::optional<int> PickGeneratorToAskForEnergy(const std::vector<SeenCell>& cells, const std::vector<SeenOrder>& orders);

// A label that shows a price in real money, as the store writes one ("$4.99",
// "4.99 €", "£1.99", "USD 4.99"): the bot taps no button that shows one.
bool ShowsMoneyPrice(std::string_view label);

// A rectangle on the screen, in pixels.
struct ScreenBox {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

struct Swipe {
    float fromX = 0, fromY = 0, toX = 0, toY = 0;
    bool operator==(const Swipe&) const = default;
};

// A control in a scrolled strip (the orders panel's cards) whose centre lies
// outside the strip's viewport is clipped away there: a tap on it reaches
// nothing. The swipe a player makes to bring it in: from the viewport's centre
// by the control's distance from it, at most most of the viewport's width or
// height per swipe. None when the centre already shows in the viewport.
std::optional<Swipe> PlanSwipeIntoView(const ScreenBox& viewport, float centreX, float centreY);

} // namespace bot
