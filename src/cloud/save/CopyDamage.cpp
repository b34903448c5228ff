/*
 * Looks for the first reason a key map cannot stand in for a save: an empty map, then a missing
 * required key, then a record the registry check rejects, so absence is reported ahead of
 * unreadable content.
 */
#include "cloud/save/CopyDamage.h"

#include "core/save/SavePort.h"

namespace Orchardy::Scripts::Cloud {

std::optional<std::string> CopyDamage::Find(const std::map<std::string, std::string>& keys,
                                            const Core::PersistentRegistry& registry,
                                            const std::vector<std::string>& required) {
    if (keys.empty()) return "no records";
    for (const std::string& key : required)
        if (!keys.contains(key)) return "no record " + key;
    std::string unreadable;
    if (!Core::SavePort::CheckMap(keys, registry, &unreadable)) return "unreadable record " + unreadable;
    return std::nullopt;
}

} // namespace Orchardy::Scripts::Cloud
