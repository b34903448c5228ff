#pragma once
#include <vector>

#include "data/static_data/GoogleFileDescriptor.h"

namespace Orchardy::Scripts::Editor {

// Every balance table fetched by tab, in the static data's order.
std::vector<Data::GoogleFileDescriptor> ImportedTables();

} // namespace Orchardy::Scripts::Editor
