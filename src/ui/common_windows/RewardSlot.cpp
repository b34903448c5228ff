#include "ui/common_windows/RewardSlot.h"

#include "rewards/records/PendingRewardData.h"

#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Core {

void RewardSlot::Show(platform::scene::Node& slot, const Rewards::PendingRewardData& reward) {
    if (platform::scene::Node* count = slot.Find("Count"))
        if (auto* text = count->GetComponent<platform::ui::Text>()) text->setText(fmt::format("x{}", reward.count));
    platform::scene::Node* iconNode = slot.Find("Icon");
    auto* icon = iconNode ? iconNode->GetComponent<platform::ui::Image>() : nullptr;
    auto* ui = platform::ui::UiSystem::Current();
    if (!icon || !ui || !ui->sprites()) return;
    if (const platform::render::Sprite* sprite = ui->sprites()->FindSprite(reward.id)) icon->setSprite(sprite);
}

} // namespace Orchardy::Scripts::Core
