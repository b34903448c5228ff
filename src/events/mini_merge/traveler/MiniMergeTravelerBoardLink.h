/*
 * Declares the link between one open board and the traveler event. The constructor only stores its
 * collaborators and prepares the watchers; nothing is observed until Initialize runs, and Dispose
 * ends the observation.
 */
#pragma once
#include "events/mini_merge/traveler/MiniMergeTravelerDiscoveryWatcher.h"
#include "events/mini_merge/traveler/MiniMergeTravelerMergeWatcher.h"

#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"

#include <memory>

namespace Orchardy::Scripts::MiniMerge {
class MiniMergeFieldService;
class MiniMergeFieldState;
class MiniMergeSideProductQueue;
} // namespace Orchardy::Scripts::MiniMerge

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeTravelerEvent;
class MiniMergeTravelerStashRecomputer;

// Turns what happens on an open traveler board into run state: the stage
// key, side products of merges, discoveries, and a fresh stash.
class MiniMergeTravelerBoardLink final : public di::IInitializable, public di::IDisposable {
public:
    MiniMergeTravelerBoardLink(MiniMergeTravelerEvent& travelerEvent,
                               std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldService> fieldService,
                               std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldState> fieldState,
                               std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeSideProductQueue> sideProductQueue,
                               std::shared_ptr<MiniMergeTravelerStashRecomputer> stashRecomputer);
    ~MiniMergeTravelerBoardLink() override;

    // Adds a new set of subscriptions on each call, so it should run once per board; a second call
    // without Dispose in between would handle every change twice.
    void Initialize() override;
    void Dispose() override { _subscriptions.Clear(); }

private:
    // Held by reference and also captured by both discovery watchers, so the event must outlive
    // this link.
    MiniMergeTravelerEvent& _travelerEvent;
    std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldService> _fieldService;
    std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldState> _fieldState;
    std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeSideProductQueue> _sideProductQueue;
    std::shared_ptr<MiniMergeTravelerStashRecomputer> _stashRecomputer;
    // Built from the stage key and merge products as they stand at construction; a later change of
    // stage does not reach it.
    MiniMergeTravelerMergeWatcher _mergeWatcher;
    MiniMergeTravelerDiscoveryWatcher _discoveryWatcher;
    // Same rules as _discoveryWatcher, but it reports to MarkDiscoveredAtBoot and is used only for
    // the first scan.
    MiniMergeTravelerDiscoveryWatcher _bootDiscoveryWatcher;
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
