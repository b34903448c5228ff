/*
 * Splits the wiring of events into two passes over different objects. The Bind functions put
 * factories into the container, and no service is built until the container runs its factory; the
 * Persist functions touch only the registry and need no container. Each service bound under
 * IPersistent has a matching Persist function, so a new event with a saved record needs both.
 */
#pragma once
#include "core/boot/InstallContext.h"

// The timed events' own bindings (the coin craze, the welcome back, the
// starter bonus, the mini-merge kinds with their offers and cards, the Ruvara
// choice and the calendar's events), and the registrations of their records.
// The installer's table lists them at their places in the boot's order.
namespace Orchardy::Scripts::Events {

void BindCoinCrazeService(di::Container& c, const Core::InstallContext& context);
void BindWelcomeBackService(di::Container& c, const Core::InstallContext& context);
void BindStarterBonusSpecialEvent(di::Container& c, const Core::InstallContext& context);
void BindSeasonPassSpecialEvent(di::Container& c, const Core::InstallContext& context);
void BindVitrageSpecialEvent(di::Container& c, const Core::InstallContext& context);
// Without static data the round sources callback stays unset; with it, a player profile that is
// gone yields an empty avatar id.
void BindStarlightCupSpecialEvent(di::Container& c, const Core::InstallContext& context);
void BindHatTrickSpecialEvent(di::Container& c, const Core::InstallContext& context);
void BindCrystalMineSpecialEvent(di::Container& c, const Core::InstallContext& context);
void BindMiniMergeTokensEvent(di::Container& c, const Core::InstallContext& context);
void BindMiniMergeTravelerEvent(di::Container& c, const Core::InstallContext& context);
void BindMiniMergeProgressOfferService(di::Container& c, const Core::InstallContext& context);
void BindMiniMergeOfferService(di::Container& c, const Core::InstallContext& context);
void BindMiniMergeTravelerEndedCard(di::Container& c, const Core::InstallContext& context);
void BindMiniMergeTravelerStartedCard(di::Container& c, const Core::InstallContext& context);
// Both traveler offer services are resolved as required here, so they must be bound too; only the
// badge service may be absent.
void BindMiniMergeOfferBadges(di::Container& c, const Core::InstallContext& context);
void BindRuvaraChoiceSpecialEvent(di::Container& c, const Core::InstallContext& context);
// The list of kinds is collected when the directory is made, so every kind must be bound before
// anything first resolves it.
void BindMiniMergeEventDirectory(di::Container& c, const Core::InstallContext& context);
// Made at start and requires the directory, so it also brings the directory into being then.
void BindMiniMergeEntryBadges(di::Container& c, const Core::InstallContext& context);
// Keeps the container's address for later lookups, so the container must outlive any use of that
// callback.
void BindMiniMergeFieldItemSpriteSource(di::Container& c, const Core::InstallContext& context);

void PersistCoinCrazeService(Core::PersistentRegistry& registry);
void PersistWelcomeBackService(Core::PersistentRegistry& registry);
void PersistStarterBonusSpecialEvent(Core::PersistentRegistry& registry);
void PersistMiniMergeTokensEvent(Core::PersistentRegistry& registry);
void PersistMiniMergeTravelerEvent(Core::PersistentRegistry& registry);
void PersistRuvaraChoiceSpecialEvent(Core::PersistentRegistry& registry);
void PersistMiniMergeProgressOfferService(Core::PersistentRegistry& registry);
void PersistMiniMergeOfferService(Core::PersistentRegistry& registry);
void PersistStarlightCupSpecialEvent(Core::PersistentRegistry& registry);
void PersistVitrageSpecialEvent(Core::PersistentRegistry& registry);
void PersistSeasonPassSpecialEvent(Core::PersistentRegistry& registry);
void PersistHatTrickSpecialEvent(Core::PersistentRegistry& registry);
void PersistCrystalMineSpecialEvent(Core::PersistentRegistry& registry);

} // namespace Orchardy::Scripts::Events
