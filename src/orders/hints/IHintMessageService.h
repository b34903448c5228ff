#pragma once
#include "orders/hints/HintMessageData.h"

#include "platform/rx/Observable.h"

namespace Orchardy::Scripts::Orders {

// Shows short texts over the merge screen: senders hand a message to
// ShowMessage, the hint panel listens on onHintMessage and draws it. A
// message sent while no panel listens is lost.
class IHintMessageService {
public:
    virtual ~IHintMessageService() = default;
    virtual void ShowMessage(const HintMessageData& data) = 0;
    // Every message shown from now on. A service that only records what is
    // sent (a test's) publishes nothing.
    virtual rx::Observable<HintMessageData> onHintMessage() const { return rx::Observable<HintMessageData>::Never(); }
};

} // namespace Orchardy::Scripts::Orders
