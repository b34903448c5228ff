/*
 * Puts together the scene the book tests run in: a 1080 x 1920 canvas, the book's component types
 * and templates, and a traveler event whose rewards go to a recording service. A test builds a
 * BookWorld, may swap the book's rows with UseBook, and then calls Start, which stores the event
 * that OpenWindow, BookItems and DiscoverAll read. The window is given the same BookRewards the
 * test holds, so what it registers can be read back with Registered and States and finished with
 * CompleteGranting. Play moves the animations on between those steps.
 */
#pragma once
#include "../traveler/TravelerWorld.h"

#include "events/mini_merge/traveler/book/MiniMergeBookComponents.h"
#include "events/mini_merge/traveler/book/MiniMergeCollectionsButton.h"
#include "events/mini_merge/traveler/book/MiniMergeCollectionsSectionView.h"
#include "events/mini_merge/traveler/book/MiniMergeCollectionsSlotView.h"
#include "events/mini_merge/traveler/book/MiniMergeCollectionsWindow.h"

#include "rewards/presentation/RewardViewComponents.h"
#include "ui/hud/HudComponents.h"
#include "ui/widgets/WidgetComponents.h"
#include "ui/windows/WindowComponents.h"

#include "rewards/presentation/RewardViewHolder.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/particles/ParticleComponents.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "support/LogLines.h"
#include "support/ScreenshotWorld.h"

#include <gtest/gtest.h>

namespace booktest {

namespace MM = Orchardy::Scripts::SpecialEvents::MiniMerge;
namespace Rewards = Orchardy::Scripts::Rewards;

// ASSERT_NE leaves only this helper: a null button is recorded as a fatal failure and not
// dereferenced, but the calling test carries on with its next line.
inline void Click(platform::ui::Button* button) {
    ASSERT_NE(button, nullptr);
    platform::ui::PointerEventData click;
    button->OnPointerClick(click);
}

// Registers every reward and keeps its promise, so a test can finish the
// grants it started; containers resolve through the world's own table.
class BookRewards final : public Rewards::IRewardService {
public:
    explicit BookRewards(Rewards::PredefinedRewardContainers& table) : containers(table) {}
    // Both promise streams read the same subject, so a value pushed into it reaches the
    // subscribers of either. Register pushes nothing; a test that needs an emission calls the
    // subject itself.
    rx::Observable<std::shared_ptr<Rewards::IRewardPromise>> onRewardRegistered() const override { return subject.AsObservable(); }
    rx::Observable<std::shared_ptr<Rewards::IRewardPromise>> onRewardToGrant() const override { return subject.AsObservable(); }
    rx::Observable<Rewards::PromiseList> onInnerRewardsToGrant() const override { return lists.AsObservable(); }
    bool isAnyMissedRewards() const override { return false; }
    // The failure check comes before anything is stored, so a call that throws leaves the list of
    // promises as it was. Otherwise each call adds a promise with a new uid, even for a reward
    // equal to an earlier one.
    std::shared_ptr<Rewards::RewardPromise> Register(const Rewards::RewardData& reward, std::optional<std::string>) override {
        if (failing) throw std::runtime_error("the reward table is unavailable");
        promises.push_back(std::make_shared<Rewards::RewardPromise>(reward, Rewards::RewardPromise::NewUid()));
        return promises.back();
    }
    bool TryUnwrapContainer(const Rewards::RewardData&, std::vector<Rewards::RewardData>&) override { return false; }
    bool TryGetInnerPromises(const Rewards::IRewardPromise&, std::vector<std::shared_ptr<Rewards::RewardPromise>>&) override {
        return false;
    }
    bool IsContainer(const Rewards::IRewardPromise&) override { return false; }
    task::Task<> GrantMissedRewards() override { return task::CompletedTask(); }
    // Starts nothing, so promises handed over here keep the state they had until something else
    // moves them.
    void GrantInParallel(const Rewards::PromiseList&, bool) override {}

    // "id xN type" of each registered reward, a container listing what it holds in brackets.
    std::vector<std::string> Registered() const {
        std::vector<std::string> lines;
        for (const auto& promise : promises) {
            const auto& reward = promise->data();
            std::string line = reward.id() + " x" + std::to_string(reward.count()) + " " + reward.type();
            std::vector<Rewards::RewardData> inner;
            // A reward the table resolves loses its own id, count and type in the line. One that
            // holds 5 of a and 2 of b reads "container [a x5, b x2]".
            if (containers.TryGetRewardsFromContainer(reward, inner)) {
                line = "container [";
                for (size_t i = 0; i < inner.size(); ++i)
                    line += (i ? ", " : "") + inner[i].id() + " x" + std::to_string(inner[i].count());
                line += "]";
            }
            lines.push_back(line);
        }
        return lines;
    }
    // Finishes every grant that was started, as the reward service would.
    int CompleteGranting() {
        // Promises in other states are skipped and not counted, so the result tells a test how
        // many grants were really under way.
        int done = 0;
        for (const auto& promise : promises)
            if (promise->currentState() == Rewards::EPromiseState::Granting) {
                promise->ApplyGrant();
                promise->Complete();
                ++done;
            }
        return done;
    }
    // In order of registration, so an index here matches the same index in Registered.
    std::vector<Rewards::EPromiseState> States() const {
        std::vector<Rewards::EPromiseState> states;
        for (const auto& promise : promises) states.push_back(promise->currentState());
        return states;
    }

    Rewards::PredefinedRewardContainers& containers;
    // While true, Register throws, which lets a test follow the path where a reward cannot be
    // registered.
    bool failing = false;
    rx::Subject<std::shared_ptr<Rewards::IRewardPromise>> subject;
    rx::Subject<Rewards::PromiseList> lists;
    std::vector<std::shared_ptr<Rewards::RewardPromise>> promises;
};

// The kit and the book's sheet, and one picture standing in for every board item's.
struct BookSprites final : platform::render::ISpriteSource {
    explicit BookSprites(const platform::render::ISpriteSource& sheets) : sheets(sheets) {}
    const platform::render::Sprite* FindSprite(std::string_view name) const override {
        // Only the name is swapped; both cases are looked up in the same sheets, so mm_book_icon
        // has to be in one of them.
        return sheets.FindSprite(name.starts_with("MiniMerge/art/") ? std::string_view("mm_book_icon") : name);
    }
    const platform::render::ISpriteSource& sheets;
};

// A phone screen with the book's templates over a real traveler run of the
// shipped voyage (one group "sea" of two chains, a bundle and a grand prize).
struct BookWorld : testsupport::ScreenshotWorld, travelertest::TravelerWorld {
    BookWorld() : ScreenshotWorld(1080, 1920) {
        platform::scene::ComponentRegistry& r = *components;
        Orchardy::Scripts::Core::RegisterWidgetComponents(r);
        Orchardy::Scripts::Core::RegisterWindowComponents(r);
        Orchardy::Scripts::UI::RegisterHudComponents(r);
        Rewards::RegisterRewardViewComponents(r);
        MM::RegisterMiniMergeBookComponents(r);
        platform::particles::RegisterParticleComponents(r, &sprites);
        // gtest's ASSERT macros cannot be used in a constructor, so a failed load is recorded with
        // EXPECT and the setup goes on.
        EXPECT_TRUE(sprites.extra.Load(testsupport::SourceDir() / "assets" / "events" / "mini_merge" / "traveler" / "MiniMergeBookSpriteAtlas.json",
                                       textures, scale()));
        for (const char* name : {"MiniMergeCollectionsSlot", "MiniMergeCollectionsLastSlot", "MiniMergeCollectionsSection",
                                 "MiniMergeCollectionsFlightIcon", "MiniMergeCollectionsWindow", "MiniMergeCollectionsButton"}) {
            // The id has neither the assets folder nor the .json ending. It is the exact string
            // that OpenWindow and the section's slotTemplate fields use.
            const auto loaded = templates.LoadFile(std::string("events/mini_merge/traveler/") + name,
                                                   testsupport::SourceDir() / "assets" / "events" / "mini_merge" / "traveler" / (std::string(name) + ".json"));
            EXPECT_TRUE(loaded.ok()) << name << ": " << loaded.Describe();
        }
        ui.SetSprites(&pictures);
        // The deleter does nothing because the world owns the registry. The pointer only satisfies
        // interfaces that take a shared_ptr, and no copy may be used after the world is gone.
        sharedTemplates = std::shared_ptr<const platform::scene::TemplateRegistry>(&templates, [](const auto*) {});
        // What the game's container does for the book's views as they are made.
        templates.SetInjector([this](platform::scene::Component& component) {
            // Reads sharedTemplates when a component is made, so the pointer has to be set before
            // the first section is instantiated.
            if (auto* section = dynamic_cast<MM::MiniMergeCollectionsSectionView*>(&component)) section->Construct(sharedTemplates);
        });
        canvas = scene.CreateNode("Canvas");
        canvas->AddComponent<platform::ui::RectTransform>();
        canvas->AddComponent<platform::ui::Canvas>();
    }

    // The voyage with a book of these "progressCollections" rows in place of the shipped one.
    void UseBook(const nlohmann::json& rows) {
        namespace fs = std::filesystem;
        // All the shipped data is copied first and one file is then overwritten, so the other
        // tables stay as shipped. Without an overwrite option the copy throws on files that
        // already exist, so call this once per world.
        fs::copy(testsupport::SourceDir() / "Orchardy" / "Resources" / "Data", content.path() / "Data", fs::copy_options::recursive);
        // The unnamed stream closes at the end of this statement, so the rows are on disk before
        // the repository loads them.
        std::ofstream(content.path() / "Data" / "mm_voyage_progressCollections.json") << rows.dump();
        data->repository = std::make_unique<MM::MiniMergeEventRepository>(
            std::make_unique<Orchardy::Scripts::Data::ResourcesFileProvider>(content.path()));
        data->repository->Load("miniMergeEvent");
    }

    // The voyage, started and active.
    std::shared_ptr<MM::MiniMergeTravelerEvent> Start() {
        event = Make();
        const auto run = Run(-1, 24);
        Activate(*event, run);
        EXPECT_TRUE(event->isActivated());
        return event;
    }

    // Needs Start first, since the window is constructed with the stored event. Returns null after
    // recording a failure, because ASSERT macros need a void function.
    MM::MiniMergeCollectionsWindow* OpenWindow() {
        platform::scene::Node* made = templates.Instantiate("events/mini_merge/traveler/MiniMergeCollectionsWindow", *canvas);
        EXPECT_NE(made, nullptr);
        auto* window = made ? made->GetComponent<MM::MiniMergeCollectionsWindow>() : nullptr;
        EXPECT_NE(window, nullptr);
        if (!window) return nullptr;
        window->Construct(event, bookRewards, nullptr, saves, sharedTemplates, &broker);
        window->Setup(MM::MiniMergeCollectionsWindowData{});
        return window;
    }

    // Every item of the book.
    std::vector<std::string> BookItems() const {
        std::vector<std::string> ids;
        for (const auto& input : MM::MiniMergeCollectionBook::Build(*event, false).inputs)
            ids.insert(ids.end(), input.itemIds.begin(), input.itemIds.end());
        return ids;
    }
    void DiscoverAll() {
        // BookItems returns its own list of ids, so marking an item cannot disturb the loop.
        for (const auto& id : BookItems()) event->MarkDiscovered(id);
    }
    // Lets every running animation end.
    void Play(double seconds = 4) {
        // A test that wants to look at an animation halfway passes fewer seconds than it lasts.
        time.Seconds(seconds);
        // The screen's own frame: what was destroyed goes.
        ScreenshotWorld::loop.RunFrame(1.0f / 60);
    }

    // The sprites come from a base class, so they exist before this wrapper takes its reference
    // and outlive it. The same holds for the containers that bookRewards refers to.
    BookSprites pictures{sprites};
    testsupport::TempDir content;
    rx::CompositeDisposable disposables;
    std::shared_ptr<BookRewards> bookRewards = std::make_shared<BookRewards>(containers);
    std::shared_ptr<const platform::scene::TemplateRegistry> sharedTemplates;
    std::shared_ptr<MM::MiniMergeTravelerEvent> event;
    platform::scene::Node* canvas = nullptr;
};

} // namespace booktest
