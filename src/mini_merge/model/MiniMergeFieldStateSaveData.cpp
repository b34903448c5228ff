/*
 * Converts a board snapshot to and from JSON. Writing stores each member by name and uses null for
 * lists and item ids that are absent; reading goes through the same names with helpers that leave
 * a field's default in place for a missing or null member and throw for a wrong kind. Values are
 * not checked for meaning here: item ids and cell states pass through as read, and the board
 * judges them on restore.
 */
#include "mini_merge/model/MiniMergeFieldStateSaveData.h"

#include "core/time/DateTimeJson.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Orchardy::Scripts::MiniMerge {

namespace {

using Cell = MiniMergeFieldStateSaveData::Cell;
using SideProduct = MiniMergeFieldStateSaveData::SideProduct;

template <class T>
void ReadIfPresent(const nlohmann::json& j, const char* name, T& into) {
    // A null counts as missing, so the field keeps the value it had on entry; get_to throws when
    // the JSON kind does not convert.
    const auto it = j.find(name);
    if (it != j.end() && !it->is_null()) it->get_to(into);
}

// Without this check a number or an array would pass as an object with no members, since find on a
// non-object returns end, and would quietly yield defaults.
void RequireObject(const nlohmann::json& j, const char* what) {
    if (!j.is_object()) throw std::invalid_argument(std::string(what) + " must be an object");
}

nlohmann::json WriteOffset(const std::pair<int, int>& offset) { return {{"x", offset.first}, {"y", offset.second}}; }

// Other members a writer may add are ignored.
std::pair<int, int> ReadOffset(const nlohmann::json& j, const char* name) {
    std::pair<int, int> offset{0, 0};
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return offset;
    RequireObject(*it, name);
    ReadIfPresent(*it, "x", offset.first);
    ReadIfPresent(*it, "y", offset.second);
    return offset;
}

nlohmann::json WriteCell(const Cell& c) {
    return {{"offset", WriteOffset(c.offset)},
            {"state", static_cast<int>(c.state)},
            {"blockerId", c.blockerId},
            {"itemId", c.itemId ? nlohmann::json(*c.itemId) : nlohmann::json(nullptr)},
            {"charges", c.charges},
            {"totalUsedCharges", c.totalUsedCharges},
            {"cooldownStart", c.cooldownStart},
            {"cooldownEnd", c.cooldownEnd}};
}

Cell ReadCell(const nlohmann::json& j) {
    RequireObject(j, "a snapshot cell");
    Cell c;
    c.offset = ReadOffset(j, "offset");
    // Read as a plain number starting from the default, so a missing state means Open. The cast
    // accepts any number; IsRestorableState filters it when the snapshot is applied.
    int state = static_cast<int>(c.state);
    ReadIfPresent(j, "state", state);
    c.state = static_cast<MergeField::ECellState>(state);
    ReadIfPresent(j, "blockerId", c.blockerId);
    const auto id = j.find("itemId");
    if (id != j.end() && !id->is_null()) c.itemId = id->get<std::string>();
    ReadIfPresent(j, "charges", c.charges);
    ReadIfPresent(j, "totalUsedCharges", c.totalUsedCharges);
    ReadIfPresent(j, "cooldownStart", c.cooldownStart);
    ReadIfPresent(j, "cooldownEnd", c.cooldownEnd);
    return c;
}

} // namespace

void to_json(nlohmann::json& j, const MiniMergeFieldStateSaveData& s) {
    // Stays null when the list is absent, while an empty list is written as an empty array, and
    // reading keeps that difference.
    nlohmann::json cells = nullptr;
    if (s.cells) {
        cells = nlohmann::json::array();
        for (const Cell& c : *s.cells) cells.push_back(WriteCell(c));
    }
    nlohmann::json sideProducts = nullptr;
    // An empty queue is written as null like an absent one, so an empty list comes back from a
    // round trip as no list.
    if (s.sideProducts && !s.sideProducts->empty()) {
        sideProducts = nlohmann::json::array();
        for (const SideProduct& p : *s.sideProducts)
            sideProducts.push_back(
                {{"itemId", p.itemId}, {"hasSource", p.hasSource}, {"sourceOffset", WriteOffset(p.sourceOffset)}});
    }
    j = nlohmann::json{{"contextKey", s.contextKey}, {"configVersion", s.configVersion}, {"points", s.points},
                       {"level", s.level},           {"cells", cells},                   {"sideProducts", sideProducts}};
}

void from_json(const nlohmann::json& j, MiniMergeFieldStateSaveData& s) {
    RequireObject(j, "a board snapshot");
    ReadIfPresent(j, "contextKey", s.contextKey);
    ReadIfPresent(j, "configVersion", s.configVersion);
    ReadIfPresent(j, "points", s.points);
    ReadIfPresent(j, "level", s.level);
    const auto cells = j.find("cells");
    if (cells != j.end() && !cells->is_null()) {
        if (!cells->is_array()) throw std::invalid_argument("cells must be an array");
        // Replaces whatever the list held before, whereas the scalar members above keep their old
        // value when missing.
        s.cells.emplace();
        for (const auto& cell : *cells) s.cells->push_back(ReadCell(cell));
    }
    const auto products = j.find("sideProducts");
    if (products != j.end() && !products->is_null()) {
        if (!products->is_array()) throw std::invalid_argument("sideProducts must be an array");
        s.sideProducts.emplace();
        for (const auto& product : *products) {
            // A missing entry is skipped, as the queue's restore skips it.
            if (product.is_null()) continue;
            RequireObject(product, "a side product");
            SideProduct p;
            ReadIfPresent(product, "itemId", p.itemId);
            ReadIfPresent(product, "hasSource", p.hasSource);
            p.sourceOffset = ReadOffset(product, "sourceOffset");
            s.sideProducts->push_back(std::move(p));
        }
    }
}

} // namespace Orchardy::Scripts::MiniMerge
