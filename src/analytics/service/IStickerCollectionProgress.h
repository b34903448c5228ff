#pragma once

namespace Orchardy::Scripts::Analytics {

// What the analytics base parameters read of the sticker collection. The
// collection answers 0 for both while it is not activated.
class IStickerCollectionProgress {
public:
    virtual ~IStickerCollectionProgress() = default;
    virtual int completedSetsCount() const = 0;
    virtual int collectedStickersCount() const = 0;
};

} // namespace Orchardy::Scripts::Analytics
