/*
 * Resolves types to shared instances, builds these on demand and runs their lifecycle hooks.
 * Records are grouped into slots, one per instance, and byContract leads from a type to its
 * records; EnsureIndexed brings both up to date after a binding was edited. A resolve goes from
 * type to record to slot, creates the instance if there is none, and returns it cast to the type
 * asked for. StartWith closes the container to new bindings, creates the eager instances,
 * registers ticks and then runs Initialize. Dispose goes through the instances in reverse order of
 * creation.
 */
#include "platform/di/Container.h"
#include "platform/di/ContainerLifetime.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <functional>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace di {

namespace {

// Caster for a binding that stands for its own implementation, where the stored pointer needs no
// adjustment.
void* Identity(void* p) { return p; }

// One entry of the resolve chain: what was asked for and what builds it.
struct ChainLink {
    TypeKey contract;
    TypeKey impl;
};

// A contract met by another type shows both, as in "IWindowFactory (WindowFactory)".
std::string Describe(const ChainLink& link) {
    if (link.contract == link.impl) return TypeName(link.contract);
    return TypeName(link.contract) + " (" + TypeName(link.impl) + ")";
}

std::string DescribeChain(const std::vector<ChainLink>& chain, const std::string& last) {
    std::string text;
    for (const auto& link : chain) text += Describe(link) + " -> ";
    return text + last;
}

// " (resolve chain: A -> B -> last)", or nothing for a resolve asked directly.
std::string ChainSuffix(const std::vector<ChainLink>& chain, const std::string& last) {
    if (chain.empty()) return "";
    return " (resolve chain: " + DescribeChain(chain, last) + ")";
}

// The order has to match the table in HookType; kHookKinds is the count, not a kind.
enum HookKind { kInitialize, kTick, kLateTick, kDispose, kHookKinds };

const TypeKey& HookType(int kind) {
    static const TypeKey types[kHookKinds] = {TypeId<IInitializable>(), TypeId<ITickable>(), TypeId<ILateTickable>(),
                                              TypeId<IDisposable>()};
    return types[kind];
}

} // namespace

// One instance, shared by every single binding of the same implementation.
struct Slot {
    explicit Slot(TypeKey impl) : implType(impl) {}
    TypeKey implType;
    // Indices into State::records in binding order; the first suitable one decides the creation
    // method and the execution order.
    std::vector<size_t> records;
    std::shared_ptr<void> instance;
    // True while the creation method runs, so a request in that time is a cycle.
    bool creating = false;
    // 0 until created; a higher number was created later and is disposed earlier.
    uint64_t creationSeq = 0;
};

// A wired hook of one instance, ordered by execution order then by the
// position of the binding that wired it.
struct HookEntry {
    // Already cast to the hook's interface, so a static_cast from void* straight back to that
    // interface is valid.
    void* target;
    int order;
    size_t record;
};

struct Container::State {
    Container* self = nullptr;
    Container* parent = nullptr;
    // Not owned: the caller of CreateChild holds the child, whose destructor takes it off this
    // list.
    std::vector<Container*> children;
    // Held by pointer so that addresses survive growth of the vector; builders keep a pointer to
    // their record.
    std::vector<std::unique_ptr<BindingRecord>> records;
    // Runs parallel to records: the slot's index, or -1 until EnsureIndexed assigns one.
    std::vector<int> recordSlot;
    std::vector<std::unique_ptr<Slot>> slots;
    std::unordered_map<TypeKey, int> singleSlots;
    std::unordered_map<TypeKey, std::vector<size_t>> byContract;
    bool dirty = false;
    bool started = false;
    bool disposed = false;
    uint64_t nextCreationSeq = 1;
    // Shared by the whole container tree so errors show the full chain.
    std::shared_ptr<std::vector<ChainLink>> chain = std::make_shared<std::vector<ChainLink>>();
    // Plain pointers into instances the slots keep alive, so Dispose clears them before it
    // releases the instances.
    std::vector<ITickable*> ticks;
    std::vector<ILateTickable*> lateTicks;
    platform::FrameLoop::Handle tickHandle;
    platform::FrameLoop::Handle lateTickHandle;

    // --- contract index -------------------------------------------------

    BindingRecord::Caster CasterFor(size_t record, TypeKey type) const {
        const auto& r = *records[record];
        for (const auto& c : r.contracts)
            if (c.type == type) return c.cast;
        // Null means the record is not bound as this type. Callers pass only types listed for the
        // record, and so call the result unchecked.
        return (r.selfUnlessTo && r.implType == type) ? &Identity : nullptr;
    }

    std::vector<TypeKey> ContractsOf(size_t record) const {
        const auto& r = *records[record];
        std::vector<TypeKey> types;
        if (r.selfUnlessTo) types.push_back(r.implType);
        for (const auto& c : r.contracts)
            if (std::find(types.begin(), types.end(), c.type) == types.end()) types.push_back(c.type);
        return types;
    }

    // Single records of one implementation share a slot: A single, B, A single get slots 0, 1, 0.
    // Any other record gets its own slot, which still keeps one instance for all later resolves.
    int AssignSlot(size_t index) {
        const auto& r = *records[index];
        if (r.single) {
            auto found = singleSlots.find(r.implType);
            if (found != singleSlots.end()) return found->second;
        }
        slots.push_back(std::make_unique<Slot>(r.implType));
        const int slot = static_cast<int>(slots.size() - 1);
        if (r.single) singleSlots.emplace(r.implType, slot);
        return slot;
    }

    void EnsureIndexed() {
        if (!dirty) return;
        byContract.clear();
        for (size_t i = 0; i < records.size(); ++i) {
            // Slots stay assigned when the index is rebuilt, so instances made before an edit are
            // kept. The single flag therefore counts as it stood when the record was first
            // indexed.
            if (recordSlot[i] < 0) {
                recordSlot[i] = AssignSlot(i);
                slots[recordSlot[i]]->records.push_back(i);
            }
            for (TypeKey type : ContractsOf(i)) byContract[type].push_back(i);
        }
        dirty = false;
    }

    // Records bound as `type` here, one per distinct instance.
    std::vector<size_t> DistinctFor(TypeKey type) const {
        std::vector<size_t> result;
        auto found = byContract.find(type);
        if (found == byContract.end()) return result;
        std::vector<int> seen;
        // With records 0 and 2 in slot 0 and record 1 in slot 1, the result is 0 and 1. Two
        // bindings that lead to the same instance are thus not ambiguous.
        for (size_t record : found->second) {
            const int slot = recordSlot[record];
            if (std::find(seen.begin(), seen.end(), slot) != seen.end()) continue;
            seen.push_back(slot);
            result.push_back(record);
        }
        return result;
    }

    // --- creation -------------------------------------------------------

    const BindingRecord::CreateMethod* MethodFor(const Slot& slot) const {
        // The first explicit method wins wherever it stands; failing that, the first default one
        // is used. Null means the slot cannot be created.
        const BindingRecord::CreateMethod* fallback = nullptr;
        for (size_t record : slot.records) {
            const auto& r = *records[record];
            if (r.createExplicit) return &r.create;
            if (!fallback && r.create) fallback = &r.create;
        }
        return fallback;
    }

    // The chain still holds every open request, so A needing B needing A reads "A -> B -> A".
    [[noreturn]] void ThrowCycle(TypeKey contract, const Slot& slot) const {
        throw ResolveError("[DI] dependency cycle: " +
                           DescribeChain(*chain, Describe({contract, slot.implType})));
    }

    void Create(Slot& slot, TypeKey contract) {
        // A set flag means this slot's method is still on the call stack and has asked for its own
        // result, directly or through others.
        if (slot.creating) ThrowCycle(contract, slot);
        const auto* method = MethodFor(slot);
        if (!method)
            throw ResolveError("[DI] no way to create '" + TypeName(slot.implType) +
                               "': give it FromMethod, FromInstance or a static Create(di::Resolver&)" +
                               ChainSuffix(*chain, Describe({contract, slot.implType})));
        // Runs on a throw as well, so a failed creation can be tried again and leaves no stale
        // link in later messages.
        struct Guard {
            Slot& slot;
            std::vector<ChainLink>& chain;
            ~Guard() {
                slot.creating = false;
                chain.pop_back();
            }
        };
        // Lives outside the block so that the guard has popped this link before the null check,
        // whose message appends the link itself.
        std::shared_ptr<void> made;
        {
            chain->push_back({contract, slot.implType});
            slot.creating = true;
            Guard guard{slot, *chain};
            // Dependencies are looked up from the container that holds the binding, even when a
            // child asked, so a parent's object does not pick up a child's bindings.
            made = (*method)(*self);
        }
        if (!made)
            throw ResolveError("[DI] creation method of '" + TypeName(slot.implType) + "' returned nothing" +
                               ChainSuffix(*chain, Describe({contract, slot.implType})));
        slot.instance = std::move(made);
        // Numbered after the method has returned, so what it resolved on the way has lower
        // numbers: if A needs B, B gets 1 and A gets 2, and A is disposed first.
        slot.creationSeq = nextCreationSeq++;
    }

    Slot& Instantiate(size_t record, TypeKey contract) {
        Slot& slot = *slots[recordSlot[record]];
        if (!slot.instance) Create(slot, contract);
        return slot;
    }

    std::shared_ptr<void> Provide(size_t record, TypeKey contract) {
        Slot& slot = Instantiate(record, contract);
        void* target = CasterFor(record, contract)(slot.instance.get());
        // Aliasing shared_ptr: it points at the contract's part of the object but shares ownership
        // of the whole instance.
        return std::shared_ptr<void>(slot.instance, target);
    }

    // --- lookups --------------------------------------------------------

    void CheckUsable(TypeKey type) const {
        if (disposed) throw ResolveError("[DI] resolve of '" + TypeName(type) + "' on a disposed container");
    }

    [[noreturn]] void ThrowAmbiguous(TypeKey type, const std::vector<size_t>& matches) const {
        std::string names;
        for (size_t record : matches) names += (names.empty() ? "'" : ", '") + TypeName(records[record]->implType) + "'";
        throw ResolveError("[DI] '" + TypeName(type) + "' is bound " + std::to_string(matches.size()) +
                           " times (" + names + "); Resolve needs exactly one, use ResolveAll for many" +
                           ChainSuffix(*chain, TypeName(type)));
    }

    [[noreturn]] void ThrowMissing(TypeKey type) const {
        throw ResolveError("[DI] no binding for '" + TypeName(type) + "'" + ChainSuffix(*chain, TypeName(type)));
    }

    // --- start ------------------------------------------------------------

    void CheckCreatable() const {
        // Covers lazy slots too, so a binding without a creation method stops the start instead of
        // failing at some later resolve.
        for (const auto& slot : slots)
            if (!slot->instance && !MethodFor(*slot))
                throw ResolveError("[DI] no way to create '" + TypeName(slot->implType) +
                                   "': give it FromMethod, FromInstance or a static Create(di::Resolver&)");
    }

    // IDisposable counts as a hook here, so a binding that only wires Dispose is also created at
    // start.
    bool WiresHook(size_t record) const {
        for (int kind = 0; kind < kHookKinds; ++kind)
            if (records[record]->HasContract(HookType(kind))) return true;
        return false;
    }

    // NonLazy records come first, then those wiring a hook, each in binding order, with
    // dependencies created as they are asked for. Instances that exist already are left as they
    // are. This order also fixes the order of disposal.
    void CreateAtStart() {
        for (size_t i = 0; i < records.size(); ++i)
            if (records[i]->nonLazy) Instantiate(i, LabelOf(i));
        for (size_t i = 0; i < records.size(); ++i)
            if (WiresHook(i)) Instantiate(i, LabelOf(i));
    }

    // What the resolve chain shows for a creation the container starts itself.
    TypeKey LabelOf(size_t record) const {
        const auto contracts = ContractsOf(record);
        return contracts.empty() ? records[record]->implType : contracts.front();
    }

    // The first record with an order set speaks for the whole slot, so an order given on one
    // binding also applies to hooks wired by another binding of the same instance. Without one the
    // order is 0.
    int OrderOf(const Slot& slot) const {
        for (size_t record : slot.records)
            if (records[record]->orderSet) return records[record]->executionOrder;
        return 0;
    }

    std::vector<HookEntry> HooksOf(int kind) const {
        std::vector<HookEntry> entries;
        for (size_t record : DistinctFor(HookType(kind))) {
            const Slot& slot = *slots[recordSlot[record]];
            // Collecting hooks creates nothing; a slot without an instance is passed over.
            if (!slot.instance) continue;
            entries.push_back({CasterFor(record, HookType(kind))(slot.instance.get()), OrderOf(slot), record});
        }
        // Orders 5, 0, 5 on records 0, 1, 2 run as records 1, 0, 2.
        std::stable_sort(entries.begin(), entries.end(), [](const HookEntry& a, const HookEntry& b) {
            return a.order != b.order ? a.order < b.order : a.record < b.record;
        });
        return entries;
    }

    void RunTicks() {
        // Index loop over a fixed count: a tick may dispose this container.
        for (size_t i = 0; i < ticks.size() && !disposed; ++i) {
            // A throw is logged and the remaining ticks still run; the thrower is called again in
            // the next frame.
            try {
                ticks[i]->Tick();
            } catch (const std::exception& e) {
                platform::Log::Error("[DI] Tick threw: {}", e.what());
            }
        }
    }

    void RunLateTicks() {
        // As in RunTicks, the size is read anew each round because Dispose empties the vector. The
        // container itself must outlive the call, since the loop goes on to read disposed.
        for (size_t i = 0; i < lateTicks.size() && !disposed; ++i) {
            try {
                lateTicks[i]->LateTick();
            } catch (const std::exception& e) {
                platform::Log::Error("[DI] LateTick threw: {}", e.what());
            }
        }
    }

    // --- dispose ------------------------------------------------------------

    std::vector<Slot*> CreatedNewestFirst() const {
        std::vector<Slot*> created;
        for (const auto& slot : slots)
            if (slot->instance) created.push_back(slot.get());
        std::sort(created.begin(), created.end(),
                  [](const Slot* a, const Slot* b) { return a->creationSeq > b->creationSeq; });
        return created;
    }

    IDisposable* DisposableOf(const Slot& slot) const {
        // Stops at the first record that wires IDisposable, so an instance bound several times is
        // disposed once. A class that derives from IDisposable without being bound as it is not
        // called.
        for (size_t record : slot.records)
            if (records[record]->HasContract(HookType(kDispose)))
                return static_cast<IDisposable*>(CasterFor(record, HookType(kDispose))(slot.instance.get()));
        return nullptr;
    }
};

namespace {

// Kept beside the containers rather than in them, so that adding a listener
// changes no header the whole game includes.
std::unordered_map<const Container*, std::vector<std::function<void()>>>& DestroyListeners() {
    static std::unordered_map<const Container*, std::vector<std::function<void()>>> listeners;
    return listeners;
}

} // namespace

void OnContainerDestroyed(const Container& container, std::function<void()> callback) {
    // Keyed by address; callbacks run once, in the order they were added, when that container is
    // destroyed.
    DestroyListeners()[&container].push_back(std::move(callback));
}

Container::Container() : state_(std::make_unique<State>()) { state_->self = this; }

Container::~Container() {
    // Comes before the callbacks, so they find the container already disposed.
    Dispose();
    if (auto found = DestroyListeners().find(this); found != DestroyListeners().end()) {
        // Moved out and erased before the calls, so a callback may change the listener map without
        // disturbing this loop.
        auto callbacks = std::move(found->second);
        DestroyListeners().erase(found);
        for (auto& callback : callbacks) callback();
    }
    // A child may outlive its parent, and must not be left pointing at it.
    for (Container* child : state_->children) child->state_->parent = nullptr;
    if (state_->parent) {
        auto& siblings = state_->parent->state_->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

std::unique_ptr<Container> Container::CreateChild() {
    auto child = std::make_unique<Container>();
    child->state_->parent = this;
    // One shared chain lets an error show every link when a resolve starts in the child and goes
    // on in the parent.
    child->state_->chain = state_->chain;
    state_->children.push_back(child.get());
    return child;
}

Container* Container::parent() const { return state_->parent; }
bool Container::started() const { return state_->started; }
bool Container::disposed() const { return state_->disposed; }

BindingRecord& Container::AddRecord(TypeKey impl) {
    // Creation at start and the wiring of hooks happen once, so a binding added later would miss
    // both.
    if (state_->started || state_->disposed)
        throw std::logic_error("[DI] binding '" + TypeName(impl) + "' after the container started");
    state_->records.push_back(std::make_unique<BindingRecord>(impl));
    state_->recordSlot.push_back(-1);
    state_->dirty = true;
    BindingRecord& record = *state_->records.back();
    // Lets later edits through the builder mark the index as stale.
    record.ownerDirty = &state_->dirty;
    return record;
}

std::shared_ptr<void> Container::ResolveErased(TypeKey type, bool required) {
    State& s = *state_;
    s.CheckUsable(type);
    s.EnsureIndexed();
    const auto matches = s.DistinctFor(type);
    // Judged for this container alone: one match here hides whatever the parent binds, and the
    // parent is asked only when there is none.
    if (matches.size() > 1) s.ThrowAmbiguous(type, matches);
    if (matches.size() == 1) return s.Provide(matches.front(), type);
    if (s.parent) return s.parent->ResolveErased(type, required);
    if (!required) return nullptr;
    s.ThrowMissing(type);
}

std::vector<std::shared_ptr<void>> Container::ResolveAllErased(TypeKey type) {
    State& s = *state_;
    s.CheckUsable(type);
    std::vector<std::shared_ptr<void>> result;
    // Unlike a single resolve, nothing is hidden: two in the parent and one here give three, the
    // parent's first.
    if (s.parent) result = s.parent->ResolveAllErased(type);
    s.EnsureIndexed();
    for (size_t record : s.DistinctFor(type)) result.push_back(s.Provide(record, type));
    return result;
}

bool Container::HasBindingHere(TypeKey type) const {
    State& s = *state_;
    // May rebuild the index although the method is const, as state_ is reached through a pointer.
    // Parents are not asked.
    s.EnsureIndexed();
    return !s.DistinctFor(type).empty();
}

void Container::Start(platform::FrameLoop& loop) { StartWith(&loop); }

void Container::Start() { StartWith(platform::FrameLoop::Current()); }

void Container::StartWith(platform::FrameLoop* loop) {
    State& s = *state_;
    if (s.disposed) throw std::logic_error("[DI] Start on a disposed container");
    if (s.started) throw std::logic_error("[DI] Start called twice");
    // Set before anything is created, so a creation method cannot add bindings. It stays set if
    // the start throws, so a second Start is refused.
    s.started = true;
    s.EnsureIndexed();
    s.CheckCreatable();
    s.CreateAtStart();
    for (const auto& hook : s.HooksOf(kTick)) s.ticks.push_back(static_cast<ITickable*>(hook.target));
    for (const auto& hook : s.HooksOf(kLateTick)) s.lateTicks.push_back(static_cast<ILateTickable*>(hook.target));
    if (!loop && !(s.ticks.empty() && s.lateTicks.empty()))
        platform::Log::Warning("[DI] started without a frame loop: Tick and LateTick will not run");
    if (loop && !s.ticks.empty()) s.tickHandle = loop->Add(platform::FramePhase::Update, [&s] { s.RunTicks(); });
    if (loop && !s.lateTicks.empty())
        s.lateTickHandle = loop->Add(platform::FramePhase::LateUpdate, [&s] { s.RunLateTicks(); });
    // Comes last, when the eager instances all exist, so Initialize can rely on them. A throw is
    // not caught here: it ends the start and reaches the caller.
    for (const auto& hook : s.HooksOf(kInitialize)) static_cast<IInitializable*>(hook.target)->Initialize();
    platform::Log::Debug("[DI] started: {} bindings, {} ticking, {} late ticking", s.records.size(), s.ticks.size(),
                         s.lateTicks.size());
}

void Container::Dispose() {
    State& s = *state_;
    if (s.disposed) return;
    // Set first, so a nested Dispose returns at once, a running tick loop ends and further
    // resolves throw.
    s.disposed = true;
    const auto children = s.children;
    // Children go before this container's own instances, newest child first, because their objects
    // may use the parent's.
    for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->Dispose();
    s.tickHandle.Reset();
    s.lateTickHandle.Reset();
    s.ticks.clear();
    s.lateTicks.clear();
    const auto created = s.CreatedNewestFirst();
    for (Slot* slot : created) {
        IDisposable* disposable = s.DisposableOf(*slot);
        if (!disposable) continue;
        // One failing Dispose is logged and does not keep the others from running.
        try {
            disposable->Dispose();
        } catch (const std::exception& e) {
            platform::Log::Error("[DI] Dispose of '{}' threw: {}", TypeName(slot->implType), e.what());
        }
    }
    // Released only after all Dispose calls, so objects can still reach one another during them.
    // An instance that is also held elsewhere lives on.
    for (Slot* slot : created) slot->instance.reset();
}

} // namespace di
