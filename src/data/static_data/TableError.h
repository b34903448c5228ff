#pragma once
#include <stdexcept>
#include <string>

namespace Orchardy::Scripts::Data {

// A balance table that cannot be read; the message names the row and column
// of the first problem so the boot diagnostics can say what to fix.
class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Orchardy::Scripts::Data
