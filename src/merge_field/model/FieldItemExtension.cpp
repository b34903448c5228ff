/*
 * Turns a live item into its saved form; fields that do not apply to the item keep the defaults of
 * FieldItemState.
 */
#include "merge_field/model/FieldItemExtension.h"

#include "core/time/TimerV2.h"
#include "merge_field/model/BubbleState.h"
#include "merge_field/model/GeneratorFieldItem.h"

namespace Orchardy::Scripts::MergeField {

std::optional<FieldItemState> FieldItemExtension::ToState(const FieldItem* item) {
    if (!item) return std::nullopt;
    FieldItemState state;
    state.itemId = item->descriptor().id;
    if (const auto* generator = dynamic_cast<const GeneratorFieldItem*>(item)) {
        state.cooldownStart = generator->cooldown().startTime();
        state.cooldownEnd = generator->cooldown().endTime();
        state.charges = generator->charges();
        state.totalUsedCharges = generator->totalUsedCharges();
        state.idleCooldownStart = generator->idleCooldown().startTime();
        state.idleCooldownEnd = generator->idleCooldown().endTime();
    }
    if (item->isBubbled()) {
        state.isBubbled = true;
        // isBubbled() is true only when a bubble state exists, so the pointer needs no check here.
        // The time left is saved as fractional seconds, not as an end date: 90.5 s left is stored
        // as 90.5.
        state.bubbleDurationLeft =
            static_cast<float>(std::chrono::duration<double>(item->bubbleState()->timer().leftTimeRx().Value()).count());
    }
    return state;
}

} // namespace Orchardy::Scripts::MergeField
