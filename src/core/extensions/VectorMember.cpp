/*
 * Turns an optional JSON float array into a vector, leaving the output untouched unless the length
 * check passes.
 */
#include "core/extensions/VectorMember.h"

#include "platform/json/Reader.h"

#include <vector>

namespace Orchardy::Scripts::Core {

void ReadVectorMember(platform::json::Reader& reader, std::string_view key, platform::Vector3& out) {
    std::vector<float> values;
    if (!reader.Optional<std::vector<float>>(key, values, {}) || values.empty()) return;
    if (values.size() < 2 || values.size() > 3) {
        reader.AddProblem(key, "expected [x, y] or [x, y, z]");
        return;
    }
    // [4, 5] becomes {4, 5, 0}.
    out = {values[0], values[1], values.size() == 3 ? values[2] : 0.0f};
}

} // namespace Orchardy::Scripts::Core
