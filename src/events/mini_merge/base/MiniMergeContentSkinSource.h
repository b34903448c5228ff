#pragma once
#include "events/mini_merge/base/IMiniMergeSkinSource.h"

#include <memory>

namespace platform::content {
class IContentSystem;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// Skins from the content catalogue. Only the addresses the catalogue lists
// under the label "mini_merge_skin" are loaded, so an address from a content
// tab can never name some other file.
class MiniMergeContentSkinSource final : public IMiniMergeSkinSource {
public:
    static constexpr const char* SKIN_LABEL = "mini_merge_skin";

    explicit MiniMergeContentSkinSource(std::shared_ptr<platform::content::IContentSystem> content) : _content(std::move(content)) {}

    std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeEventConfig> LoadSkin(const std::string& address) override;

private:
    std::shared_ptr<platform::content::IContentSystem> _content;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
