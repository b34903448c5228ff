#pragma once

namespace Orchardy::Scripts::Core {

// Draw variants recorded ahead of time that can be prepared a few at a time,
// so the first frame that needs one does not stall.
class IShaderVariantCollection {
public:
    virtual ~IShaderVariantCollection() = default;
    virtual bool isWarmedUp() const = 0;
    virtual int warmedUpVariantCount() const = 0;
    virtual int variantCount() const = 0;
    // Prepares up to `count` of the variants not yet warm, in recorded order.
    virtual void WarmUpProgressively(int count) = 0;
};

} // namespace Orchardy::Scripts::Core
