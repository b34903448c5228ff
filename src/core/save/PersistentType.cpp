/*
 * Derives a registered class's store keys from its name and, for an auto class, from its fields in
 * the order they were added.
 */
#include "core/save/PersistentType.h"

#include <stdexcept>

namespace Orchardy::Scripts::Core {

std::vector<std::string> PersistentType::Keys() const {
    if (contract_ == EPersistenceContract::Manual) return {name_};
    std::vector<std::string> keys;
    keys.reserve(fields_.size());
    for (const auto& field : fields_) keys.push_back(FieldKey(field));
    return keys;
}

void PersistentType::AddField(PersistentField field) {
    // Two fields of one name would share one key.
    for (const auto& existing : fields_)
        if (existing.name == field.name) throw std::logic_error("field listed twice: " + name_ + "/" + field.name);
    fields_.push_back(std::move(field));
}

} // namespace Orchardy::Scripts::Core
