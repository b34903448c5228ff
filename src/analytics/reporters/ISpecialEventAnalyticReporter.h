#pragma once

namespace Orchardy::Scripts::Analytics {

// The common base of the special-event and sticker-collection reporters. It
// is a class, not a contract: it has nothing to offer and the container never
// binds it; the reporters are bound as themselves.
class ISpecialEventAnalyticReporter {
public:
    ISpecialEventAnalyticReporter() = default;
};

} // namespace Orchardy::Scripts::Analytics
