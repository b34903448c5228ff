#pragma once
#include "orders/hints/IHintMessageService.h"

#include "platform/di/Interfaces.h"
#include "platform/rx/Subject.h"

namespace Orchardy::Scripts::MergeScreen {

// The merge screen's hint messages: each one shown is handed, as a copy, to
// whoever listens (the hint panel) at once; nothing is kept.
class HintMessageService final : public Orders::IHintMessageService {
public:
    using Interfaces = di::Interfaces<Orders::IHintMessageService>;

    void ShowMessage(const Orders::HintMessageData& messageData) override { _onHintMessage.OnNext(messageData); }
    rx::Observable<Orders::HintMessageData> onHintMessage() const override { return _onHintMessage; }

private:
    rx::Subject<Orders::HintMessageData> _onHintMessage;
};

} // namespace Orchardy::Scripts::MergeScreen
