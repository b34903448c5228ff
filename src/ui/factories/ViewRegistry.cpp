/*
 * Appends entries in registration order without looking for duplicates, so earlier ones stay
 * listed.
 */
#include "ui/factories/ViewRegistry.h"

namespace Orchardy::Scripts::Core {

void ViewRegistry::Add(Family family, std::type_index key, std::type_index viewClass, std::string path) {
    entries_.push_back(Entry{family, key, viewClass, std::move(path)});
}

} // namespace Orchardy::Scripts::Core
