/*
 * Fills a slot that already exists in a window template and creates no nodes. The count is written
 * first and on its own, so it still shows when the icon part cannot be drawn. The icon is then
 * searched in the ui system's sprites by reward id, with the currency icon of the reward's type as
 * second choice.
 */
#include "ui/common_windows/RewardSlot.h"

#include "rewards/records/PendingRewardData.h"

#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Core {
namespace {

// The currencies' icons of the shared icon atlas.
const char* CurrencyIcon(Rewards::ERewardType type) {
    switch (type) {
    case Rewards::ERewardType::CoinCurrency: return "icon_gold_currency";
    case Rewards::ERewardType::GemCurrency: return "icon_prem_currency";
    case Rewards::ERewardType::EnergyCurrency: return "icon_heart_currency";
    default: return nullptr;
    }
}

} // namespace

void RewardSlot::Show(platform::scene::Node& slot, const Rewards::PendingRewardData& reward) {
    if (platform::scene::Node* count = slot.Find("Count"))
        if (auto* text = count->GetComponent<platform::ui::Text>()) text->setText(fmt::format("x{}", reward.count));
    platform::scene::Node* iconNode = slot.Find("Icon");
    auto* icon = iconNode ? iconNode->GetComponent<platform::ui::Image>() : nullptr;
    auto* ui = platform::ui::UiSystem::Of(slot);
    // Without the Image, the ui system or its sprites, the icon keeps whatever state it had; it is
    // not hidden.
    if (!icon || !ui || !ui->sprites()) return;
    const platform::render::Sprite* sprite = ui->sprites()->FindSprite(reward.id);
    if (!sprite)
        if (const char* currency = CurrencyIcon(reward.type)) sprite = ui->sprites()->FindSprite(currency);
    // An unknown reward shows no icon rather than the template's placeholder.
    icon->node().SetActive(sprite != nullptr);
    if (sprite) icon->setSprite(sprite);
}

} // namespace Orchardy::Scripts::Core
