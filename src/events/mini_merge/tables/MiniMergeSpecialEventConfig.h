#pragma once
#include "mini_merge/layout/MiniMergeFieldData.h"

#include <string>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

enum class EMiniMergeEventType { Tokens, Traveler };

// One registered event as its content tabs describe it. The kinds recognise
// their own configs by the config's class, not by `eventType`.
class MiniMergeSpecialEventConfig {
public:
    virtual ~MiniMergeSpecialEventConfig() = default;

    std::string id;
    EMiniMergeEventType eventType = EMiniMergeEventType::Tokens;
    // Content address of the board skin.
    std::string skinConfigAddress;
    // Board scene to open; empty for the default one.
    std::string sceneName;
    Orchardy::Scripts::MiniMerge::MiniMergeFieldData fieldData;
};

struct MiniMergeOrderTokensConfig {
    // An order qualifies from this price on.
    int minOrderPrice = 4;
    int tokensPerOrder = 1;
    float chance = 0.5f;
    // At most this many living orders carry tokens at once.
    int maxMarked = 3;
};

class MiniMergeTokensEventConfig final : public MiniMergeSpecialEventConfig {
public:
    // Tokens a new run starts with.
    int tokenInitAmount = 10;
    MiniMergeOrderTokensConfig orderTokens;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
