/*
 * Checks the bot's pure planning functions against hand-built pictures of the merge field, the
 * event boards, price labels and scrolling strips. Small builders make the cells, orders and
 * tools; tables of named cases pair them with the one move expected, and a loop per table runs the
 * planner and compares the kind, source and target. Cells are named by index, so the order in
 * which a case adds its cells decides the numbers in its expected move. Nothing is shared between
 * cases: each planner call gets its whole state as arguments. The case name is streamed into each
 * table check, since the loops share one line for all cases.
 */
#include "bot/BotPlan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bot::FieldMove;
using bot::SeenCell;
using bot::SeenItem;
using bot::SeenOrder;

// Sets only the chain and the level and leaves the flags at their defaults. Cases that need
// currency or an item that cannot merge change the flag on the returned copy.
SeenItem Plain(const std::string& category, int lvl) {
    SeenItem item;
    item.categoryId = category;
    item.lvl = lvl;
    return item;
}

// All generators made here share one categoryId and level 1, so only the produces list tells what
// chain they feed. A case about generators of different kinds or levels has to change those fields
// itself.
SeenItem Generator(std::vector<std::string> produces, bool canTap = true) {
    SeenItem item;
    item.categoryId = "Generator";
    item.lvl = 1;
    item.isGenerator = true;
    item.canTap = canTap;
    // Off by default, so that two generators in a case about tapping are not taken for a merge
    // pair. The merge cases switch it back on through the mergeable helper.
    item.canMerge = false;
    item.produces = std::move(produces);
    return item;
}

// A small field written as rows: cells 0..2 are the pot's, the rest ground.
struct Field {
    // A cell's place in this vector equals the index stored in it. The builders keep this by
    // numbering each new cell with the current size, so the first one added after the pot is cell
    // 3, the next one 4.
    std::vector<SeenCell> cells;

    // The three pot cells are there from the start and empty. The flags after the index are open,
    // fogged and pot, in that order, as the calls below for ground and fog show by contrast.
    Field() {
        for (int i = 0; i < 3; ++i) cells.push_back({i, true, false, true, std::nullopt});
    }
    // Fills an existing pot cell instead of adding one, so it never shifts the ground's numbers.
    // The slot must be 0 to 2; it is not checked. Like the other builders it returns a reference
    // to a Field that is often a temporary, so the chain's result has to be copied within the same
    // expression, as the case tables do.
    Field& Pot(int slot, SeenItem item) {
        cells[static_cast<size_t>(slot)].item = std::move(item);
        return *this;
    }
    // Passing nullopt adds free ground, which the planner needs for a generator's product or an
    // item put back from the pot. A case without such a cell is a full field, even when pot cells
    // are empty.
    Field& Ground(std::optional<SeenItem> item) {
        cells.push_back({static_cast<int>(cells.size()), true, false, false, std::move(item)});
        return *this;
    }
    // The cell is closed and fogged but shows its item, so the planner can use it as a merge
    // target. It takes a plain item, not an optional, so a fogged cell here is never empty.
    Field& Fog(SeenItem item) {
        cells.push_back({static_cast<int>(cells.size()), false, true, false, std::move(item)});
        return *this;
    }
};

// Each need is a chain, a level and, where given, a worth. Ordinary orders use positive ids; -1
// and -2 mark the goals that are kept on the field.
SeenOrder Order(int id, std::vector<bot::SeenNeed> needs) { return {id, std::move(needs)}; }

// The expected move is compared field by field, so a case that expects no move uses a default
// FieldMove and its from and to must match as well.
struct PlanCase {
    const char* name;
    Field field;
    std::vector<SeenOrder> orders;
    FieldMove expected;
};

FieldMove Drag(int from, int to) { return {FieldMove::Kind::Drag, from, to}; }
// A tap carries its cell in both from and to, and the loop checks both.
FieldMove TapAt(int cell) { return {FieldMove::Kind::Tap, cell, cell}; }

std::vector<PlanCase> Cases() {
    std::vector<PlanCase> cases;
    // The ground starts at 3, so the level 2 Plant lies on cell 4. The level 1 Plant on cell 3 is
    // no ingredient and is passed over.
    cases.push_back({"a ready ingredient goes onto the first free pot cell",
                     Field().Ground(Plain("Plant", 1)).Ground(Plain("Plant", 2)), {Order(1, {{"Plant", 2}})}, Drag(4, 0)});
    // Both orders could be completed now: Plant 1 waits on cell 3, Stone 2 on cell 4. The Stone
    // already in slot 0 tips the choice to order 2, so cell 4 goes to slot 1, the first one free.
    cases.push_back({"the pot cells serve the order they already hold part of",
                     Field().Pot(0, Plain("Stone", 1)).Ground(Plain("Plant", 1)).Ground(Plain("Stone", 2)),
                     {Order(1, {{"Plant", 1}}), Order(2, {{"Stone", 1}, {"Stone", 2}})}, Drag(4, 1)});
    // Order 1 still lacks Stone 5, while order 2 needs just the Plant on cell 3. The first move
    // clears slot 0 to the free cell 4, although slots 1 and 2 are empty: foreign items leave the
    // pot before new ones go in.
    cases.push_back({"an order the field completes now goes before one the pot holds part of",
                     Field().Pot(0, Plain("Stone", 3)).Ground(Plain("Plant", 1)).Ground(std::nullopt),
                     {Order(1, {{"Stone", 3}, {"Stone", 5}}), Order(2, {{"Plant", 1}})}, Drag(0, 4)});
    // Order 1 has two of three items in the pot but still lacks a Plant 7, far more work than the
    // single Plant 3 of order 2. So order 2 becomes the target and the Stone in slot 0 is sent to
    // cell 4.
    cases.push_back({"the order with the least left to make goes before one the pot holds more of",
                     Field().Pot(0, Plain("Stone", 6)).Pot(1, Plain("Stone", 3)).Ground(Plain("Plant", 2)).Ground(std::nullopt),
                     {Order(1, {{"Stone", 6}, {"Stone", 3}, {"Plant", 7}}), Order(2, {{"Plant", 3}})}, Drag(0, 4)});
    // Only slot 0 is cleared. The Plant 2 in slot 1 belongs to the target and stays, though the
    // order is not complete yet.
    cases.push_back({"what the pot holds for no part of the target goes back to empty ground",
                     Field().Pot(0, Plain("Stone", 1)).Pot(1, Plain("Plant", 2)).Ground(std::nullopt),
                     {Order(1, {{"Plant", 2}, {"Plant", 3}})}, Drag(0, 3)});
    // Empty pot slots do not count as ground, so the Stone has nowhere to go. The planner must not
    // stall on it: it goes on to merge cells 3 and 4 into the missing Plant 2.
    cases.push_back({"a held item stays when no ground is free for it",
                     Field().Pot(0, Plain("Stone", 1)).Ground(Plain("Plant", 1)).Ground(Plain("Plant", 1)),
                     {Order(1, {{"Plant", 2}})}, Drag(3, 4)});
    // Levels 1, 2, 1, 2 lie on cells 3 to 6. The level 2 pair is 4 and 6, and the lower index is
    // dragged onto the higher one.
    cases.push_back({"two items below a needed level merge, the higher pair first",
                     Field().Ground(Plain("Plant", 1)).Ground(Plain("Plant", 2)).Ground(Plain("Plant", 1)).Ground(Plain("Plant", 2)),
                     {Order(1, {{"Plant", 4}})}, Drag(4, 6)});
    // The Stones on 3 and 4 are the higher pair and would finish order 2, yet order 1 lacks only a
    // Plant 2, which cells 5 and 6 make. The rule of the higher pair first holds within a chain,
    // not across the target's chain and another's.
    cases.push_back({"the target's chain is merged before another order's",
                     Field().Pot(0, Plain("Plant", 3)).Ground(Plain("Stone", 4)).Ground(Plain("Stone", 4)).Ground(Plain("Plant", 1))
                         .Ground(Plain("Plant", 1)),
                     {Order(1, {{"Plant", 3}, {"Plant", 2}}), Order(2, {{"Stone", 5}})}, Drag(5, 6)});
    // Between open cells the lower index is dragged, which would give 3 to 4 here. The fog on cell
    // 3 turns the direction round.
    cases.push_back({"a merge into the fog is dragged from the open item, never from the fogged one",
                     Field().Fog(Plain("Plant", 1)).Ground(Plain("Plant", 1)), {Order(1, {{"Plant", 3}})}, Drag(4, 3)});
    // The free cell 5 and the empty order list leave the fog as the reason no pair is found.
    cases.push_back({"two fogged items do not pair",
                     Field().Fog(Plain("Plant", 1)).Fog(Plain("Plant", 1)).Ground(std::nullopt), {}, FieldMove{}});
    // Cell 5 is the free ground the product needs. The generator on cell 3 comes first by index
    // but feeds a chain no order asks for.
    cases.push_back({"with no pair, the generator of a needed chain is tapped",
                     Field().Ground(Generator({"Stone"})).Ground(Generator({"Plant"})).Ground(std::nullopt),
                     {Order(1, {{"Plant", 2}})}, TapAt(4)});
    // The target is order 1, whose Stone 5 is already in the pot, so its missing chain is Plant.
    // Stone is still wanted by order 2 alone, which is why cell 3 loses to cell 4.
    cases.push_back({"the generator of the target's missing chain goes before one of a chain only other orders want",
                     Field().Pot(0, Plain("Stone", 5)).Ground(Generator({"Stone"})).Ground(Generator({"Plant"})).Ground(std::nullopt),
                     {Order(1, {{"Stone", 5}, {"Plant", 5}}), Order(2, {{"Stone", 4}, {"Plant", 6}})}, TapAt(4)});
    // The third number of a need is its worth: 64 for the Mushroom against 8 for the Plant. The
    // lower level alone would favour order 1.
    cases.push_back({"a rare chain's item counts by its worth, so the order of fewer taps is served first",
                     Field().Ground(Generator({"Mushroom"})).Ground(Generator({"Plant"})).Ground(std::nullopt),
                     {Order(1, {{"Mushroom", 3, 64}}), Order(2, {{"Plant", 4, 8}})}, TapAt(4)});
    // The same field without worths gives the opposite answer. With two items making one a level
    // up, Mushroom 3 counts as 4 first-level items and Plant 4 as 8, so order 1 is the cheaper one
    // and cell 3 is tapped.
    cases.push_back({"with no worth known an item counts as its first-level items",
                     Field().Ground(Generator({"Mushroom"})).Ground(Generator({"Plant"})).Ground(std::nullopt),
                     {Order(1, {{"Mushroom", 3}}), Order(2, {{"Plant", 4}})}, TapAt(3)});
    cases.push_back({"a generator out of charges or energy is not tapped",
                     Field().Ground(Generator({"Plant"}, false)).Ground(std::nullopt), {Order(1, {{"Plant", 2}})}, FieldMove{}});
    // The three pot slots are empty here, which shows that they are no room for what a generator
    // makes.
    cases.push_back({"a full field taps no generator",
                     Field().Ground(Generator({"Plant"})).Ground(Plain("Stone", 1)), {Order(1, {{"Plant", 2}})}, FieldMove{}});
    // The coins are on cell 5, after a pair on 3 and 4 that could merge. There are no orders, so
    // paying out currency does not depend on one.
    cases.push_back({"currency on the field is paid out before merging",
                     Field().Ground(Plain("Plant", 1)).Ground(Plain("Plant", 1)).Ground([] {
                         SeenItem coins = Plain("CoinCurrency", 1);
                         coins.isCurrency = true;
                         return coins;
                     }()),
                     {}, TapAt(5)});
    // The pot is filled with Stones the order does not want and no ground is free, so the ready
    // Plant 2 cannot be served. Merging the Plants on 3 and 4 would use up the ingredient, so the
    // Stones on 5 and 6 go instead.
    cases.push_back({"room is made by merging what no order waits for, never a ready ingredient",
                     Field().Pot(0, Plain("Stone", 9)).Pot(1, Plain("Stone", 9)).Pot(2, Plain("Stone", 9))
                         .Ground(Plain("Plant", 2)).Ground(Plain("Plant", 2)).Ground(Plain("Stone", 1)).Ground(Plain("Stone", 1)),
                     {Order(1, {{"Plant", 2}})}, Drag(5, 6)});
    // Three Stone 7 lie on 3 to 5 and one is asked for, which leaves two to spare. Merging 3 into
    // 4 keeps the copy on cell 5 and frees a cell.
    cases.push_back({"copies beyond what the orders want merge to make room, the wanted one stays",
                     Field().Pot(0, Plain("Stone", 9)).Pot(1, Plain("Stone", 9)).Pot(2, Plain("Stone", 9))
                         .Ground(Plain("Stone", 7)).Ground(Plain("Stone", 7)).Ground(Plain("Stone", 7)).Ground(Plain("Plant", 1)),
                     {Order(1, {{"Stone", 7}, {"Plant", 5}})}, Drag(3, 4)});
    // Needs are summed over all orders: two orders want one Stone 7 each, so neither of the two
    // copies is spare. With nothing else to pair, the planner gives no move.
    cases.push_back({"as many copies as the orders want are kept",
                     Field().Pot(0, Plain("Stone", 9)).Pot(1, Plain("Stone", 9)).Pot(2, Plain("Stone", 9))
                         .Ground(Plain("Stone", 7)).Ground(Plain("Stone", 7)).Ground(Plain("Plant", 1)),
                     {Order(1, {{"Stone", 7}, {"Plant", 5}}), Order(2, {{"Stone", 7}})}, FieldMove{}});
    // Takes the generator by value, so the flag is set on a copy and the result can go straight
    // into a builder call.
    const auto mergeable = [](SeenItem generator) {
        generator.canMerge = true;
        return generator;
    };
    // Needs the full field: cells 3 to 5 are all taken, so the wanted Plant generator cannot be
    // tapped until a merge frees one.
    cases.push_back({"a field full of generators merges two alike to make room",
                     Field().Ground(mergeable(Generator({"Plant"}))).Ground(Plain("Stone", 1)).Ground(mergeable(Generator({"Plant"}))),
                     {Order(1, {{"Plant", 2}})}, Drag(3, 5)});
    // Only categoryId is changed by hand, because Generator gives every generator the same one and
    // two kinds would otherwise look like a pair.
    cases.push_back({"generators of two kinds do not merge",
                     Field().Ground(mergeable(Generator({"Plant"}))).Ground([&] {
                         SeenItem other = mergeable(Generator({"Stone"}));
                         other.categoryId = "StoneGenerator";
                         return other;
                     }()),
                     {Order(1, {{"Plant", 2}})}, FieldMove{}});
    // Both items are Plant 1, so canMerge on the item at cell 3 is all that keeps them apart. One
    // blocked partner is enough to rule out the pair.
    cases.push_back({"a bubbled or top-of-chain item takes part in no merge",
                     Field().Ground([] {
                         SeenItem item = Plain("Plant", 1);
                         item.canMerge = false;
                         return item;
                     }()).Ground(Plain("Plant", 1)),
                     {}, FieldMove{}});
    const auto atLevel = [](SeenItem generator, int lvl) {
        generator.lvl = lvl;
        return generator;
    };
    cases.push_back({"of two generators of a needed chain the higher level is tapped, as it makes higher items",
                     Field().Ground(atLevel(Generator({"Plant"}), 2)).Ground(atLevel(Generator({"Plant"}), 6)).Ground(std::nullopt),
                     {Order(1, {{"Plant", 5}})}, TapAt(4)});
    // Level is compared only among generators of a wanted chain. Here a level 6 on cell 3 loses to
    // a level 1 on cell 4.
    cases.push_back({"a higher generator of a chain no order wants does not win over a needed one",
                     Field().Ground(atLevel(Generator({"Stone"}), 6)).Ground(atLevel(Generator({"Plant"}), 1)).Ground(std::nullopt),
                     {Order(1, {{"Plant", 5}})}, TapAt(4)});
    // The familiar's target (a goal of id -1) is made and kept on the field, never served in the pot.
    cases.push_back({"the familiar's ready target stays on its cell while an order is served",
                     Field().Ground(Plain("QuestMap", 3)).Ground(Plain("Plant", 2)),
                     {Order(-1, {{"QuestMap", 3}}), Order(1, {{"Plant", 2}})}, Drag(4, 0)});
    // All pot slots are free and the item is ready, so the negative id is what keeps it out. The
    // goal is already met, so there is nothing left to do either.
    cases.push_back({"the familiar's target alone goes to no pot cell",
                     Field().Ground(Plain("QuestMap", 3)).Ground(std::nullopt), {Order(-1, {{"QuestMap", 3}})}, FieldMove{}});
    cases.push_back({"the familiar's chain is merged up towards its target",
                     Field().Ground(Plain("QuestMap", 1)).Ground(Plain("QuestMap", 1)).Ground(Plain("Stone", 1)),
                     {Order(-1, {{"QuestMap", 3}})}, Drag(3, 4)});
    cases.push_back({"its generator is tapped for a chain no order wants",
                     Field().Ground(Generator({"Stone"})).Ground(Generator({"QuestMap"})).Ground(std::nullopt),
                     {Order(-1, {{"QuestMap", 3}})}, TapAt(4)});
    // A hat trick stage (a timed goal kept on the field) is made before the pot's
    // target, whose order waits on the board while the stage's clock runs.
    const auto Stage = [](std::vector<bot::SeenNeed> needs) { return SeenOrder{-2, std::move(needs), true}; };
    // Cells 5 and 6 would make the very Stone 5 that order 1 waits for, and at a higher level. The
    // stage still takes the first move.
    cases.push_back({"a stage's chain is merged up before the target's higher one",
                     Field().Ground(Plain("Plant", 2)).Ground(Plain("Plant", 2)).Ground(Plain("Stone", 4)).Ground(Plain("Stone", 4)),
                     {Stage({{"Plant", 3}}), Order(1, {{"Stone", 5}})}, Drag(3, 4)});
    // The stage stands last in the list and its generator is level 1 against 6, so neither list
    // order nor level may decide this.
    cases.push_back({"a stage's generator is tapped before the target's",
                     Field().Ground(atLevel(Generator({"Stone"}), 6)).Ground(Generator({"Plant"})).Ground(std::nullopt),
                     {Order(1, {{"Stone", 5}}), Stage({{"Plant", 3}})}, TapAt(4)});
    // Needs are counted by copies. The Plant 3 on cell 3 covers the first of two, the second is
    // still missing, and so the Plant generator is tapped before the stronger Stone one.
    cases.push_back({"a stage asking one item twice waits for a second while one lies ready",
                     Field().Ground(Plain("Plant", 3)).Ground(Generator({"Plant"})).Ground(atLevel(Generator({"Stone"}), 6)).Ground(std::nullopt),
                     {Order(1, {{"Stone", 5}}), Stage({{"Plant", 3}, {"Plant", 3}})}, TapAt(4)});
    cases.push_back({"a stage's ready item stays on its cell while an order is served",
                     Field().Ground(Plain("Plant", 3)).Ground(Plain("Stone", 2)),
                     {Stage({{"Plant", 3}}), Order(1, {{"Stone", 2}})}, Drag(4, 0)});
    // The counterpart of the case above: one Plant 3 asked for and one ready on cell 3. The stage
    // has nothing missing, so the tap goes to the Stone generator on cell 5.
    cases.push_back({"a stage whose item is ready leaves the generators to the target",
                     Field().Ground(Plain("Plant", 3)).Ground(Generator({"Plant"})).Ground(Generator({"Stone"})).Ground(std::nullopt),
                     {Stage({{"Plant", 3}}), Order(1, {{"Stone", 5}})}, TapAt(5)});
    return cases;
}

// Calls the planner without tools or refused moves, so these cases cover the field alone. The
// checks are EXPECTs, which lets one run report all failing cases.
TEST(BotPlan, PicksTheMoveAPlayerWouldMakeTowardsTheOrders) {
    for (const PlanCase& c : Cases()) {
        const FieldMove move = bot::PlanFieldMove(c.field.cells, c.orders);
        EXPECT_EQ(move.kind, c.expected.kind) << c.name;
        EXPECT_EQ(move.from, c.expected.from) << c.name;
        EXPECT_EQ(move.to, c.expected.to) << c.name;
    }
}

SeenItem Booster(SeenItem::Booster kind) {
    SeenItem item = Plain("Booster", 1);
    item.booster = kind;
    return item;
}

// The tools beside the field: the mortar and the storage take what a full
// field can spare (else the info box sells it), boosters work on what the orders wait for, and a move that
// changed nothing is passed over for the next one.
TEST(BotPlan, UsesTheMortarTheStorageAndTheBoostersWhereTheyHelp) {
    using bot::SeenTools;
    // A default SeenTools stands for every tool shut, nothing stored and no pot brewing. Each set
    // below starts from it or from another set and switches on only what its cases need.
    const SeenTools none;
    SeenTools mortar;
    mortar.mortarOpen = true;
    SeenTools storage;
    storage.storageHasRoom = true;
    SeenTools both = mortar;
    both.storageHasRoom = true;
    SeenTools brewing;
    brewing.potBrewing = true;
    SeenTools stored;
    // The 4 names the place in the storage, not a cell of the field. The release move below
    // carries the same 4 in from and has no target, hence its -1.
    stored.stored = {{4, {"Stone", 3}}};
    SeenTools sell;
    sell.canSell = true;
    SeenTools grindOrSell = both;
    grindOrSell.canSell = true;
    const auto sold = [](int from) { return FieldMove{FieldMove::Kind::Sell, from, -1}; };
    const FieldMove release{FieldMove::Kind::Release, 4, -1};
    const auto boost = [](int from, int to) { return FieldMove{FieldMove::Kind::Booster, from, to}; };
    // Full fields: no pair, no free ground.
    const Field full = Field().Ground(Plain("Stone", 6)).Ground(Plain("Plant", 2)).Ground(Plain("Plant", 1));
    // The refused list holds moves that were tried and changed nothing; the planner has to skip
    // them and offer its next choice. For moves to a tool, the target is one of the constants such
    // as kMortar in place of a cell.
    struct ToolCase {
        const char* name;
        Field field;
        std::vector<SeenOrder> orders;
        SeenTools tools;
        std::vector<FieldMove> refused;
        FieldMove expected;
    };
    // Some traces: the cloner on cell 3 picks the Plant 4 on cell 5 over the Plant 2 on cell 4.
    // The splitter takes the Stone 7 on cell 5, one level above the missing Stone 6. Dust 12 on
    // cell 4 is sold before dust 4 on cell 3. In the last case the pair on 3 and 4 is refused in
    // both directions, as either drag would be the same merge, so the pair on 5 and 6 follows.
    const std::vector<ToolCase> cases{
        {"a full field grinds the item of a chain no order wants", full, {Order(1, {{"Plant", 3}})}, both, {},
         Drag(3, FieldMove::kMortar)},
        {"with the mortar shut the storage takes it", full, {Order(1, {{"Plant", 3}})}, storage, {}, Drag(3, FieldMove::kStorage)},
        {"dust is not ground again but stored",
         Field().Ground(Plain("DustItem", 4)).Ground(Plain("Plant", 2)).Ground(Plain("Plant", 1)), {Order(1, {{"Plant", 3}})}, both,
         {Drag(4, FieldMove::kMortar), Drag(5, FieldMove::kMortar)}, Drag(3, FieldMove::kStorage)},
        {"an ingredient an order takes as it is is neither ground nor stored",
         Field().Pot(0, Plain("Plant", 5)).Pot(1, Plain("Plant", 5)).Pot(2, Plain("Plant", 5)).Ground(Plain("Plant", 3)).Ground(Generator({"Plant"})),
         {Order(1, {{"Plant", 3}, {"Plant", 5}}), Order(2, {{"Plant", 3}})}, both, {}, FieldMove{}},
        {"a field with room grinds nothing", Field().Ground(Plain("Stone", 6)).Ground(Generator({"Plant"})).Ground(std::nullopt),
         {Order(1, {{"Plant", 3}})}, both, {}, TapAt(4)},
        {"nothing when neither tool takes it", full, {Order(1, {{"Plant", 3}})}, none, {}, FieldMove{}},
        {"with both tools shut the info box sells what the orders can spare", full, {Order(1, {{"Plant", 3}})}, sell, {}, sold(3)},
        {"the mortar comes before selling", full, {Order(1, {{"Plant", 3}})}, grindOrSell, {}, Drag(3, FieldMove::kMortar)},
        {"a full field sells its dust, the highest first, before it grinds",
         Field().Ground(Plain("DustItem", 4)).Ground(Plain("DustItem", 12)).Ground(Plain("Plant", 1)), {Order(1, {{"Plant", 3}})},
         grindOrSell, {}, sold(4)},
        {"dust the info box turns down is passed over for the mortar",
         Field().Ground(Plain("DustItem", 12)).Ground(Plain("Plant", 2)).Ground(Plain("Plant", 1)), {Order(1, {{"Plant", 3}})},
         grindOrSell, {sold(3)}, Drag(4, FieldMove::kMortar)},
        {"a field with room sells nothing", Field().Ground(Plain("Stone", 6)).Ground(Generator({"Plant"})).Ground(std::nullopt),
         {Order(1, {{"Plant", 3}})}, sell, {}, TapAt(4)},
        {"an ingredient an order takes as it is is not sold",
         Field().Pot(0, Plain("Plant", 5)).Pot(1, Plain("Plant", 5)).Pot(2, Plain("Plant", 5)).Ground(Plain("Plant", 3)).Ground(Generator({"Plant"})),
         {Order(1, {{"Plant", 3}, {"Plant", 5}}), Order(2, {{"Plant", 3}})}, sell, {}, FieldMove{}},
        {"a stored ingredient comes back when the field has room for it and more",
         Field().Ground(std::nullopt).Ground(std::nullopt).Ground(Generator({"Plant"})), {Order(1, {{"Stone", 3}})}, stored, {}, release},
        {"it stays stored while the field has one free cell",
         Field().Ground(std::nullopt).Ground(Generator({"Stone"})), {Order(1, {{"Stone", 3}})}, stored, {}, TapAt(4)},
        {"an item no order asks for stays stored",
         Field().Ground(std::nullopt).Ground(std::nullopt).Ground(Generator({"Plant"})), {Order(1, {{"Plant", 3}})}, stored, {}, TapAt(5)},
        {"a brew skipper goes to the brewing pot",
         Field().Ground(Booster(SeenItem::Booster::BrewSkipper)).Ground(Plain("Plant", 1)).Ground(Plain("Plant", 1)),
         {Order(1, {{"Plant", 3}})}, brewing, {}, boost(3, FieldMove::kPot)},
        {"a brew skipper waits while no pot brews",
         Field().Ground(Booster(SeenItem::Booster::BrewSkipper)).Ground(Plain("Plant", 1)).Ground(Plain("Plant", 1)),
         {Order(1, {{"Plant", 3}})}, none, {}, Drag(4, 5)},
        {"a cloner doubles the highest item on its way up to a missing ingredient",
         Field().Ground(Booster(SeenItem::Booster::Cloner)).Ground(Plain("Plant", 2)).Ground(Plain("Plant", 4)).Ground(std::nullopt),
         {Order(1, {{"Plant", 6}})}, none, {}, boost(3, 5)},
        {"a cloner needs free ground for its copy",
         Field().Ground(Booster(SeenItem::Booster::Cloner)).Ground(Plain("Plant", 4)), {Order(1, {{"Plant", 6}})}, none, {}, FieldMove{}},
        {"a splitter halves an item a level above a missing ingredient",
         Field().Ground(Booster(SeenItem::Booster::Splitter)).Ground(Plain("Stone", 5)).Ground(Plain("Stone", 7)).Ground(std::nullopt),
         {Order(1, {{"Stone", 6}})}, none, {}, boost(3, 5)},
        {"a merge that changed nothing is passed over for the next pair",
         Field().Ground(Plain("Plant", 2)).Ground(Plain("Plant", 2)).Ground(Plain("Plant", 1)).Ground(Plain("Plant", 1)),
         {Order(1, {{"Plant", 4}})}, none, {Drag(3, 4), Drag(4, 3)}, Drag(5, 6)},
    };
    for (const ToolCase& c : cases) {
        const FieldMove move = bot::PlanFieldMove(c.field.cells, c.orders, c.tools, c.refused);
        EXPECT_EQ(move.kind, c.expected.kind) << c.name;
        EXPECT_EQ(move.from, c.expected.from) << c.name;
        EXPECT_EQ(move.to, c.expected.to) << c.name;
    }
}

// The flask is fed what no order is waiting for, the most valuable first, and
// what is on its way up to an order before what an order takes as it is.
TEST(BotPlan, FeedsTheFlaskWhatTheOrdersCanSpareFirst) {
    // The expected value is the cell to feed from, or nullopt when the orders can spare nothing.
    struct FoodCase {
        const char* name;
        Field field;
        std::vector<SeenOrder> orders;
        std::optional<int> expected;
    };
    // In the first case Plant 5 is the highest item, but it is on its way to Plant 6, so Stone 4
    // on cell 4 is fed. In the second, one of three Plant 3 is wanted and the first spare copy is
    // cell 3. In the third, Plant 2 is an ingredient as it is, which leaves Plant 1 on cell 4.
    const std::vector<FoodCase> cases{
        {"the highest item of a chain no order wants", Field().Ground(Plain("Stone", 2)).Ground(Plain("Stone", 4)).Ground(Plain("Plant", 5)),
         {Order(1, {{"Plant", 6}})}, 4},
        {"a copy beyond what the orders want, when every chain is wanted",
         Field().Ground(Plain("Plant", 3)).Ground(Plain("Plant", 3)).Ground(Plain("Plant", 3)), {Order(1, {{"Plant", 3}, {"Plant", 4}})}, 3},
        {"an item on its way up, when nothing is spare", Field().Ground(Plain("Plant", 2)).Ground(Plain("Plant", 1)),
         {Order(1, {{"Plant", 3}, {"Plant", 2}})}, 4},
        {"nothing while every item is one an order takes as it is", Field().Ground(Plain("Plant", 2)).Ground(Plain("Stone", 1)),
         {Order(1, {{"Stone", 1}, {"Plant", 2}})}, std::nullopt},
        {"generators, currency and pot cells are never fed", Field().Pot(0, Plain("Stone", 3)).Ground(Generator({"Stone"})), {}, std::nullopt},
    };
    for (const FoodCase& c : cases) EXPECT_EQ(bot::PickFlaskFood(c.field.cells, c.orders), c.expected) << c.name;
}

// The store's price labels in every currency it writes; game prices and plain counts are not money.
TEST(BotPlan, OnlyARealMoneyPriceCountsAsOne) {
    // The sign or code may stand before or after the amount, with or without a space, and inside
    // other text. Keep the space after the second escaped sign: a hex escape takes in all hex
    // digits that follow it, so a digit placed there would become part of the escape.
    for (const char* money : {"$4.99", "Buy $1.99", "4.99 \xE2\x82\xAC", "\xC2\xA3 1.99", "USD 19.99", "Only $ 2.99!"})
        EXPECT_TRUE(bot::ShowsMoneyPrice(money)) << money;
    // Neither half is enough alone: a currency sign or code without an amount is no price, nor is
    // a number without a currency, such as a count, a level, a clock or a percentage.
    for (const char* other : {"", "Claim", "250", "x3", "Free", "USD", "$", "Level 10", "12:30:05", "Save 30%"})
        EXPECT_FALSE(bot::ShowsMoneyPrice(other)) << other;
}

} // namespace

namespace {

using bot::BoardMove;
using bot::SeenBoardCell;
using bot::SeenBoardItem;

// One argument sets both flags, so a cell is either open or fogged, never both or neither. Unlike
// Field, the caller gives the index, which has to match the cell's place in the list.
SeenBoardCell BoardCell(int index, std::optional<SeenBoardItem> item, bool open = true) {
    return {index, open, !open, std::move(item)};
}
SeenBoardItem BoardItem(const std::string& id, int lvl, bool isMax = false) { return {id, lvl, false, false, isMax}; }
// All generators share one id and level, so two of them look like twins. Only the generator flag
// tells the planner not to merge them.
SeenBoardItem BoardGenerator(bool charged) { return {"oven", 1, true, charged, false}; }

struct BoardCase {
    const char* name;
    std::vector<SeenBoardCell> cells;
    bool stackReady;
    std::vector<BoardMove> refused;
    BoardMove expected;
};

} // namespace

// The event boards: twins merge before anything else (the higher pair first, a
// fogged twin as the target), a chain's top is collected, and only free ground
// lets the stack or a generator add an item; a board with nothing left says so.
TEST(BotPlan, PlaysAnEventBoardTowardsItsGoal) {
    const BoardMove none{};
    // The first board also has a ready stack, a charged generator and a free cell, so it shows the
    // merge beating all three. Chain tops share id and level but carry isMax, which turns the
    // merge into a tap on cell 0. In the last case both directions of the pair are refused, and
    // the tap on cell 2 is possible because cell 3 is free.
    const std::vector<BoardCase> cases = {
        {"the higher pair merges first",
         {BoardCell(0, BoardItem("shell_1", 1)), BoardCell(1, BoardItem("shell_1", 1)), BoardCell(2, BoardItem("shell_2", 2)),
          BoardCell(3, BoardItem("shell_2", 2)), BoardCell(4, BoardGenerator(true)), BoardCell(5, std::nullopt)},
         true, {}, {BoardMove::Kind::Merge, 2, 3}},
        {"a fogged twin is the target, never the dragged one",
         {BoardCell(0, BoardItem("shell_1", 1), false), BoardCell(1, BoardItem("shell_1", 1))},
         false, {}, {BoardMove::Kind::Merge, 1, 0}},
        {"two chain tops do not merge; one is collected",
         {BoardCell(0, BoardItem("shell_5", 5, true)), BoardCell(1, BoardItem("shell_5", 5, true)), BoardCell(2, std::nullopt)},
         false, {}, {BoardMove::Kind::Tap, 0, 0}},
        {"a generator is no merge partner and is tapped with room",
         {BoardCell(0, BoardGenerator(true)), BoardCell(1, BoardGenerator(true)), BoardCell(2, std::nullopt)},
         false, {}, {BoardMove::Kind::Tap, 0, 0}},
        {"the ready stack comes before a generator",
         {BoardCell(0, BoardGenerator(true)), BoardCell(1, std::nullopt)}, true, {}, {BoardMove::Kind::Stack, -1, -1}},
        {"a full board gets no new item",
         {BoardCell(0, BoardGenerator(true)), BoardCell(1, BoardItem("shell_1", 1)), BoardCell(2, BoardItem("shell_2", 2))},
         true, {}, none},
        {"a spent generator makes nothing",
         {BoardCell(0, BoardGenerator(false)), BoardCell(1, std::nullopt)}, false, {}, none},
        {"a free cell under the fog is no room",
         {BoardCell(0, BoardGenerator(true)), BoardCell(1, std::nullopt, false)}, false, {}, none},
        {"a refused merge is passed over for the next move",
         {BoardCell(0, BoardItem("shell_1", 1)), BoardCell(1, BoardItem("shell_1", 1)), BoardCell(2, BoardGenerator(true)),
          BoardCell(3, std::nullopt)},
         false, {{BoardMove::Kind::Merge, 0, 1}, {BoardMove::Kind::Merge, 1, 0}}, {BoardMove::Kind::Tap, 2, 2}},
    };
    for (const BoardCase& c : cases) {
        const BoardMove move = bot::PlanBoardMove(c.cells, c.stackReady, c.refused);
        EXPECT_EQ(move.kind, c.expected.kind) << c.name;
        EXPECT_EQ(move.from, c.expected.from) << c.name;
        EXPECT_EQ(move.to, c.expected.to) << c.name;
    }
}

// At no energy the bot taps a charged generator of a chain an order wants, the
// highest first, to be offered energy; none when no order wants what any makes.
TEST(BotPlan, AsksForEnergyAtTheGeneratorAnOrderWaitsFor) {
    // Without energy no generator can be tapped, so canTap is false for all of them. The separate
    // charged flag tells one that lacks only energy from one that is empty too.
    const auto charged = [](std::vector<std::string> produces, int lvl, bool hasCharge = true) {
        SeenItem generator = Generator(std::move(produces), false);
        generator.lvl = lvl;
        generator.charged = hasCharge;
        return generator;
    };
    // The generators lie on cells 3 to 6. Level 9 on cell 6 makes the wrong chain and level 7 on
    // cell 5 has no charge, which leaves level 5 on cell 4 ahead of level 2 on cell 3. No ground
    // is free, and the choice does not depend on it.
    const Field field = Field()
                            .Ground(charged({"Plant"}, 2))
                            .Ground(charged({"Plant"}, 5))
                            .Ground(charged({"Plant"}, 7, false))
                            .Ground(charged({"Stone"}, 9));
    EXPECT_EQ(bot::PickGeneratorToAskForEnergy(field.cells, {Order(1, {{"Plant", 4}})}), std::optional<int>(4))
        << "the highest charged generator of the wanted chain";
    EXPECT_EQ(bot::PickGeneratorToAskForEnergy(field.cells, {Order(1, {{"Mushroom", 4}})}), std::nullopt) << "no generator makes it";
    EXPECT_EQ(bot::PickGeneratorToAskForEnergy(field.cells, {}), std::nullopt) << "no order waits";
}

// A control clipped outside its strip's viewport is swiped towards the middle:
// the strip's content follows the finger, so a card off the right edge takes a
// swipe to the left; the swipe stays inside the viewport and is never longer
// than most of it; a control in view takes no swipe.
TEST(BotPlan, SwipesAStripUntilTheControlShowsInItsViewport) {
    // The box runs from 8 to 532 across and from 8 to 186 up, so its middle is 270, 97 and its
    // sides are 524 and 178. The offsets 104.8 and 35.6 in the cases are a fifth of each side,
    // taken both ways from the middle.
    const bot::ScreenBox strip{8, 8, 532, 186};
    struct SwipeCase {
        const char* name;
        float x, y;
        std::optional<bot::Swipe> expected;
    };
    // An axis on which the control is in view stays at the middle: for 600, 100 only x moves, from
    // 374.8 to 165.2. The edge itself counts as in view. Being 68 off the right or 108 off the
    // left gives the same length, so a far control may need several swipes. Y grows upwards: 200
    // is above the strip, and the finger then moves down.
    const std::vector<SwipeCase> cases = {
        {"in view", 300, 100, std::nullopt},
        {"on the viewport's edge", 532, 186, std::nullopt},
        {"off the right: most of the viewport", 600, 100, bot::Swipe{270 + 104.8f, 97, 270 - 104.8f, 97}},
        {"off the right and above", 600, 200, bot::Swipe{270 + 104.8f, 97 + 35.6f, 270 - 104.8f, 97 - 35.6f}},
        {"off the left", -100, 100, bot::Swipe{270 - 104.8f, 97, 270 + 104.8f, 97}},
        {"below the strip", 181.5f, -248.5f, bot::Swipe{270, 97 - 35.6f, 270, 97 + 35.6f}},
    };
    for (const SwipeCase& c : cases) {
        const auto swipe = bot::PlanSwipeIntoView(strip, c.x, c.y);
        // An ASSERT, since the lines below read both optionals and a mismatch would read an empty
        // one. It ends the whole test, so later cases do not run after such a failure.
        ASSERT_EQ(swipe.has_value(), c.expected.has_value()) << c.name;
        if (!swipe) continue;
        // The expected numbers are sums of floats, so they are compared within a hundredth instead
        // of exactly.
        EXPECT_NEAR(swipe->fromX, c.expected->fromX, 0.01) << c.name;
        EXPECT_NEAR(swipe->fromY, c.expected->fromY, 0.01) << c.name;
        EXPECT_NEAR(swipe->toX, c.expected->toX, 0.01) << c.name;
        EXPECT_NEAR(swipe->toY, c.expected->toY, 0.01) << c.name;
        // Both ends have to lie inside the strip, as a drag that began outside it would not be the
        // strip's own. Across, the edges themselves are ruled out; in height they are allowed.
        for (float at : {swipe->fromX, swipe->toX}) EXPECT_TRUE(at > strip.minX && at < strip.maxX) << c.name;
        for (float at : {swipe->fromY, swipe->toY}) EXPECT_TRUE(at >= strip.minY && at <= strip.maxY) << c.name;
    }
}
