/*
 * Turns skeleton JSON into a SkeletonData and gathers the problems found in a document rather than
 * stopping at the first. LoadFile reads the text, Parse makes a JSON document of it, and Read runs
 * a Loader over that. Where a bone, slot or parent is unknown, the Loader stores index 0 and reads
 * on, so one pass can report more mistakes. Such data never reaches the caller, because Read hands
 * it out only when the problem list is empty.
 */
#include "platform/skeleton/SkeletonJson.h"

#include "platform/json/JsonText.h"
#include "platform/json/Reader.h"
#include "platform/skeleton/SkeletonData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace platform::skeleton {
namespace {

using json::Reader;

// Returns the index of `name` in attachmentNames, appending it when new. With "head" and "arm" in
// the list, "arm" gives 1, while "leg" is added and gives 2. Nothing is removed during loading, so
// indexes already stored in slots and skins stay right as the list grows.
int Intern(SkeletonData& data, const std::string& name) {
    const int found = data.FindAttachmentName(name);
    if (found >= 0) return found;
    data.attachmentNames.push_back(name);
    return static_cast<int>(data.attachmentNames.size()) - 1;
}

// A required, non-empty name that no earlier item of the same list used.
bool ReadName(Reader& r, const char* key, std::set<std::string>& seen, std::string& out) {
    // The callers ignore the result and add their item anyway; it is the recorded problem that
    // makes the load fail.
    if (!r.Required(key, out)) return false;
    if (out.empty()) {
        r.AddProblem(key, "must not be empty");
        return false;
    }
    if (!seen.insert(out).second) {
        r.AddProblem(key, "duplicate name \"" + out + "\"");
        return false;
    }
    return true;
}

// A missing or empty colour quietly gives `fallback`; text that is not a colour gives it too, but
// adds a problem.
Color ReadColor(Reader& r, const char* key, Color fallback) {
    std::string text;
    if (!r.Optional<std::string>(key, text, "") || text.empty()) return fallback;
    const auto color = Color::FromHex(text);
    if (!color) {
        r.AddProblem(key, "expected \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"");
        return fallback;
    }
    return *color;
}

// A key without a curve is linear, and so is one whose curve cannot be read, after a problem is
// added.
Curve ReadCurve(Reader& r) {
    if (!r.Has("curve")) return Curve::Linear();
    const nlohmann::json& c = r.value()["curve"];
    if (c.is_string() && c == "linear") return Curve::Linear();
    if (c.is_string() && c == "stepped") return Curve::Stepped();
    if (c.is_array() && c.size() == 4 && std::all_of(c.begin(), c.end(), [](const auto& v) { return v.is_number(); })) {
        const Curve bezier = Curve::Bezier(c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>());
        // Only the x values are limited. They stand for time, and within 0..1 the curve cannot
        // turn back on itself; y may overshoot. So [0.5, 1.5, 0.5, 1] passes and [1.2, 0, 0.5, 1]
        // is reported.
        if (bezier.cx1 < 0 || bezier.cx1 > 1 || bezier.cx2 < 0 || bezier.cx2 > 1)
            r.AddProblem("curve", "bezier control x values must be within 0..1");
        return bezier;
    }
    r.AddProblem("curve", "expected \"linear\", \"stepped\" or [cx1, cy1, cx2, cy2]");
    return Curve::Linear();
}

// Keys must not go back in time; equal times would make a jump with no
// defined value in between.
template <typename Key, typename F>
void ReadKeys(Reader& timeline, const char* key, std::vector<Key>& keys, float& lastTime, F&& readValue) {
    timeline.OptionalArray(key, [&](Reader& k) {
        Key out;
        k.Required("time", out.time);
        if (out.time < 0) k.AddProblem("time", "must not be negative");
        // Compares with the key stored just before, even if that one was itself out of order:
        // times 0, 2, 1, 1.5 report only the 1.
        if (!keys.empty() && out.time <= keys.back().time)
            k.AddProblem("time", "keys must be in ascending time order");
        readValue(k, out);
        // Runs on across the timelines of one animation, not just this one: timelines ending at
        // 0.8 and then 0.5 leave 0.8. ReadAnimations uses it for the duration.
        lastTime = std::max(lastTime, out.time);
        keys.push_back(std::move(out));
    });
}

// Fills one SkeletonData in a single Run. The data and the list of setup attachments only grow, so
// a second Run on the same object would add to the first.
class Loader {
public:
    explicit Loader(SkeletonData& data) : data_(data) {}

    void Run(Reader& root) {
        root.Optional<std::string>("name", data_.name, "");
        // The order matters because names are resolved to indexes at once: slots name bones, skins
        // name slots, and animations name bones, slots, attachments and events. Slots also name
        // attachments, which come later with the skins, so that check waits until both are read.
        ReadBones(root);
        ReadSlots(root);
        ReadSkins(root);
        CheckSlotAttachments(root);
        ReadEvents(root);
        ReadAnimations(root);
    }

private:
    void ReadBones(Reader& root) {
        std::set<std::string> names;
        root.Array("bones", [&](Reader& r) {
            BoneData bone;
            ReadName(r, "name", names, bone.name);
            std::string parent;
            r.Optional<std::string>("parent", parent, "");
            if (data_.bones.empty() && !parent.empty()) r.AddProblem("parent", "the first bone is the root and has no parent");
            if (!data_.bones.empty()) {
                // This bone is not in the list yet, so naming itself or a later bone finds
                // nothing. That enforces the parents-first order on which
                // Skeleton::UpdateWorldTransform depends.
                bone.parent = data_.FindBoneIndex(parent);
                if (parent.empty()) r.AddProblem("parent", "missing: only the first bone may be a root");
                else if (bone.parent < 0) r.AddProblem("parent", "\"" + parent + "\" is not a bone listed before this one");
                // Both ways to get here have already added a problem.
                if (bone.parent < 0) bone.parent = 0;
            }
            r.Optional("x", bone.x, 0.0f);
            r.Optional("y", bone.y, 0.0f);
            r.Optional("rotation", bone.rotation, 0.0f);
            r.Optional("scaleX", bone.scaleX, 1.0f);
            r.Optional("scaleY", bone.scaleY, 1.0f);
            r.Optional("length", bone.length, 0.0f);
            if (bone.length < 0) r.AddProblem("length", "must not be negative");
            data_.bones.push_back(std::move(bone));
        });
        if (root.Has("bones") && data_.bones.empty()) root.AddProblem("bones", "a skeleton needs at least one bone");
    }

    void ReadSlots(Reader& root) {
        std::set<std::string> names;
        root.OptionalArray("slots", [&](Reader& r) {
            SlotData slot;
            ReadName(r, "name", names, slot.name);
            std::string bone;
            if (r.Required("bone", bone)) {
                slot.bone = data_.FindBoneIndex(bone);
                if (slot.bone < 0) r.AddProblem("bone", "unknown bone \"" + bone + "\"");
            }
            // An unknown bone left -1 here.
            slot.bone = std::max(slot.bone, 0);
            std::string attachment;
            r.Optional<std::string>("attachment", attachment, "");
            if (!attachment.empty()) {
                slot.attachment = Intern(data_, attachment);
                // The current size is the index this slot gets from the push_back below, 0 for the
                // first slot. The path is saved because the later check has only the root reader
                // to report through.
                setupAttachments_.push_back({static_cast<int>(data_.slots.size()), r.path() + ".attachment"});
            }
            slot.color = ReadColor(r, "color", Color::White());
            data_.slots.push_back(std::move(slot));
        });
    }

    void ReadSkins(Reader& root) {
        std::set<std::string> names;
        root.OptionalArray("skins", [&](Reader& r) {
            Skin skin;
            ReadName(r, "name", names, skin.name);
            // The skin is passed as filled so far, so ReadAttachment can compare with the
            // attachments before this one.
            r.OptionalArray("attachments", [&](Reader& a) { skin.attachments.push_back(ReadAttachment(a, skin)); });
            data_.skins.push_back(std::move(skin));
        });
    }

    Attachment ReadAttachment(Reader& r, const Skin& skin) {
        Attachment out;
        std::string slot, name;
        if (r.Required("slot", slot)) {
            out.slot = data_.FindSlotIndex(slot);
            if (out.slot < 0) r.AddProblem("slot", "unknown slot \"" + slot + "\"");
        }
        out.slot = std::max(out.slot, 0);
        if (r.Required("name", name)) {
            if (name.empty()) r.AddProblem("name", "must not be empty");
            // Adding the name here lets animation keys use attachments that no slot shows in the
            // setup pose.
            out.name = Intern(data_, name);
            // Skin::Find returns the first match, so a second attachment with the same slot and
            // name could never be shown. The same name on another slot or in another skin is fine.
            if (skin.Find(out.slot, out.name))
                r.AddProblem("name", "slot \"" + slot + "\" already has an attachment \"" + name + "\" in this skin");
        }
        // Without "sprite" the attachment's name is used, so "sword" draws the sprite "sword".
        r.Optional("sprite", out.sprite, name);
        r.Optional("x", out.x, 0.0f);
        r.Optional("y", out.y, 0.0f);
        r.Optional("rotation", out.rotation, 0.0f);
        r.Optional("scaleX", out.scaleX, 1.0f);
        r.Optional("scaleY", out.scaleY, 1.0f);
        if (r.Required("width", out.width) && out.width <= 0) r.AddProblem("width", "must be positive");
        if (r.Required("height", out.height) && out.height <= 0) r.AddProblem("height", "must be positive");
        return out;
    }

    // One skin is enough. Under a skin that lacks the attachment, Skeleton::GetAttachment still
    // tries the default skin and otherwise shows nothing.
    bool SlotHasAttachment(int slot, int name) const {
        return std::any_of(data_.skins.begin(), data_.skins.end(),
                           [&](const Skin& s) { return s.Find(slot, name) != nullptr; });
    }

    void CheckSlotAttachments(Reader& root) {
        // Only slots that name an attachment are recorded, so `s.attachment` is a valid index
        // here.
        for (const auto& [slot, path] : setupAttachments_) {
            const SlotData& s = data_.slots[static_cast<size_t>(slot)];
            if (!SlotHasAttachment(slot, s.attachment))
                root.AddProblem(path + ": no skin has an attachment \"" +
                                data_.attachmentNames[static_cast<size_t>(s.attachment)] + "\" for slot \"" + s.name + "\"");
        }
    }

    void ReadEvents(Reader& root) {
        std::set<std::string> names;
        root.OptionalArray("events", [&](Reader& r) {
            EventData e;
            ReadName(r, "name", names, e.name);
            r.Optional("int", e.intValue, 0);
            r.Optional("float", e.floatValue, 0.0f);
            r.Optional<std::string>("string", e.stringValue, "");
            data_.events.push_back(std::move(e));
        });
    }

    void ReadAnimations(Reader& root) {
        std::set<std::string> names;
        root.OptionalArray("animations", [&](Reader& r) {
            Animation anim;
            ReadName(r, "name", names, anim.name);
            float lastKey = 0;
            r.OptionalArray("bones", [&](Reader& t) { ReadBoneTimelines(t, anim, lastKey); });
            r.OptionalArray("slots", [&](Reader& t) { ReadSlotTimelines(t, anim, lastKey); });
            r.OptionalArray("events", [&](Reader& k) { ReadEventKey(k, anim, lastKey); });
            // A duration may run past the last key: with keys up to 1.2, a duration of 2 is
            // accepted and 1 is reported. Without one the animation ends at its last key, or at 0
            // if it has no keys.
            if (r.Has("duration")) {
                r.Required("duration", anim.duration);
                if (anim.duration < lastKey)
                    r.AddProblem("duration", "ends before the last key at " + FormatTime(lastKey));
            } else {
                anim.duration = lastKey;
            }
            data_.animations.push_back(std::move(anim));
        });
    }

    void ReadBoneTimelines(Reader& t, Animation& anim, float& lastKey) {
        std::string boneName;
        int bone = 0;
        if (t.Required("bone", boneName)) {
            bone = data_.FindBoneIndex(boneName);
            if (bone < 0) t.AddProblem("bone", "unknown bone \"" + boneName + "\"");
        }
        bone = std::max(bone, 0);
        // Adds a timeline only for a key that is present, so one entry yields up to three
        // timelines for the same bone. `value` is generic because each lambda passed in has its
        // own type.
        const auto add = [&](const char* key, BoneTimeline::Kind kind, auto value) {
            if (!t.Has(key)) return;
            BoneTimeline timeline{bone, kind, {}};
            ReadKeys(t, key, timeline.keys, lastKey, value);
            anim.bones.push_back(std::move(timeline));
        };
        add("translate", BoneTimeline::Kind::Translate, [](Reader& k, BoneKey& key) {
            k.Optional("x", key.x, 0.0f);
            k.Optional("y", key.y, 0.0f);
            key.curve = ReadCurve(k);
        });
        add("rotate", BoneTimeline::Kind::Rotate, [](Reader& k, BoneKey& key) {
            // A rotation has a single value, which is kept in `x`.
            k.Optional("angle", key.x, 0.0f);
            key.curve = ReadCurve(k);
        });
        add("scale", BoneTimeline::Kind::Scale, [](Reader& k, BoneKey& key) {
            // Scale falls back to 1 rather than 0, so a key with only "x": 2 gives 2 and 1 and
            // does not flatten the bone.
            k.Optional("x", key.x, 1.0f);
            k.Optional("y", key.y, 1.0f);
            key.curve = ReadCurve(k);
        });
    }

    void ReadSlotTimelines(Reader& t, Animation& anim, float& lastKey) {
        std::string slotName;
        int slot = 0;
        if (t.Required("slot", slotName)) {
            slot = data_.FindSlotIndex(slotName);
            if (slot < 0) t.AddProblem("slot", "unknown slot \"" + slotName + "\"");
        }
        slot = std::max(slot, 0);
        if (t.Has("attachment")) {
            AttachmentTimeline timeline{slot, {}};
            ReadKeys(t, "attachment", timeline.keys, lastKey,
                     [&](Reader& k, AttachmentKey& key) { ReadAttachmentKey(k, slot, key); });
            anim.attachments.push_back(std::move(timeline));
        }
        if (t.Has("color")) {
            ColorTimeline timeline{slot, {}};
            ReadKeys(t, "color", timeline.keys, lastKey, [](Reader& k, ColorKey& key) {
                // ReadColor accepts a missing colour without a word, so its absence has to be
                // reported here.
                if (!k.Has("color")) k.AddProblem("color", "missing");
                key.color = ReadColor(k, "color", Color::White());
                key.curve = ReadCurve(k);
            });
            anim.colors.push_back(std::move(timeline));
        }
    }

    // Attachment keys name an attachment of the slot, or null to hide it.
    void ReadAttachmentKey(Reader& k, int slot, AttachmentKey& key) {
        if (!k.Has("name")) {
            k.AddProblem("name", "missing (use null to hide the slot)");
            return;
        }
        std::string name;
        k.Optional<std::string>("name", name, "");
        if (name.empty()) return;
        key.attachment = data_.FindAttachmentName(name);
        // A known name is not enough, since attachmentNames covers all slots: "sword" made for a
        // hand slot is also found when a head slot names it, and SlotHasAttachment turns that
        // down.
        if (key.attachment < 0 || !SlotHasAttachment(slot, key.attachment)) {
            k.AddProblem("name", "no skin has an attachment \"" + name + "\" for this slot");
            key.attachment = -1;
        }
    }

    void ReadEventKey(Reader& k, Animation& anim, float& lastKey) {
        EventKey key;
        k.Required("time", key.time);
        if (key.time < 0) k.AddProblem("time", "must not be negative");
        // Equal times are allowed, unlike in ReadKeys: two events at 0.5 are both kept, as no
        // value is blended between them.
        if (!anim.events.empty() && key.time < anim.events.back().time)
            k.AddProblem("time", "events must be in time order");
        std::string name;
        if (k.Required("name", name)) {
            const EventData* declared = data_.FindEvent(name);
            // FindEvent points into data_.events, so the distance from its start is the index: the
            // third event gives 2.
            if (declared) key.event = static_cast<int>(declared - data_.events.data());
            else k.AddProblem("name", "unknown event \"" + name + "\"");
        }
        // Values the key leaves out come from the event: if it declares int 5, a key with "int": 7
        // gets 7 and one without gets 5. With no events declared there is nothing to index, so a
        // plain EventData supplies the defaults.
        const EventData defaults = data_.events.empty() ? EventData{} : data_.events[static_cast<size_t>(key.event)];
        k.Optional("int", key.intValue, defaults.intValue);
        k.Optional("float", key.floatValue, defaults.floatValue);
        k.Optional("string", key.stringValue, defaults.stringValue);
        lastKey = std::max(lastKey, key.time);
        anim.events.push_back(std::move(key));
    }

    // A stream writes 1.2 as "1.2", where std::to_string would give "1.200000".
    static std::string FormatTime(float t) {
        std::ostringstream s;
        s << t;
        return s.str();
    }

    SkeletonData& data_;
    // Slot index and JSON path of each setup attachment, filled by ReadSlots and used by
    // CheckSlotAttachments.
    std::vector<std::pair<int, std::string>> setupAttachments_;
};

} // namespace

SkeletonLoadResult SkeletonJson::Read(const nlohmann::json& document, const std::string& source) {
    SkeletonLoadResult result;
    auto data = std::make_shared<SkeletonData>();
    Reader root(document, source);
    Loader(*data).Run(root);
    for (const std::string& p : root.problems()) result.problems.push_back(source + ": " + p);
    // A single problem withholds the data, so a caller gets either a complete skeleton or a null
    // pointer with the reasons.
    if (result.problems.empty()) result.data = std::move(data);
    return result;
}

SkeletonLoadResult SkeletonJson::Parse(std::string_view text, const std::string& source) {
    std::string error;
    const auto document = json::ParseJson(text, &error);
    // Text that does not parse ends here with one problem, as there is no document to look
    // through.
    if (!document) return {nullptr, {source + ": not valid JSON (" + error + ")"}};
    return Read(*document, source);
}

SkeletonLoadResult SkeletonJson::LoadFile(const std::filesystem::path& file) {
    // Problems are headed by the file name alone; the full path appears only when the file cannot
    // be opened.
    const std::string source = file.filename().string();
    std::ifstream in(file, std::ios::binary);
    if (!in) return {nullptr, {source + ": cannot open " + file.string()}};
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), source);
}

} // namespace platform::skeleton
