#pragma once

namespace Orchardy::Scripts::Orders {

struct HintMessageData;

// Shows short texts over the merge screen (the hint panel draws them).
class IHintMessageService {
public:
    virtual ~IHintMessageService() = default;
    virtual void ShowMessage(const HintMessageData& data) = 0;
};

} // namespace Orchardy::Scripts::Orders
