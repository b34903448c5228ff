#pragma once
#include "bot/BotPlan.h"
#include "bot/GameClock.h"

#include "platform/math/Vector.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace di {
class Container;
}
namespace platform::input {
class ScriptedInputBackend;
}
namespace platform::scene {
class Node;
class Scene;
class SceneManager;
} // namespace platform::scene
namespace platform::ads {
class ConsentFormView;
class LocalAdMediation;
}
namespace platform::store {
class LocalStore;
class PurchaseSheetView;
}
namespace platform::view {
class Camera;
}
namespace platform::ui {
class Button;
}
namespace Orchardy::Scripts::UI {
class BadgeHolderView;
}
namespace Orchardy::Scripts::Story {
class TutorialWindow;
}
namespace Orchardy::Scripts::MergeField {
class HexCell;
class MergeFieldState;
}
namespace Orchardy::Scripts::Orders {
class IOrdersService;
class IItemStorageService;
class BoosterInfoBoxView;
class InfoBoxView;
class ItemStorageButton;
class TowerButton;
} // namespace Orchardy::Scripts::Orders
namespace Orchardy::Scripts::MergeScreen {
class MergeFieldRewardView;
}
namespace Orchardy::Scripts::Core::Scenes {
class ISceneService;
}
namespace Orchardy::Scripts::Core {
class IWindowService;
}
namespace Orchardy::Scripts::Story {
class IStoryService;
}
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}
namespace Orchardy::Scripts::Events::HatTrick {
class IHatTrickSpecialEvent;
class HatTrickWidget;
} // namespace Orchardy::Scripts::Events::HatTrick
namespace Orchardy::Scripts::MiniMerge {
class MiniMergeCamera;
}
namespace Orchardy::Scripts::Quests {
class FamiliarQuestOrderBadge;
class IFamiliarQuestService;
}
namespace Orchardy::Scripts::MergeScreen::Tools {
class FlaskView;
class IPotTableService;
class MortarView;
class PotView;
} // namespace Orchardy::Scripts::MergeScreen::Tools

namespace bot {

// A player that plays the booted game through its pointer: before each frame
// it looks at what shows (windows, the tower's buttons, the merge field, the
// order cards and the pots) and, when its last gesture has played out, writes
// the next one into the scripted input at the screen points the cameras and
// rects give. It reads the game's state only to see what a player sees and
// never changes it any other way.
class Bot {
public:
    struct Setup {
        // The game's services; their container starts during the boot.
        di::Container* project = nullptr;
        platform::scene::SceneManager* scenes = nullptr;
        platform::input::ScriptedInputBackend* input = nullptr;
        GameClock* clock = nullptr;
        // Progress lines go here, one per line, flushed at once.
        std::FILE* out = stdout;
        // The output size in pixels, where screen-wide gestures go.
        platform::Vector2 screenSize{540, 960};
        // The ad stand-in: its consent form is looked for only while it asks
        // (null: looked for every frame).
        const platform::ads::LocalAdMediation* ads = nullptr;
        // The store stand-in: its purchase sheet is looked for only while a
        // purchase waits for an answer (null: looked for every frame).
        const platform::store::LocalStore* store = nullptr;
        // Whether the bot taps prices in real money and pays at the store's sheet. Off for a
        // player's run; on for the tests that kill the game around a purchase, which need one.
        bool buysWithMoney = false;
    };

    explicit Bot(Setup setup);

    // Reads the screen and, when it is the bot's turn, queues the next gesture.
    void BeforeFrame();
    // True while nothing is left to do but wait (energy, a brewing, a cooldown):
    // the run may then step more game time per frame.
    bool idle() const { return idle_; }
    int playerLevel() const { return level_; }
    // Writes the closing progress line.
    void Finish();

private:
    enum class Screen { None, Loading, Tower, MergeScreen, Other };

    // What a search of the scenes found, kept between frames: a board of a
    // thousand order cards makes every search walk them all. It is searched
    // again once its object is gone or another scene is active, and, while
    // nothing was found, once every kSearchAgainFrames if the scenes gained
    // anything since (platform::scene::SceneAdditions).
    template <class T>
    struct Kept {
        platform::scene::Ref<T> found;
        const platform::scene::Scene* scene = nullptr;
        int64_t searchedAt = 0;
        uint64_t additionsAt = 0;
        bool searched = false;
    };
    static constexpr int64_t kSearchAgainFrames = 30;
    template <class T, class Search>
    T* Keep(Kept<T>& kept, Search&& search) const;

    // The board of orders, watched instead of read every frame: an order
    // come, gone or replaced, or one whose status moved, marks it changed, and
    // only then is it read again (a board of a thousand orders is a thousand
    // reads).
    struct OrderWatch {
        std::weak_ptr<Orchardy::Scripts::Orders::IOrdersService> service;
        rx::CompositeDisposable board;
        std::map<int32_t, rx::Disposable> statuses;
        bool tracked = false;
        bool seen = false;
        std::vector<SeenOrder> open;
        // Orders brewed and waiting for their claim, kept by their statuses.
        std::set<int32_t> brewedIds;
        // An order left the board since it was last tracked.
        bool removed = false;
    };
    // The watch on `orders`, started afresh when the scene's service is another.
    OrderWatch& WatchOrders(const std::shared_ptr<Orchardy::Scripts::Orders::IOrdersService>& orders);

    Screen CurrentScreen() const;
    bool AnswerConsentForm();
    bool AnswerPurchaseSheet();
    bool HandleWindows();
    platform::ui::Button* FreeTake(platform::scene::Node& window, std::string& what) const;
    bool StoryLeads();
    bool HandleTutorial(Orchardy::Scripts::Story::TutorialWindow& tutorial);
    std::optional<platform::Vector2> ScreenOfOffset(std::pair<int32_t, int32_t> offset) const;
    bool HandleTower();
    bool OpenIfItsDotShows(platform::ui::Button& button);
    bool OpenTowerControlToClaim();
    bool LeaveScreen();
    bool HandleBoard();
    bool BoardShown() const;
    platform::view::Camera* BoardCamera() const;
    bool OpenWidgetToClaim();
    bool ChoreAffordable() const;
    bool FlaskChoreWaits() const;
    bool HandleMergeScreen();
    bool HandlePots();
    bool ClaimBrewedOrder(di::Container& scene);
    Orchardy::Scripts::MergeScreen::Tools::PotView* FrontPot();
    di::Container* ActiveSceneContainer() const;
    platform::scene::Node* MergeScreenNode(const char* name) const;
    platform::view::Camera* MergeScreenCamera() const;
    static platform::Vector2 ScreenOfCell(const platform::view::Camera& camera, const Orchardy::Scripts::MergeField::HexCell& cell);
    std::vector<SeenCell> SeeField(di::Container& scene) const;
    const std::vector<SeenOrder>& SeeOrders(di::Container& scene);
    SeenTools SeeTools(di::Container& scene) const;
    void TrackProgress();
    void TrackOrders(di::Container* scene);
    void Line(const std::string& what);

    void Tap(platform::Vector2 at, int settleFrames);
    void Drag(platform::Vector2 from, platform::Vector2 to, int settleFrames, int holdFrames = 0);
    bool TapNode(const platform::scene::Node& node, int settleFrames);
    // A tap on a control in a scrolled strip (the orders panel): a control
    // clipped outside the strip's viewport is swiped into it first, and this
    // look's action is that swipe.
    bool TapInStrip(const platform::scene::Node& node, int settleFrames);
    bool RetryFailedBoot();

    Setup setup_;
    int waitFrames_ = 0;
    bool idle_ = false;
    // A tutorial step is on the screen: only its gestures are played.
    bool tutorialShown_ = false;
    int storyWaitLooks_ = 0;
    int storyStep_ = -1;
    int idleLooks_ = 0;
    int level_ = 0;
    int day_ = 0;
    // Taps on one window that changed nothing; the next tap tries its next button.
    std::string lastWindow_;
    int windowTries_ = 0;
    // Taps per window name since no window was last shown.
    std::map<std::string, int> windowTaps_;
    // The same field move again with nothing changed counts as stuck.
    FieldMove lastMove_;
    std::string lastFieldKey_;
    int stuckMoves_ = 0;
    // Moves that changed nothing, each with the frame it may be tried again.
    std::vector<std::pair<FieldMove, int64_t>> refused_;
    // The storage slot to take back once its shelf opens; -1 for none.
    int releaseSlot_ = -1;
    // Taps on the box of rewards paid while the field was away that placed nothing.
    int pendingTapsUnchanged_ = 0;
    std::string pendingFieldKey_;
    int64_t pendingRestUntil_ = 0;
    // The cell whose item was selected to be sold by the info box on the next look.
    int sellCell_ = -1;
    // Looks spent waiting for the choice window's pick button.
    int pickWaits_ = 0;
    std::vector<int> completedOrders_;
    // Kinds (chain, level) dropped on the flask that it did not take.
    std::set<std::pair<std::string, int>> flaskRefused_;
    // Per tower badge: what its red dot said when it was last opened, and when (game time).
    std::map<std::string, std::pair<std::string, std::chrono::nanoseconds>> badgesOpened_;
    // The event board's moves, as the field's: the last one, what the board held, and rested ones.
    BoardMove lastBoardMove_;
    std::string lastBoardKey_;
    int boardStuck_ = 0;
    std::vector<std::pair<BoardMove, int64_t>> boardRefused_;
    int64_t bookRestUntil_ = 0;
    int64_t energyAskRestUntil_ = 0;
    // A move was made on the board since it was last left.
    bool boardPlayed_ = false;
    int64_t doorRestUntil_ = 0;
    // The day and chore last seen in the tower.
    std::pair<int, int> lastChore_{0, 0};
    // Game time of the last look in the tower.
    std::chrono::nanoseconds lastInTower_{0};
    bool started_ = false;
    int64_t frame_ = 0;
    mutable Kept<platform::ads::ConsentFormView> consentForm_;
    mutable Kept<platform::store::PurchaseSheetView> purchaseSheet_;
    mutable Kept<platform::scene::Node> mergeScreenCamera_;
    mutable Kept<platform::scene::Node> potTable_;
    mutable Kept<Orchardy::Scripts::Orders::TowerButton> towerButton_;
    mutable Kept<Orchardy::Scripts::MergeScreen::Tools::FlaskView> flask_;
    OrderWatch orderWatch_;
    mutable Kept<Orchardy::Scripts::MergeScreen::Tools::MortarView> mortar_;
    mutable Kept<Orchardy::Scripts::Orders::ItemStorageButton> storageButton_;
    mutable Kept<Orchardy::Scripts::MergeScreen::MergeFieldRewardView> pendingRewards_;
    mutable Kept<Orchardy::Scripts::Orders::BoosterInfoBoxView> boosterInfo_;
    mutable Kept<Orchardy::Scripts::Orders::InfoBoxView> infoBox_;
    mutable Kept<Orchardy::Scripts::UI::BadgeHolderView> orderWidgets_;
    mutable Kept<Orchardy::Scripts::MiniMerge::MiniMergeCamera> boardCamera_;
    mutable Kept<Orchardy::Scripts::Quests::FamiliarQuestOrderBadge> familiarCard_;
    mutable Kept<Orchardy::Scripts::Events::HatTrick::HatTrickWidget> hatTrickCard_;
    // Taps on the card's claim while it kept showing.
    int hatTrickClaimTaps_ = 0;
    // Swipes of a strip in a row towards a control that has not come into view.
    int stripSwipes_ = 0;
    // Services of the project's container read before every frame or look,
    // resolved once and kept weakly rather than looked up each time.
    template <class T>
    std::shared_ptr<T> ProjectService(std::weak_ptr<T>& kept) const;
    mutable std::weak_ptr<Orchardy::Scripts::Core::Scenes::ISceneService> sceneService_;
    mutable std::weak_ptr<Orchardy::Scripts::Progress::IPlayerProgressService> progressService_;
    mutable std::weak_ptr<Orchardy::Scripts::Core::IWindowService> windowService_;
    mutable std::weak_ptr<Orchardy::Scripts::Story::IStoryService> storyService_;
    mutable std::weak_ptr<Orchardy::Scripts::Rewards::ICurrencyService> currencyService_;
    mutable std::weak_ptr<Orchardy::Scripts::Data::IStaticDataService> staticDataService_;
    mutable std::weak_ptr<Orchardy::Scripts::Quests::IFamiliarQuestService> familiarService_;
    mutable std::weak_ptr<Orchardy::Scripts::Events::HatTrick::IHatTrickSpecialEvent> hatTrickService_;
    // The same for the active scene's container, kept with the container it
    // came from: another scene's container resolves it anew.
    template <class T>
    struct KeptInScene {
        std::weak_ptr<di::Container> scene;
        std::weak_ptr<T> service;
    };
    template <class T>
    std::shared_ptr<T> SceneService(KeptInScene<T>& kept, di::Container& scene) const;
    mutable KeptInScene<Orchardy::Scripts::Orders::IOrdersService> ordersService_;
    mutable KeptInScene<Orchardy::Scripts::MergeField::MergeFieldState> fieldState_;
    mutable KeptInScene<Orchardy::Scripts::MergeScreen::Tools::IPotTableService> potTableService_;
    mutable KeptInScene<Orchardy::Scripts::Orders::IItemStorageService> itemStorage_;
};

} // namespace bot
