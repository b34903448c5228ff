#include "bot/Bot.h"

#include "core/scenes/ISceneService.h"
#include "ui/boot/BootFailureView.h"
#include "platform/ui/CanvasGroup.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/BrewSkipperBoosterFieldItem.h"
#include "merge_field/model/ClonerBoosterFieldItem.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/model/SplitterBoosterFieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/HexCoordinates.h"
#include "merge_field/model/MergeFieldState.h"
#include "merge_screen/flask/FlaskView.h"
#include "merge_screen/mortar/MortarView.h"
#include "merge_screen/views/MergeFieldRewardView.h"
#include "merge_screen/tools/pots/PotionCraftEvent.h"
#include "merge_screen/tools/flask/FlaskTool.h"
#include "merge_screen/pot_table/PotTableRenderer.h"
#include "merge_screen/pot_table/PotView.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "orders/IOrdersService.h"
#include "orders/IngredientData.h"
#include "merge_field/model/ItemConfig.h"
#include "orders/OrderData.h"
#include "orders/panel/CompleteOrderButtonView.h"
#include "progress/IPlayerProgressService.h"
#include "progress/days/IPlayerProgressStateData.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/currency/IEnergyStorage.h"
#include "merge_field/boosters/IItemStorageService.h"
#include "orders/storage/ItemStorageButton.h"
#include "orders/storage/ItemStorageSlotView.h"
#include "orders/storage/ItemStorageWindow.h"
#include "orders/info/BoosterInfoBoxView.h"
#include "orders/info/InfoBoxView.h"
#include "orders/storage/TowerButton.h"
#include "orders/windows/ChooseYourRewardCardView.h"
#include "orders/windows/ChooseYourRewardWindow.h"
#include "progress/days/IChoreRequirementData.h"
#include "tower/camera/TowerCameraController.h"
#include "tower/rooms/TowerRoomView.h"
#include "tower/ui/ChooseTowerStyleView.h"
#include "tower/walls/TowerRoomLockedView.h"
#include "tower/ui/DayProgressButton.h"
#include "tower/ui/MergeScreenButton.h"
#include "story/service/IStoryService.h"
#include "story/service/IStorySate.h"
#include "story/steps/tutorial/TutorialStepsData.h"
#include "story/tutorial/window/TutorialWindow.h"
#include "ui/badges/BadgeHolderView.h"
#include "ui/windows/IWindowService.h"
#include "collections/album/StarsShopViews.h"
#include "collections/album/StickerAlbumViews.h"
#include "events/crystal_mine/views/CrystalMineWidget.h"
#include "promotions/black_friday/same_price/BlackFridaySamePriceWindow.h"
#include "promotions/chain/ChainPromotionViews.h"
#include "promotions/diamond_pack/DiamondPackViews.h"
#include "events/starlight_cup/views/StarlightInfoPopup.h"
#include "events/ruvara/RuvaraEventActivationWindow.h"
#include "orders/windows/ChooseYourRewardCardView.h"
#include "quests/familiar/IFamiliarQuestService.h"
#include "events/hat_trick/HatTrickRun.h"
#include "events/hat_trick/IHatTrickSpecialEvent.h"
#include "events/hat_trick/views/HatTrickWidget.h"
#include "quests/familiar/views/FamiliarQuestOrderBadge.h"
#include "events/mini_merge/traveler/book/MiniMergeCollectionsButton.h"
#include "events/mini_merge/traveler/hud/MiniMergeHowToOverlay.h"
#include "events/mini_merge/traveler/hud/MiniMergePendingStackWorldView.h"
#include "events/mini_merge/traveler/stage/MiniMergeStageDoorWorldView.h"
#include "events/mini_merge/views/MiniMergeHudView.h"
#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/model/MiniMergeFieldItem.h"
#include "mini_merge/model/MiniMergeFieldState.h"
#include "mini_merge/model/MiniMergeGeneratorItem.h"
#include "mini_merge/scene/MiniMergeCamera.h"
#include "promotions/disco_party/DiscoPartyViews.h"
#include "promotions/energy_pact/EnergyPactViews.h"
#include "promotions/energy_offers/EnergyOffersViews.h"
#include "promotions/quest_offer/QuestOfferWindow.h"
#include "promotions/starter_pack/StarterPackViews.h"
#include "ui/rewards/RedNotifier.h"
#include "ui/widgets/ProgressBar.h"

#include "platform/ads/ConsentFormView.h"
#include "platform/ads/LocalAdMediation.h"
#include "platform/store/LocalStore.h"
#include "platform/store/PurchaseSheetView.h"
#include "platform/di/Container.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneAdditions.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/scene/FindActive.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/view/Camera.h"

#include <cctype>
#include <limits>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <iterator>
#include <type_traits>

namespace bot {
namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Field = Orchardy::Scripts::MergeField;
namespace Tools = Orchardy::Scripts::MergeScreen::Tools;
namespace Orders = Orchardy::Scripts::Orders;
namespace Progress = Orchardy::Scripts::Progress;
namespace Rewards = Orchardy::Scripts::Rewards;

// Frames a gesture is given to play out before the bot looks again: long
// enough for a merge, a flight or a window's opening to settle.
constexpr int kTapSettle = 20;
constexpr int kDragSettle = 24;
constexpr int kWindowSettle = 30;
// The id of the familiar quest's target among the orders weighed: a goal kept on the field.
constexpr int kFamiliarGoal = -1;
// The id of the hat trick's stage among them: a timed goal kept on the field.
constexpr int kHatTrickGoal = -2;
// Taps on the hat trick card's claim, while it keeps showing, before it is rested.
constexpr int kClaimTapsBeforeRest = 3;
// Swipes of the orders strip towards a card's control before it is tapped where it is.
constexpr int kMostStripSwipes = 6;
// Frames a swipe of a strip is held still before its release: the strip's
// inertia dies down, and it stops under the finger.
constexpr int kSwipeHoldFrames = 30;
// A look with nothing to do; the run steps game time faster meanwhile.
constexpr int kIdleLook = 30;
// Looks in a row with nothing to do before game time steps faster.
constexpr int kIdleLooksBeforeSpeedUp = 2;
// The same field move that changes nothing this many times is given up for a while.
constexpr int kStuckMoves = 3;
// A drag's target that is the flask rather than a cell.
constexpr int kToFlask = -2;
// A move that changed nothing is passed over for this many frames.
constexpr int64_t kRefusedFrames = 3600;
// The open orders weighed for the next move, the board's oldest first: as a
// player looks over the first cards of the panel, not a thousand of them.
constexpr size_t kOrdersWeighed = 12;
// Looks the choice window may take to offer its pick once a card is chosen.
constexpr int kPickPatienceLooks = 10;
// Looks a running story chapter may go without a guided step before the bot
// plays on regardless: the gaps between a chapter's steps last a second or two.
constexpr int kStoryPatienceLooks = 20;
// How long the bot stays in the tower after paying a chore, while the room's
// change and the chore's rewards play.
constexpr int kChoreWatchFrames = 240;
// Taps on one window before the bot gives up on it and taps its Close.
constexpr int kWindowTapsBeforeClose = 12;
// Frames between two asks for energy at none (an advert's 15 energy, a pack for gems).
constexpr int64_t kEnergyAskRestFrames = 3600;
// The most gems the bot pays for the out-of-energy window's pack of energy (its
// price doubles with each pack bought and falls back with time).
constexpr int kMostGemsForEnergy = 40;
// Frames an event board is given to load and fade in after its badge's tap.
constexpr int kBoardLoadFrames = 240;
// A tower badge opened with nothing changed on it is left alone this long.
constexpr std::chrono::hours kBadgeRest{3};
// A player goes back to the tower now and then, between sessions, and comes back
// to the merge screen: its badges are looked at and what the screen's entry
// offers (a choice order's run begun meanwhile) is met, with no chore to pay too.
constexpr std::chrono::hours kTowerVisitEvery{3};
// Below this opacity a control is faded out of sight, and a player would not tap it.
constexpr float kVisibleAlpha = 0.5f;

// What a player's tap would reach: shown, enabled and interactable, and not
// faded out or made click-through by a group above it (the tower fades the
// whole window canvas away while a room's style is chosen, and a window open
// there is neither seen nor reached until the choice is made).
bool Reacts(const platform::ui::Selectable* control) {
    return control && control->isActiveAndEnabled() && control->IsInteractable() &&
           platform::ui::CanvasGroup::BlocksRaycasts(control->node()) &&
           platform::ui::CanvasGroup::EffectiveAlpha(control->node()) >= kVisibleAlpha;
}

// A point of a control's world on the screen: through the camera of its canvas
// when that canvas is drawn by one (the pots' buttons stand in the world).
platform::Vector2 WorldToScreen(const platform::scene::Node& node, platform::Vector2 at) {
    auto* canvas = node.GetComponentInParent<platform::ui::Canvas>(true);
    platform::ui::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    if (root && root->renderMode() != platform::ui::RenderMode::ScreenSpaceOverlay && root->worldCamera())
        return root->worldCamera()->WorldToScreenPoint(at);
    return at;
}

// Where a tap on a control lands: its rect's centre.
platform::Vector2 CentreOnScreen(const platform::scene::Node& node) {
    platform::Vector3 corners[4];
    node.GetComponent<platform::ui::RectTransform>()->GetWorldCorners(corners);
    return WorldToScreen(node, {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
}

// A rect's extent on the screen.
bot::ScreenBox BoxOnScreen(const platform::scene::Node& node, const platform::ui::RectTransform& rect) {
    platform::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    const platform::Vector2 a = WorldToScreen(node, {corners[0].x, corners[0].y});
    const platform::Vector2 b = WorldToScreen(node, {corners[2].x, corners[2].y});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Labels of a window's buttons, best first: what moves a player on before what only closes.
// A button that shows a price in real money buys with it: the bot spends none.
bool SellsForMoney(const platform::ui::Button& button) {
    for (const platform::ui::Text* label : button.node().GetComponentsInChildren<platform::ui::Text>())
        if (label && bot::ShowsMoneyPrice(label->text())) return true;
    return false;
}

// A finished cup round's "Got it" claims the round (and with a trophy starts the
// next): it goes before the window's close, which leaves the round unclaimed.
int ButtonRank(const std::string& name) {
    static const std::array<const char*, 11> kOrder{"Claim", "Collect", "Continue", "Ok", "Next", "Skip", "Complete", "Play", "GotIt", "Close", "Button"};
    for (size_t i = 0; i < kOrder.size(); ++i)
        if (name.find(kOrder[i]) != std::string::npos) return static_cast<int>(i);
    return static_cast<int>(kOrder.size());
}

std::string MinutesSeconds(std::chrono::nanoseconds elapsed) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

} // namespace

Bot::Bot(Setup setup) : setup_(setup) {}

template <class T>
std::shared_ptr<T> Bot::ProjectService(std::weak_ptr<T>& kept) const {
    if (auto found = kept.lock()) return found;
    // Optional here: what a container built without some inputs leaves out; the caller says what it does without.
    auto found = setup_.project->TryResolve<T>();
    kept = found;
    return found;
}

template <class T>
std::shared_ptr<T> Bot::SceneService(KeptInScene<T>& kept, di::Container& scene) const {
    if (auto found = kept.service.lock(); found && kept.scene.lock().get() == &scene) return found;
    // Optional here: scene services (bound only by the scene that holds them).
    auto found = scene.TryResolve<T>();
    platform::scene::Scene* active = setup_.scenes->activeScene();
    auto container = active ? active->containerAs<di::Container>() : nullptr;
    // Kept only for the active scene's own container, the one every caller passes.
    if (container.get() == &scene) {
        kept.scene = container;
        kept.service = found;
    }
    return found;
}

Bot::Screen Bot::CurrentScreen() const {
    if (!setup_.project || !setup_.project->started()) return Screen::Loading;
    auto scenes = ProjectService(sceneService_);
    if (!scenes) return Screen::Loading;
    switch (scenes->currentScene().Value().sceneName) {
    case Core::Scenes::SceneName::TowerScene: return Screen::Tower;
    case Core::Scenes::SceneName::MergeScreenScene: return Screen::MergeScreen;
    case Core::Scenes::SceneName::BaseScene: return Screen::Loading;
    default: return Screen::Other;
    }
}

template <class T, class Search>
T* Bot::Keep(Kept<T>& kept, Search&& search) const {
    const platform::scene::Scene* scene = setup_.scenes->activeScene();
    T* found = kept.found.get();
    const bool again = !found && frame_ - kept.searchedAt >= kSearchAgainFrames;
    const bool stale = !kept.searched || kept.scene != scene || kept.found.expired() || again;
    if (!stale) return found;
    // A search by type that found nothing finds nothing again until the scenes
    // gained a component, a node or an active one: on a board of a thousand
    // cards the walk is most of the look, and skipping it changes no answer.
    // A node is searched by its name, which a rename changes unseen, so it is
    // always searched again.
    if constexpr (!std::is_same_v<T, platform::scene::Node>) {
        if (again && kept.scene == scene && !kept.found.expired() && kept.additionsAt == platform::scene::SceneAdditions()) {
            kept.searchedAt = frame_;
            return nullptr;
        }
    }
    found = search();
    kept.found = found;
    kept.scene = scene;
    kept.searchedAt = frame_;
    kept.additionsAt = platform::scene::SceneAdditions();
    kept.searched = true;
    return found;
}

void Bot::BeforeFrame() {
    ++frame_;
    if (AnswerConsentForm()) return;
    if (AnswerPurchaseSheet()) return;
    if (CurrentScreen() == Screen::Loading) {
        RetryFailedBoot();
        return;
    }
    if (!started_) {
        started_ = true;
        TrackProgress();
        Line("start");
    }
    TrackProgress();
    di::Container* scene = ActiveSceneContainer();
    TrackOrders(CurrentScreen() == Screen::MergeScreen && scene && scene->started() ? scene : nullptr);
    if (!setup_.input->empty()) return;
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    idle_ = false;
    tutorialShown_ = false;
    if (HandleWindows()) {
        idleLooks_ = 0;
        return;
    }
    const Screen screen = CurrentScreen();
    const bool storyLeads = StoryLeads();
    const bool held = tutorialShown_ || storyLeads;
    // An event board opens over the tower or the merge screen, whose scene stays
    // the current one: while it shows, only the board is played.
    if (!held && BoardShown()) {
        if (HandleBoard()) {
            idleLooks_ = 0;
            return;
        }
    } else if (!held && ((screen == Screen::Tower && HandleTower()) || (screen == Screen::MergeScreen && HandleMergeScreen()) ||
                         (screen == Screen::Other && LeaveScreen()))) {
        idleLooks_ = 0;
        return;
    }
    // Only the merge screen waits on the clock (energy, brewings, cooldowns); elsewhere
    // a pause is an animation or a story beat, which frames end, not game time.
    idle_ = screen == Screen::MergeScreen && ++idleLooks_ >= kIdleLooksBeforeSpeedUp;
    waitFrames_ = kIdleLook;
}

// Between a chapter's guided steps the field holds the items the next step
// points at, and the tower the button it raises; a player waits for the story.
bool Bot::StoryLeads() {
    auto story = ProjectService(storyService_);
    const bool running = story && story->isChapterRunning();
    const int step = running ? story->state().stepIndex() : -1;
    // Each step has its own patience; a guided step on the screen needs none.
    if (tutorialShown_ || step != storyStep_) storyWaitLooks_ = 0;
    storyStep_ = step;
    if (!running || tutorialShown_) return false;
    return ++storyWaitLooks_ <= kStoryPatienceLooks;
}

// A boot that could not reach the servers stops on its failure screen; a
// player taps Retry there, as the bot does once the button takes taps.
bool Bot::RetryFailedBoot() {
    auto* failure = setup_.scenes->FindFirstObjectOfType<Core::BootFailureView>();
    if (!failure || failure->isHiding() || !setup_.input->empty() || !Reacts(failure->retryButton())) return false;
    // The popup is built once unseen at the boot's start; only a shown one is there to tap.
    const auto* group = failure->node().GetComponent<platform::ui::CanvasGroup>();
    if (group && group->alpha < 0.5f) return false;
    Line("boot failed; retry");
    return TapNode(failure->retryButton()->node(), kTapSettle);
}

// The advert consent question covers everything, at the boot or whenever it
// comes back; a player answers it before anything else can be tapped.
bool Bot::AnswerConsentForm() {
    if (setup_.ads && !setup_.ads->consentFormOpen()) return false;
    auto* form = Keep(consentForm_, [this] { return setup_.scenes->FindFirstObjectOfType<platform::ads::ConsentFormView>(); });
    if (!form || !form->showing()) return false;
    if (setup_.input->empty() && Reacts(form->acceptButton())) TapNode(form->acceptButton()->node(), kTapSettle);
    return true;
}

// The store's purchase sheet covers the game the same way; the bot pays what it chose to buy.
bool Bot::AnswerPurchaseSheet() {
    if (setup_.store && setup_.store->prompts().empty()) return false;
    auto* sheet = Keep(purchaseSheet_, [this] { return setup_.scenes->FindFirstObjectOfType<platform::store::PurchaseSheetView>(); });
    if (!sheet || !sheet->showing()) return false;
    // A player's bot spends no real money: every purchase it is asked to confirm is declined.
    platform::ui::Button* answer = setup_.buysWithMoney ? sheet->buyButton() : sheet->cancelButton();
    if (setup_.input->empty() && Reacts(answer)) TapNode(answer->node(), kTapSettle);
    return true;
}

void Bot::TrackProgress() {
    auto progress = ProjectService(progressService_);
    if (!progress) return;
    const int level = progress->playerLevelRx().Value();
    const int day = progress->progressData().currentDay();
    const bool levelUp = level_ != 0 && level > level_;
    const bool newDay = day_ != 0 && day > day_;
    level_ = level;
    day_ = day;
    if (levelUp) Line("level up");
    if (newDay) Line("new day");
    // What the flask did not know yet it may take on a later day.
    if (newDay) flaskRefused_.clear();
}

Bot::OrderWatch& Bot::WatchOrders(const std::shared_ptr<Orders::IOrdersService>& orders) {
    OrderWatch& watch = orderWatch_;
    if (watch.service.lock() == orders) return watch;
    watch.board.Clear();
    watch.statuses.clear();
    watch.brewedIds.clear();
    watch.removed = false;
    watch.service = orders;
    const auto changed = [this] { orderWatch_.tracked = orderWatch_.seen = false; };
    // Each order's status keeps the set of brewed ones up to date, so a change
    // of one order is one update, not a read of the whole board.
    const auto watchStatus = [this, changed](int32_t id, const std::shared_ptr<Orders::OrderData>& order) {
        orderWatch_.statuses.erase(id);
        orderWatch_.brewedIds.erase(id);
        if (order)
            orderWatch_.statuses[id] = order->statusRx().Subscribe([this, changed, id](const Orders::EOrderStatus& status) {
                if (status == Orders::EOrderStatus::Completed) orderWatch_.brewedIds.insert(id);
                else orderWatch_.brewedIds.erase(id);
                changed();
            });
    };
    const auto& board = orders->ordersRx();
    board.ObserveAdd()
        .Subscribe([changed, watchStatus](const auto& added) {
            watchStatus(added.key, added.value);
            changed();
        })
        .AddTo(watch.board);
    board.ObserveReplace()
        .Subscribe([changed, watchStatus](const auto& replaced) {
            watchStatus(replaced.key, replaced.newValue);
            changed();
        })
        .AddTo(watch.board);
    board.ObserveRemove()
        .Subscribe([this, changed](const auto& removed) {
            orderWatch_.statuses.erase(removed.key);
            orderWatch_.brewedIds.erase(removed.key);
            orderWatch_.removed = true;
            changed();
        })
        .AddTo(watch.board);
    for (const auto& [id, order] : board) watchStatus(id, order);
    watch.tracked = watch.seen = false;
    // Orders remembered from another board are looked for on this one.
    watch.removed = true;
    return watch;
}

void Bot::TrackOrders(di::Container* scene) {
    if (!scene) return;
    auto orders = SceneService(ordersService_, *scene);
    if (!orders) return;
    OrderWatch& watch = WatchOrders(orders);
    if (watch.tracked) return;
    watch.tracked = true;
    // An order seen completed that leaves the board was claimed; only a board
    // that lost an order can have lost one of them.
    if (std::exchange(watch.removed, false))
        for (auto it = completedOrders_.begin(); it != completedOrders_.end();) {
            if (orders->ordersRx().Contains(*it)) {
                ++it;
                continue;
            }
            it = completedOrders_.erase(it);
            // A damaged clock file may hold the largest count; it stays there.
            if (setup_.clock->ordersDone < std::numeric_limits<int64_t>::max()) ++setup_.clock->ordersDone;
            Line("order claimed");
        }
    for (const int32_t id : watch.brewedIds)
        if (std::find(completedOrders_.begin(), completedOrders_.end(), id) == completedOrders_.end()) completedOrders_.push_back(id);
}

void Bot::Line(const std::string& what) {
    int coins = 0;
    if (auto currency = ProjectService(currencyService_)) coins = currency->coinStorage().amountRx().Value();
    int xp = 0;
    if (auto progress = ProjectService(progressService_)) xp = progress->playerLevelXpProgressRx().Value();
    std::fprintf(setup_.out, "[bot] %s level %d xp %d coins %d orders %lld day %d: %s\n", MinutesSeconds(setup_.clock->elapsed()).c_str(),
                 level_, xp, coins, static_cast<long long>(setup_.clock->ordersDone), day_, what.c_str());
    std::fflush(setup_.out);
}

void Bot::Finish() {
    if (started_) Line("stop");
}

bool Bot::HandleWindows() {
    auto windows = ProjectService(windowService_);
    if (!windows) return false;
    platform::scene::Node* canvas = windows->windowCanvas();
    if (!canvas) return false;
    // The last active window on the canvas is the one on top.
    for (size_t i = canvas->childCount(); i-- > 0;) {
        platform::scene::Node* window = canvas->GetChild(i);
        if (!window || !window->activeInHierarchy()) continue;
        if (auto* tutorial = window->GetComponentInChildren<Orchardy::Scripts::Story::TutorialWindow>()) {
            // A step whose control is not there to use yet (a claim before its
            // brewing ends, a message still appearing) is waited for: play below
            // the window would move the very items the step points at.
            tutorialShown_ = !tutorial->isCompleted();
            return HandleTutorial(*tutorial);
        }
        // A chest that lets the player pick asks for a card, then for the pick; its
        // Close would leave the chest full, and the bot would only open it again.
        if (auto* choice = window->GetComponentInChildren<Orders::ChooseYourRewardWindow>()) {
            if (Reacts(choice->pickButton())) return TapNode(choice->pickButton()->node(), kWindowSettle);
            // The pick button slides in after the card is chosen; a window that
            // never offers it is closed as any other.
            if (choice->selected() && pickWaits_ < kPickPatienceLooks) {
                ++pickWaits_;
                waitFrames_ = kTapSettle;
                return true;
            }
            if (!choice->selected()) {
                pickWaits_ = 0;
                const auto& cards = choice->cards();
                for (size_t i = 0; i < cards.size(); ++i) {
                    auto* card = cards[(i + static_cast<size_t>(windowTries_)) % cards.size()].get();
                    if (card && Reacts(card->button())) {
                        ++windowTries_;
                        return TapNode(card->button()->node(), kWindowSettle);
                    }
                }
            }
        }
        // The queen's choice is made, not closed (its Close would leave the order
        // without its card and bring the window back at the next visit): past its
        // page a card is picked, then taken; a page still changing is waited for.
        if (auto* queen = window->GetComponentInChildren<Orchardy::Scripts::Events::Ruvara::RuvaraEventActivationWindow>();
            queen && !queen->confirmed()) {
            if (queen->phase() == 1 && queen->selectedCard() < 0)
                for (const auto& ref : queen->cards())
                    if (auto* card = ref.get(); card && card->node().activeInHierarchy() && Reacts(card->button())) {
                        pickWaits_ = 0;
                        return TapNode(card->button()->node(), kWindowSettle);
                    }
            if (Reacts(queen->goButton())) {
                pickWaits_ = 0;
                if (queen->phase() == 1) Line("took the queen's card");
                return TapNode(queen->goButton()->node(), kWindowSettle);
            }
            // The cards come in after the page: waited for, then closed as any window that never offers them.
            if (pickWaits_ < kPickPatienceLooks) {
                ++pickWaits_;
                waitFrames_ = kTapSettle;
                return true;
            }
        }
        // The storage's shelf: the slot asked for is taken back; then its Close, as in any window.
        if (auto* shelf = window->GetComponentInChildren<Orders::ItemStorageWindow>()) {
            const int slot = std::exchange(releaseSlot_, -1);
            const auto& slots = shelf->slots();
            if (slot >= 0 && slot < static_cast<int>(slots.size()) && slots[static_cast<size_t>(slot)] &&
                Reacts(slots[static_cast<size_t>(slot)]->itemButton()))
                return TapNode(slots[static_cast<size_t>(slot)]->itemButton()->node(), kWindowSettle);
        }
        std::vector<platform::ui::Button*> buttons;
        for (platform::ui::Button* button : window->GetComponentsInChildren<platform::ui::Button>())
            if (Reacts(button) && (setup_.buysWithMoney || !SellsForMoney(*button))) buttons.push_back(button);
        if (buttons.empty()) continue;
        std::stable_sort(buttons.begin(), buttons.end(),
                         [](auto* a, auto* b) { return ButtonRank(a->node().name()) < ButtonRank(b->node().name()); });
        // What the window gives for free (a free roll or card, a buy with stars) comes
        // before its claims and its close; the taps after it go on down the list.
        std::string took;
        if (platform::ui::Button* free = FreeTake(*window, took); free && Reacts(free)) {
            const auto at = std::find(buttons.begin(), buttons.end(), free);
            if (at != buttons.end()) std::rotate(buttons.begin(), at, at + 1);
            else took.clear();
        } else took.clear();
        // Taps are counted per window while windows keep showing: one that opens
        // another over itself on every tap (the energy pact's locked claims open
        // their notice) is still closed after its share of taps.
        auto [taps, fresh] = windowTaps_.try_emplace(window->name(), 0);
        if (!fresh) ++taps->second;
        windowTries_ = taps->second;
        lastWindow_ = window->name();
        // A window still there after this many taps changes nothing more: it is
        // closed, so its claims are not tapped for good.
        if (windowTries_ >= kWindowTapsBeforeClose)
            for (platform::ui::Button* button : buttons)
                if (button->node().name() == "Close") {
                    windowTries_ = 0;
                    taps->second = 0;
                    return TapNode(button->node(), kWindowSettle);
                }
        // A button that leaves the window open is followed by the next one.
        platform::ui::Button* pick = buttons[static_cast<size_t>(windowTries_) % buttons.size()];
        if (!took.empty() && pick == buttons.front()) Line("took " + took + " in " + window->name());
        else if (ButtonRank(pick->node().name()) <= 1 || pick->node().name() == "GotIt") Line("claimed in " + window->name());
        TapNode(pick->node(), kWindowSettle);
        return true;
    }
    lastWindow_.clear();
    windowTries_ = 0;
    windowTaps_.clear();
    return false;
}

// A window's button that takes what it offers for nothing: the disco party's
// free roll, the chain's open card while it reads "FREE", an offer of the
// stars shop the stars pay for (its button shows only then), the album's way
// into that shop while its dot counts an offer the stars afford. `what` names it.
platform::ui::Button* Bot::FreeTake(platform::scene::Node& window, std::string& what) const {
    namespace Promotions = Orchardy::Scripts::Promotions;
    namespace Collections = Orchardy::Scripts::Collections;
    // A how-to laid over its window (the vitrage's, the cup's) is read and closed
    // first: what lies below it waits for it.
    if (auto* howTo = window.GetComponentInChildren<Orchardy::Scripts::Events::StarlightCup::StarlightInfoPopup>();
        howTo && howTo->isShowing() && Reacts(howTo->closeButton())) {
        what = "the how-to's OK";
        return howTo->closeButton();
    }
    if (auto* disco = window.GetComponentInChildren<Promotions::DiscoPartyWindow>()) {
        what = "the free roll";
        if (disco->freeTextOpacity() >= kVisibleAlpha) return disco->rollButton();
        // Past its free roll each roll has a price: a paying bot buys the next.
        what = "a paid roll";
        platform::ui::Button* roll = disco->rollButton();
        return setup_.buysWithMoney && roll && SellsForMoney(*roll) ? roll : nullptr;
    }
    if (auto* chain = window.GetComponentInChildren<Promotions::ChainPromotionWindow>()) {
        what = "the free card";
        if (chain->isOfferAnimationInProgress()) return nullptr;
        for (const auto& ref : chain->offersViewList()) {
            Promotions::ChainPromotionItemView* card = ref.get();
            if (!card || card->isLocked() || card->isUnavailable() || !card->priceText()) continue;
            if (card->priceText()->text() == "FREE") return card->buyButton();
            // Asked to buy with money, the bot takes the card on offer whatever it costs.
            if (setup_.buysWithMoney) {
                what = "the card on offer";
                return card->buyButton();
            }
        }
        return nullptr;
    }
    // The packs that sell one bundle each: a paying bot buys it at once, where
    // their close would come first and a run could pass unbought.
    if (auto* diamond = window.GetComponentInChildren<Promotions::DiamondPackOfferWindow>()) {
        what = "the diamond pack";
        return setup_.buysWithMoney ? diamond->buyButton() : nullptr;
    }
    if (auto* starter = window.GetComponentInChildren<Promotions::StarterPackWindow>()) {
        what = "the starter pack";
        return setup_.buysWithMoney ? starter->buyButton() : nullptr;
    }
    // The quest offer's buy turns into a claim once bought, and shows no price then.
    if (auto* offer = window.GetComponentInChildren<Promotions::QuestOfferWindow>(); offer && setup_.buysWithMoney) {
        what = "the quest offer";
        platform::ui::Button* buy = offer->buyButton();
        if (buy && SellsForMoney(*buy)) return buy;
    }
    // The market sale's same-price steps: the step on sale is the one whose price takes taps.
    if (window.GetComponentInChildren<Promotions::BlackFridaySamePriceWindow>() && setup_.buysWithMoney) {
        what = "the same-price step";
        for (platform::ui::Button* step : window.GetComponentsInChildren<platform::ui::Button>())
            if (Reacts(step) && SellsForMoney(*step)) return step;
    }
    // The pact's buy shows only until it is bought; its claims come after.
    if (auto* pact = window.GetComponentInChildren<Promotions::EnergyPactWindow>(); pact && setup_.buysWithMoney) {
        what = "the energy pact";
        const platform::scene::Node* shown = pact->buyButtonContainer();
        if (!shown || shown->activeInHierarchy()) return pact->buyButton();
    }
    if (auto* energy = window.GetComponentInChildren<Promotions::OutOfEnergyWindow>()) {
        if (Reacts(energy->adButton())) {
            what = "the advert's energy";
            return energy->adButton();
        }
        what = "energy for gems";
        const platform::ui::Text* price = energy->energyPriceInGems();
        const std::string label = price ? price->text() : std::string();
        if (label == "FREE") return energy->buyButton();
        const bool number = !label.empty() && label.size() < 7 &&
                            std::all_of(label.begin(), label.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        auto currency = ProjectService(currencyService_);
        const int gems = currency ? currency->gemsStorage().amountRx().Value() : 0;
        return number && std::stoi(label) <= std::min(kMostGemsForEnergy, gems) ? energy->buyButton() : nullptr;
    }
    if (auto* shop = window.GetComponentInChildren<Collections::StickerStarsShopWindow>()) {
        what = "an offer for stars";
        for (const auto& ref : shop->offerViews())
            if (Collections::StarsShopOfferView* offer = ref.get(); offer && Reacts(offer->buyButton())) return offer->buyButton();
        return nullptr;
    }
    if (auto* album = window.GetComponentInChildren<Collections::StickerCollectionMainWindow>()) {
        what = "the stars shop";
        Collections::StickerStarsShopBadge* badge = album->starsShopBadge();
        const auto* dot = badge ? badge->redDot() : nullptr;
        return dot && dot->node().activeInHierarchy() ? badge->button() : nullptr;
    }
    // Over an event board the one question asked is the board's own: "Travel on?"
    // at the voyage's open door, or whether to collect an item now.
    if (BoardShown())
        if (platform::scene::Node* yes = window.FindChildRecursive("Positive")) {
            what = "the board's yes";
            return yes->GetComponent<platform::ui::Button>();
        }
    return nullptr;
}

bool Bot::HandleTutorial(Orchardy::Scripts::Story::TutorialWindow& tutorial) {
    using Type = Orchardy::Scripts::Story::StepControllers::Data::ETutorialInteractionType;
    if (tutorial.isCompleted()) return false;
    const auto& step = tutorial.interactionData();
    if (Reacts(tutorial.tapAnywhereButton())) return TapNode(tutorial.tapAnywhereButton()->node(), kWindowSettle);
    switch (step.interactionType) {
    case Type::TapButton:
    case Type::SkipPotTime: {
        // The control raised for the step: the one named to interact with, inside the highlighted target.
        platform::scene::Node* target = tutorial.FindInteractionTarget();
        if (!target) return false;
        platform::scene::Node* control = step.targetToInteract.empty() || target->name() == step.targetToInteract
                                             ? target
                                             : target->FindChildRecursive(step.targetToInteract);
        if (!control) control = platform::scene::FindActive(target->world(), step.targetToInteract);
        auto* button = control ? control->GetComponent<platform::ui::Button>() : nullptr;
        if (!Reacts(button)) return false;
        return TapNode(*control, kWindowSettle);
    }
    case Type::SlideLeft: {
        const platform::Vector2 size = setup_.screenSize;
        Drag({size.x * 0.75f, size.y * 0.5f}, {size.x * 0.25f, size.y * 0.5f}, kWindowSettle);
        return true;
    }
    case Type::MergeCells:
    case Type::MoveItem: {
        const auto& cells = step.cellsToInteract;
        if (!cells || cells->size() < 2) return false;
        const auto from = ScreenOfOffset((*cells)[0]);
        const auto to = ScreenOfOffset((*cells)[1]);
        if (!from || !to) return false;
        Drag(*from, *to, kDragSettle);
        return true;
    }
    case Type::TapGenerator: {
        const auto& cells = step.cellsToInteract;
        const auto at = cells && !cells->empty() ? ScreenOfOffset((*cells)[0]) : std::nullopt;
        if (!at) return false;
        // The first tap selects, the second produces.
        setup_.input->PressAt(*at).NextFrame().Release().NextFrame(6).PressAt(*at).NextFrame().Release().NextFrame();
        waitFrames_ = kTapSettle;
        return true;
    }
    case Type::TapPot: return HandlePots();
    default: return false;
    }
}

di::Container* Bot::ActiveSceneContainer() const {
    platform::scene::Scene* active = setup_.scenes->activeScene();
    return active ? active->containerAs<di::Container>().get() : nullptr;
}

platform::scene::Node* Bot::MergeScreenNode(const char* name) const {
    platform::scene::Scene* active = setup_.scenes->activeScene();
    platform::scene::Node* root = active ? active->Find("MergeScreenScene") : nullptr;
    return root ? root->FindChildRecursive(name) : nullptr;
}

platform::view::Camera* Bot::MergeScreenCamera() const {
    platform::scene::Node* node = Keep(mergeScreenCamera_, [this] { return MergeScreenNode("MergeScreenCamera"); });
    return node ? node->GetComponent<platform::view::Camera>() : nullptr;
}

platform::Vector2 Bot::ScreenOfCell(const platform::view::Camera& camera, const Field::HexCell& cell) {
    const platform::Vector3 at = Field::HexCoordinates::ToPosition(cell.coordinates());
    return camera.camera().WorldToScreenPoint({at.x, at.y});
}

std::optional<platform::Vector2> Bot::ScreenOfOffset(std::pair<int32_t, int32_t> offset) const {
    di::Container* scene = ActiveSceneContainer();
    auto state = scene ? SceneService(fieldState_, *scene) : nullptr;
    const Field::HexCell* cell = state ? state->At(offset.first, offset.second) : nullptr;
    auto* camera = MergeScreenCamera();
    if (!camera || !cell) return std::nullopt;
    return ScreenOfCell(*camera, *cell);
}

// A flask chore's goal is a fill stage, one to three; a coin chore's is its price.
bool Bot::FlaskChoreWaits() const {
    auto progress = ProjectService(progressService_);
    if (!progress || progress->isComingSoonActive() || progress->isChoreFulfilledRx().Value()) return false;
    const auto requirement = progress->dayChoreRequirementData();
    return requirement && requirement->goal() >= 1 && requirement->goal() <= Tools::FlaskTool::_MAX_STAGES;
}

bool Bot::ChoreAffordable() const {
    auto progress = ProjectService(progressService_);
    return progress && !progress->isComingSoonActive() && progress->isChoreFulfilledRx().Value();
}

bool Bot::HandleTower() {
    lastInTower_ = setup_.clock ? setup_.clock->elapsed() : std::chrono::nanoseconds(0);
    auto progress = ProjectService(progressService_);
    const std::pair<int, int> chore = progress ? std::pair{progress->progressData().currentDay(),
                                                            static_cast<int>(progress->progressData().currentChoreIndexRx().Value())}
                                               : std::pair{0, 0};
    // A room that opens cracks its wall and waits for a tap on it.
    auto* tower = setup_.scenes->FindFirstObjectOfType<Orchardy::Scripts::Tower::TowerCameraController>();
    for (auto* wall : tower ? setup_.scenes->FindObjectsOfType<Orchardy::Scripts::Tower::TowerRoomLockedView>()
                            : std::vector<Orchardy::Scripts::Tower::TowerRoomLockedView*>{}) {
        auto* room = wall->node().GetComponentInParent<Orchardy::Scripts::Tower::TowerRoomView>();
        if (!wall->readyForUnlock() || !room) continue;
        const platform::Vector3 at = room->node().position();
        const platform::Vector2 centre = room->roomBounds().center();
        Tap(tower->cam().camera().WorldToScreenPoint({at.x + centre.x, at.y + centre.y}), kWindowSettle * 2);
        return true;
    }
    // A renovation asks which style the room takes: one is picked, then submitted.
    auto* styles = setup_.scenes->FindFirstObjectOfType<Orchardy::Scripts::Tower::ChooseTowerStyleView>();
    if (styles && styles->node().activeInHierarchy()) {
        if (Reacts(styles->submitButton())) return TapNode(styles->submitButton()->node(), kWindowSettle * 2);
        platform::ui::Toggle* pick = styles->styleToggle((chore.first + chore.second) % 3);
        if (Reacts(pick)) return TapNode(pick->node(), kWindowSettle);
    }
    // A paid chore changes the room: a player watches it before leaving.
    if (chore != lastChore_) {
        const bool paid = lastChore_.first != 0;
        lastChore_ = chore;
        if (paid) {
            waitFrames_ = kChoreWatchFrames;
            return true;
        }
    }
    // Coins earned on the merge screen are spent on the day's chore here.
    if (ChoreAffordable()) {
        auto* day = setup_.scenes->FindFirstObjectOfType<Orchardy::Scripts::Tower::DayProgressButton>();
        if (day && Reacts(day->button())) return TapNode(day->node(), kWindowSettle * 2);
    }
    if (OpenTowerControlToClaim()) return true;
    auto* merge = setup_.scenes->FindFirstObjectOfType<Orchardy::Scripts::Tower::MergeScreenButton>();
    if (!merge || !Reacts(merge->button())) return false;
    return TapNode(merge->node(), kWindowSettle * 2);
}

// The pot in front of the turntable, the one a tap on the table acts on. Once
// a second pot is open the table turns to whichever pot is free, so the first
// pot may stand at the side, glowing for a brew a tap there never starts.
Tools::PotView* Bot::FrontPot() {
    platform::scene::Node* tableNode = Keep(potTable_, [this] { return MergeScreenNode("PotTableRenderer"); });
    auto* table = tableNode ? tableNode->GetComponent<Tools::PotTableRenderer>() : nullptr;
    if (!table) return nullptr;
    int front = 0;
    if (di::Container* scene = ActiveSceneContainer())
        if (auto pots = SceneService(potTableService_, *scene))
            if (const auto& active = pots->activePotRx().Value()) front = active->posIndex();
    return table->PotAt(front);
}

// A control whose red dot shows has something to claim: a badge at the
// tower's sides (a season's row, a cup's place, a mission, a stage card, the
// album's set), the daily quests' button, a widget beside the orders (weekly
// goals, the season's tasks). Its tap opens the feature's window, where
// HandleWindows claims and then closes. What the dot said is kept, so a control
// whose window changed nothing is not opened again until its dot says
// something else or kBadgeRest of game time has passed.
bool Bot::OpenIfItsDotShows(platform::ui::Button& button) {
    if (!Reacts(&button)) return false;
    const platform::scene::Node* named = button.node().parent() ? button.node().parent() : &button.node();
    // An event board's way in shows no dot while there is something to play
    // (tokens come with orders): it is opened whenever it has rested.
    const bool boardEntry = named->name() == "MiniMergeTowerBadge" || named->name() == "MiniMergeOrderWidget";
    // A pack's badge shows no dot either: a paying bot opens it to buy what it sells.
    const bool packEntry = setup_.buysWithMoney &&
                           (button.node().GetComponentInParent<Orchardy::Scripts::Promotions::StarterPackBadge>() ||
                            button.node().GetComponentInParent<Orchardy::Scripts::Promotions::DiamondPackOfferBadge>());
    std::string shows = named->name();
    const platform::scene::Node* dot = button.node().FindChildRecursive("RedDot");
    if (dot && dot->activeInHierarchy()) {
        if (auto* count = dot->GetComponentInChildren<platform::ui::Text>()) shows += ":" + count->text();
    } else if (auto* mine = button.node().GetComponentInParent<Orchardy::Scripts::Events::CrystalMine::CrystalMineWidget>()) {
        // The crystal mine shows no dot: its bar, full, says the next mission is
        // reached, and the mine's window claims it on opening.
        const Orchardy::Scripts::Core::ProgressBar* bar = mine->progressBar();
        if (!bar || bar->maxValue() <= 0 || bar->value() < bar->maxValue()) return false;
        shows += fmt::format(":{}/{}", bar->value(), bar->maxValue());
    } else if (!boardEntry && !packEntry) {
        return false;
    }
    const std::chrono::nanoseconds now = setup_.clock ? setup_.clock->elapsed() : std::chrono::nanoseconds(0);
    const auto opened = badgesOpened_.find(named->name());
    if (opened != badgesOpened_.end() && opened->second.first == shows && now - opened->second.second < kBadgeRest) return false;
    badgesOpened_[named->name()] = {shows, now};
    Line("opened " + named->name());
    // A board loads its scene and fades in over a few seconds: the bot waits for it.
    return TapNode(button.node(), boardEntry ? kBoardLoadFrames : kWindowSettle * 2);
}

// An event's small board over the screen it was opened from (the tokens
// board, a voyage stage): its how-to first, then the moves of PlanBoardMove
// through the board's own camera, the voyage's door once it opens and its
// book while its dot shows; with nothing left to do it is left by its back
// button, and its badge rests as any badge does.
// The board's camera, shown: the board scene is loaded and its window has
// faded its cover away.
platform::view::Camera* Bot::BoardCamera() const {
    auto* fit = Keep(boardCamera_, [this] { return setup_.scenes->FindFirstObjectOfType<Orchardy::Scripts::MiniMerge::MiniMergeCamera>(); });
    auto* camera = fit ? fit->node().GetComponent<platform::view::Camera>() : nullptr;
    return camera && camera->enabled() && fit->node().activeInHierarchy() ? camera : nullptr;
}

bool Bot::BoardShown() const { return BoardCamera() != nullptr; }

bool Bot::HandleBoard() {
    namespace MM = Orchardy::Scripts::MiniMerge;
    namespace Event = Orchardy::Scripts::SpecialEvents::MiniMerge;
    auto* camera = BoardCamera();
    platform::scene::Scene* board = camera ? camera->node().scene() : nullptr;
    auto container = board ? board->containerAs<di::Container>() : nullptr;
    // Optional here: scene services (bound only by the scene that holds them).
    auto state = container && container->started() ? container->TryResolve<MM::MiniMergeFieldState>() : nullptr;
    if (!camera || !state) return false;
    const auto screenOf = [&](platform::Vector3 at) { return camera->camera().WorldToScreenPoint({at.x, at.y}); };

    if (auto* howTo = setup_.scenes->FindFirstObjectOfType<Event::MiniMergeHowToOverlay>();
        howTo && howTo->node().activeInHierarchy() && Reacts(howTo->continueButton()))
        return TapNode(howTo->continueButton()->node(), kWindowSettle);
    if (auto* book = setup_.scenes->FindFirstObjectOfType<Event::MiniMergeCollectionsButton>(); book && Reacts(book->button())) {
        const platform::scene::Node* dot = book->node().FindChildRecursive("RedDot");
        if (dot && dot->activeInHierarchy() && frame_ >= bookRestUntil_) {
            // The book's window claims what it holds; it is not opened again at once
            // if its dot stays (a claim that did not land).
            bookRestUntil_ = frame_ + kRefusedFrames;
            Line("opened the board's book");
            return TapNode(book->button()->node(), kWindowSettle);
        }
    }
    auto* door = setup_.scenes->FindFirstObjectOfType<Event::MiniMergeStageDoorWorldView>();
    if (door && door->node().activeInHierarchy() && door->isUnlockedShown() && frame_ >= doorRestUntil_) {
        // Its tap asks "Travel on?", which the window step answers.
        doorRestUntil_ = frame_ + kRefusedFrames / 4;
        Line("tapped the open door");
        Tap(screenOf(door->node().position()), kWindowSettle * 2);
        return true;
    }

    std::vector<SeenBoardCell> cells;
    std::string key;
    for (const auto& cell : state->cells()) {
        if (!cell) continue;
        SeenBoardCell row;
        row.index = cell->index();
        row.isOpen = cell->stateReactive() == Field::ECellState::Open || cell->stateReactive() == Field::ECellState::Special;
        row.isHalfOpen = cell->stateReactive() == Field::ECellState::SemiBlocked;
        if (const auto& item = cell->itemReactive()) {
            SeenBoardItem what;
            what.id = item->descriptor().id;
            what.lvl = item->descriptor().lvl;
            what.isMax = item->descriptor().isLvlMax;
            if (auto generator = std::dynamic_pointer_cast<MM::MiniMergeGeneratorItem>(item)) {
                what.isGenerator = true;
                what.canTap = generator->charges() > 0;
            }
            key += fmt::format("{}{};", row.index, what.id);
            row.item = std::move(what);
        }
        cells.push_back(std::move(row));
    }
    auto* stack = setup_.scenes->FindFirstObjectOfType<Event::MiniMergePendingStackWorldView>();
    const bool stackReady = stack && stack->node().activeInHierarchy() && stack->readyRoot() && stack->readyRoot()->activeInHierarchy();

    std::erase_if(boardRefused_, [this](const auto& entry) { return entry.second <= frame_; });
    std::vector<BoardMove> refused;
    for (const auto& entry : boardRefused_) refused.push_back(entry.first);
    const BoardMove move = PlanBoardMove(cells, stackReady, refused);
    if (!boardPlayed_ && move.kind != BoardMove::Kind::None) {
        boardPlayed_ = true;
        Line("played the board");
    }
    // A move that changes nothing on the board (a generator out of tokens, a drop
    // the board turns down) is rested like a field move.
    boardStuck_ = move == lastBoardMove_ && key == lastBoardKey_ ? boardStuck_ + 1 : 0;
    lastBoardMove_ = move;
    lastBoardKey_ = key;
    if (boardStuck_ >= kStuckMoves) {
        boardStuck_ = 0;
        boardRefused_.emplace_back(move, frame_ + kRefusedFrames);
        return true;
    }
    const auto cellAt = [&](int index) -> std::optional<platform::Vector2> {
        for (const auto& cell : state->cells())
            if (cell && cell->index() == index) return screenOf(Field::HexCoordinates::ToPosition(cell->coordinates()));
        return std::nullopt;
    };
    switch (move.kind) {
    case BoardMove::Kind::Merge: {
        const auto from = cellAt(move.from);
        const auto to = cellAt(move.to);
        if (!from || !to) return false;
        Drag(*from, *to, kDragSettle);
        return true;
    }
    case BoardMove::Kind::Tap: {
        const auto at = cellAt(move.from);
        if (!at) return false;
        // The first tap selects, the second makes or collects.
        setup_.input->PressAt(*at).NextFrame().Release().NextFrame(6).PressAt(*at).NextFrame().Release().NextFrame();
        waitFrames_ = kTapSettle;
        return true;
    }
    case BoardMove::Kind::Stack:
        Tap(screenOf(stack->itemWorldPosition()), kTapSettle);
        return true;
    case BoardMove::Kind::None: break;
    }
    boardStuck_ = 0;
    auto* hud = setup_.scenes->FindFirstObjectOfType<Event::MiniMergeHudView>();
    if (!hud || !Reacts(hud->backButton())) return false;
    boardPlayed_ = false;
    Line("left the board");
    return TapNode(hud->backButton()->node(), kWindowSettle * 2);
}

// A screen the bot does not play is left by its back button, as a player who
// does not play it would.
bool Bot::LeaveScreen() {
    for (platform::ui::Button* button : setup_.scenes->FindObjectsOfType<platform::ui::Button>())
        if (button->node().name() == "BackButton" && Reacts(button)) {
            Line("left " + std::string(button->node().parent() ? button->node().parent()->name() : "a screen"));
            return TapNode(button->node(), kWindowSettle * 2);
        }
    return false;
}

bool Bot::OpenTowerControlToClaim() {
    auto windows = ProjectService(windowService_);
    const platform::scene::Node* canvas = windows ? windows->windowCanvas() : nullptr;
    for (platform::ui::Button* button : setup_.scenes->FindObjectsOfType<platform::ui::Button>()) {
        // The chores' button is the tower step above; windows are the window step's.
        if (button->node().GetComponentInParent<Orchardy::Scripts::Tower::DayProgressButton>()) continue;
        bool inWindow = false;
        for (const platform::scene::Node* up = &button->node(); up && canvas && !inWindow; up = up->parent()) inWindow = up == canvas;
        if (!inWindow && OpenIfItsDotShows(*button)) return true;
    }
    return false;
}

// The widgets beside the orders, kept as their holder: a search of the merge
// screen walks every order card.
bool Bot::OpenWidgetToClaim() {
    using Orchardy::Scripts::UI::BadgeHolderView;
    auto* holder = Keep(orderWidgets_, [this]() -> BadgeHolderView* {
        for (auto* found : setup_.scenes->FindObjectsOfType<BadgeHolderView>(true))
            if (found->holder() == Orchardy::Scripts::UI::EBadgeHolderType::OrderPanelWidgets) return found;
        return nullptr;
    });
    if (!holder || !holder->node().activeInHierarchy()) return false;
    for (platform::ui::Button* button : holder->node().GetComponentsInChildren<platform::ui::Button>())
        if (OpenIfItsDotShows(*button)) return true;
    return false;
}

bool Bot::HandlePots() {
    auto* camera = MergeScreenCamera();
    Tools::PotView* pot = camera ? FrontPot() : nullptr;
    if (!pot) return false;
    if (pot->isClaimShown() && Reacts(pot->claimButton())) return TapNode(pot->claimButton()->node(), kWindowSettle * 2);
    if (pot->glowKind() != "brewPrompt") return false;
    const platform::Vector3 at = pot->node().position();
    Tap(camera->camera().WorldToScreenPoint({at.x, at.y}), kWindowSettle * 2);
    return true;
}

// A brewed order waits in its pot until it is claimed. Once several pots are
// open the pot it waits in may stand at the side while the table shows a free
// one, and a tap on the table never reaches it: its card's claim button does.
bool Bot::ClaimBrewedOrder(di::Container& scene) {
    auto orders = SceneService(ordersService_, scene);
    if (!orders) return false;
    if (WatchOrders(orders).brewedIds.empty()) return false;
    for (auto* claim : setup_.scenes->FindObjectsOfType<Orders::CompleteOrderButtonView>())
        if (!claim->isClaimed() && Reacts(claim->button())) return TapInStrip(claim->button()->node(), kWindowSettle * 2);
    return false;
}

std::vector<SeenCell> Bot::SeeField(di::Container& scene) const {
    std::vector<SeenCell> seen;
    auto state = SceneService(fieldState_, scene);
    if (!state) return seen;
    auto staticData = ProjectService(staticDataService_);
    auto currency = ProjectService(currencyService_);
    const int energy = currency ? currency->energyStorage().amountRx().Value() : 0;
    const auto& potCells = state->specialCells();
    seen.reserve(state->cells().size());
    for (const auto& cell : state->cells()) {
        if (!cell) continue;
        SeenCell row;
        row.index = cell->index();
        row.isPotCell = std::find(potCells.begin(), potCells.end(), cell.get()) != potCells.end();
        // The pot's cells have a state of their own; they take items like open ground.
        row.isOpen = cell->stateReactive() == Field::ECellState::Open ||
                     (row.isPotCell && cell->stateReactive() == Field::ECellState::Special);
        row.isHalfOpen = cell->stateReactive() == Field::ECellState::SemiBlocked;
        if (const auto& item = cell->itemReactive()) {
            SeenItem what;
            what.categoryId = item->descriptor().categoryId;
            what.lvl = item->descriptor().lvl;
            what.canMerge = !item->isBubbled() && !item->descriptor().isLvlMax;
            what.isCurrency = item->descriptor().type == Field::EItemType::Currency && !item->isBubbled();
            if (std::dynamic_pointer_cast<Field::ClonerBoosterFieldItem>(item)) what.booster = SeenItem::Booster::Cloner;
            else if (std::dynamic_pointer_cast<Field::SplitterBoosterFieldItem>(item)) what.booster = SeenItem::Booster::Splitter;
            else if (std::dynamic_pointer_cast<Field::BrewSkipperBoosterFieldItem>(item)) what.booster = SeenItem::Booster::BrewSkipper;
            if (auto generator = std::dynamic_pointer_cast<Field::GeneratorFieldItem>(item)) {
                what.isGenerator = true;
                what.charged = generator->charges() > 0;
                what.canTap = what.charged && energy >= generator->baseEnergyCostPerCharge();
                for (const auto& variant : generator->config().productVariants) {
                    if (variant.id.empty() || !staticData) continue;
                    const auto& all = staticData->itemDescriptors().descriptors();
                    const auto found = all.find(variant.id);
                    if (found != all.end() &&
                        std::find(what.produces.begin(), what.produces.end(), found->second.categoryId) == what.produces.end())
                        what.produces.push_back(found->second.categoryId);
                }
            }
            row.item = std::move(what);
        }
        seen.push_back(std::move(row));
    }
    return seen;
}

const std::vector<SeenOrder>& Bot::SeeOrders(di::Container& scene) {
    static const std::vector<SeenOrder> none;
    auto orders = SceneService(ordersService_, scene);
    if (!orders) return none;
    OrderWatch& watch = WatchOrders(orders);
    if (watch.seen) return watch.open;
    watch.seen = true;
    std::vector<SeenOrder>& seen = watch.open;
    seen.clear();
    for (const auto& [id, order] : orders->ordersRx()) {
        if (seen.size() >= kOrdersWeighed) break;
        if (!order || order->status() != Orders::EOrderStatus::Open || order->requirements.empty()) continue;
        SeenOrder row{id, {}};
        for (const auto& need : order->requirements) {
            // The worth a player reads off the item's details: how rare its chain is.
            const auto& data = need.itemConfig().data;
            row.needs.push_back({need.categoryId(), need.lvl(), data ? data->valuability : 0});
        }
        seen.push_back(std::move(row));
    }
    return seen;
}

SeenTools Bot::SeeTools(di::Container& scene) const {
    SeenTools tools;
    auto* mortar = Keep(mortar_, [this] { return setup_.scenes->FindFirstObjectOfType<Tools::MortarView>(); });
    tools.mortarOpen = mortar && mortar->node().activeInHierarchy() && !(mortar->tint() == Tools::MortarView::kLockedTint);
    if (auto storage = SceneService(itemStorage_, scene)) {
        for (const auto& slot : storage->slots()) {
            if (!slot || !Orders::HasFlag(slot->stateRx().Value(), Orders::EStorageSlotState::Unlocked)) continue;
            if (const auto& stored = slot->storedItemRx().Value())
                tools.stored.push_back({slot->index(), {stored->descriptor.categoryId, stored->descriptor.lvl}});
            else tools.storageHasRoom = true;
        }
    }
    if (!Keep(storageButton_, [this] { return setup_.scenes->FindFirstObjectOfType<Orders::ItemStorageButton>(); })) {
        tools.storageHasRoom = false;
        tools.stored.clear();
    }
    if (auto pots = SceneService(potTableService_, scene))
        for (const auto& event : pots->potionCraftEventsRx())
            if (event && !event->isCompleted()) tools.potBrewing = true;
    tools.canSell = Keep(infoBox_, [this] { return setup_.scenes->FindFirstObjectOfType<Orders::InfoBoxView>(true); }) != nullptr;
    return tools;
}

bool Bot::HandleMergeScreen() {
    di::Container* scene = ActiveSceneContainer();
    if (!scene || !scene->started()) return false;
    if (HandlePots() || ClaimBrewedOrder(*scene)) return true;
    // The familiar's target lies ready on the field: its card's Collect takes it.
    auto* familiarCard = Keep(familiarCard_, [this] { return setup_.scenes->FindFirstObjectOfType<Orchardy::Scripts::Quests::FamiliarQuestOrderBadge>(); });
    if (familiarCard && Reacts(familiarCard->completeButton())) {
        const int swipes = stripSwipes_;
        TapInStrip(familiarCard->completeButton()->node(), kWindowSettle * 2);
        if (stripSwipes_ <= swipes) Line("collected the familiar's item");
        return true;
    }
    // The hat trick's stage lies ready on the field: its card's claim delivers it.
    auto* hatTrickCard = Keep(hatTrickCard_, [this] { return setup_.scenes->FindFirstObjectOfType<Orchardy::Scripts::Events::HatTrick::HatTrickWidget>(); });
    // A claim that delivers nothing is tapped only a few times, then left until
    // the card's claim goes away, so the field is played meanwhile. The card
    // stands in the orders strip, which scrolls to it by itself only when the
    // stage turns ready: a stage whose items lay on the field already as it
    // began may wait off the strip's edge, and its claim is swiped into view first.
    if (hatTrickCard && Reacts(hatTrickCard->claimButton())) {
        if (hatTrickClaimTaps_ < kClaimTapsBeforeRest) {
            const int swipes = stripSwipes_;
            TapInStrip(hatTrickCard->claimButton()->node(), kWindowSettle * 2);
            if (stripSwipes_ > swipes) return true;
            ++hatTrickClaimTaps_;
            Line("delivered the hat trick's stage");
            return true;
        }
    } else hatTrickClaimTaps_ = 0;
    const std::chrono::nanoseconds now = setup_.clock ? setup_.clock->elapsed() : std::chrono::nanoseconds(0);
    if (ChoreAffordable() || now - lastInTower_ >= kTowerVisitEvery) {
        auto* tower = Keep(towerButton_, [this] { return setup_.scenes->FindFirstObjectOfType<Orders::TowerButton>(); });
        if (tower && Reacts(tower->button())) {
            if (!ChoreAffordable()) {
                lastInTower_ = now;
                Line("went to the tower");
            }
            return TapNode(tower->node(), kWindowSettle * 2);
        }
    }
    if (OpenWidgetToClaim()) return true;

    auto state = SceneService(fieldState_, *scene);
    auto* camera = MergeScreenCamera();
    if (!state || !camera) return false;

    const std::vector<SeenCell> cells = SeeField(*scene);
    std::vector<SeenOrder> orders = SeeOrders(*scene);
    // The familiar's card shows the stage's target: made like an order's item,
    // and kept on its cell, where the card's Collect takes it.
    if (auto familiar = ProjectService(familiarService_); familiar && familiar->isFamiliarQuestsActive().Value()) {
        const auto* stage = familiar->currentStageData();
        auto staticData = ProjectService(staticDataService_);
        if (stage && !stage->isCollected && staticData) {
            const auto& all = staticData->itemDescriptors().descriptors();
            if (const auto found = all.find(stage->targetItemId); found != all.end())
                orders.push_back({kFamiliarGoal, {{found->second.categoryId, found->second.lvl, 0}}});
        }
    }
    // The hat trick's stage asks for items against its clock: made before the
    // pot's target and kept on the field, where the card's claim takes them.
    if (auto hatTrick = ProjectService(hatTrickService_);
        hatTrick && hatTrick->stateRx().Value() == Orchardy::Scripts::Events::HatTrick::EHatTrickRunState::Running) {
        if (const auto& stage = hatTrick->stageOrderRx().Value(); stage && !stage->requirements.empty()) {
            bot::SeenOrder goal{kHatTrickGoal, {}, true};
            for (const auto& need : stage->requirements) {
                const auto& data = need.itemConfig().data;
                goal.needs.push_back({need.categoryId(), need.lvl(), data ? data->valuability : 0});
            }
            orders.push_back(std::move(goal));
        }
    }
    // A booster set on its target waits for its apply button. Its box, like the
    // rewards' box below, is kept while hidden too: a search for a hidden box
    // walks every order card each time in vain.
    // An item selected to be sold: the info box shows it with its sell (or,
    // below its chain's selling tier, remove) button.
    if (sellCell_ >= 0) {
        const auto index = static_cast<size_t>(std::exchange(sellCell_, -1));
        const auto& selected = state->selectedItemRx().Value();
        auto* box = infoBox_.found.get();
        if (box && selected && index < state->cells().size() && state->cells()[index]->itemReactive() == selected)
            for (platform::ui::Button* button : {box->sellItemButton(), box->removeItemButton()})
                if (Reacts(button)) return TapNode(button->node(), kTapSettle);
    }
    auto* boosterBox = Keep(boosterInfo_, [this] { return setup_.scenes->FindFirstObjectOfType<Orders::BoosterInfoBoxView>(true); });
    if (boosterBox && Reacts(boosterBox->applyButton())) return TapNode(boosterBox->applyButton()->node(), kDragSettle);
    // Rewards paid while the field was away (a chore's generators and boosters)
    // wait in the box beside the field; a tap there puts the next one on free ground.
    const bool room = std::any_of(cells.begin(), cells.end(), [](const SeenCell& c) { return c.isOpen && !c.isPotCell && !c.item; });
    auto* pending = room ? Keep(pendingRewards_, [this] { return setup_.scenes->FindFirstObjectOfType<Orchardy::Scripts::MergeScreen::MergeFieldRewardView>(true); })
                         : nullptr;
    // A tap that puts nothing on the field (the reward takes no ground there is)
    // three times in a row is rested like any move that changes nothing.
    std::string fieldKey;
    for (const SeenCell& cell : cells)
        if (cell.item) fmt::format_to(std::back_inserter(fieldKey), "{}{}{};", cell.index, cell.item->categoryId, cell.item->lvl);
    if (pending && frame_ >= pendingRestUntil_ && pending->hasPendingRewardsRx().Value() && Reacts(pending->receiveButton())) {
        pendingTapsUnchanged_ = fieldKey == pendingFieldKey_ ? pendingTapsUnchanged_ + 1 : 0;
        pendingFieldKey_ = fieldKey;
        if (pendingTapsUnchanged_ < kStuckMoves) return TapNode(pending->receiveButton()->node(), kTapSettle);
        pendingTapsUnchanged_ = 0;
        pendingRestUntil_ = frame_ + kRefusedFrames;
    }
    // While the day's chore waits for the flask, spare items are dragged into it.
    auto* flask = FlaskChoreWaits()
                      ? Keep(flask_, [this] { return setup_.scenes->FindFirstObjectOfType<Tools::FlaskView>(); })
                      : nullptr;
    int food = -1;
    if (flask && !flask->isLocked()) {
        // Kinds the flask turned down stay out of its food.
        std::vector<SeenCell> foodCells = cells;
        for (SeenCell& cell : foodCells)
            if (cell.item && flaskRefused_.count({cell.item->categoryId, cell.item->lvl})) cell.item->canMerge = false;
        food = PickFlaskFood(foodCells, orders).value_or(-1);
    }
    // Moves that changed nothing are passed over for a while: the same one
    // tried again and again would hold the field still for good.
    std::erase_if(refused_, [this](const auto& entry) { return entry.second <= frame_; });
    std::vector<FieldMove> refused;
    for (const auto& entry : refused_) refused.push_back(entry.first);
    const FieldMove move = food >= 0 ? FieldMove{FieldMove::Kind::Drag, food, kToFlask}
                                     : PlanFieldMove(cells, orders, SeeTools(*scene), refused);
    if (move.kind == FieldMove::Kind::None) {
        // Out of energy with an order waiting: a player taps the generator anyway and
        // takes what the out-of-energy window offers (the advert's energy, a pack
        // for a few gems), then waits a while before asking again.
        // A bot that buys with money waits instead, for the energy offers the game shows then.
        auto currency = ProjectService(currencyService_);
        const bool noEnergy = !setup_.buysWithMoney && currency && currency->energyStorage().amountRx().Value() <= 0;
        const auto ask = noEnergy && frame_ >= energyAskRestUntil_ ? PickGeneratorToAskForEnergy(cells, orders) : std::nullopt;
        if (!ask) return false;
        energyAskRestUntil_ = frame_ + kEnergyAskRestFrames;
        Line("asked for energy");
        const platform::Vector2 at = ScreenOfCell(*camera, *state->cells()[static_cast<size_t>(*ask)]);
        setup_.input->PressAt(at).NextFrame().Release().NextFrame(6).PressAt(at).NextFrame().Release().NextFrame();
        waitFrames_ = kWindowSettle;
        return true;
    }
    // A move that keeps changing nothing (the input is held by a story step, the
    // target takes no drop) is given a rest instead of repeated every frame.
    // The selection counts as a change: a generator's first tap only selects it.
    const auto& selected = state->selectedItemRx().Value();
    // The cells' part is the field's key above: `cells` has not changed since.
    std::string key = selected ? fmt::format("sel{},{};", selected->coordinates.x(), selected->coordinates.z()) : std::string();
    key += fieldKey;
    stuckMoves_ = move == lastMove_ && key == lastFieldKey_ ? stuckMoves_ + 1 : 0;
    lastMove_ = move;
    lastFieldKey_ = key;
    // An item the flask turned down ("Unknown Origin", "Not Yummy") is still where it was.
    if (stuckMoves_ > 0 && move.to == kToFlask) {
        const auto fed = std::find_if(cells.begin(), cells.end(), [&](const SeenCell& c) { return c.index == move.from; });
        if (fed != cells.end() && fed->item) flaskRefused_.insert({fed->item->categoryId, fed->item->lvl});
        stuckMoves_ = 0;
        return false;
    }
    if (stuckMoves_ >= kStuckMoves) {
        stuckMoves_ = 0;
        refused_.emplace_back(move, frame_ + kRefusedFrames);
        return false;
    }

    const auto screenOf = [&](int index) { return ScreenOfCell(*camera, *state->cells()[static_cast<size_t>(index)]); };
    const auto world = [&](platform::Vector3 at) { return camera->camera().WorldToScreenPoint({at.x, at.y}); };
    const auto targetOf = [&](int index) -> std::optional<platform::Vector2> {
        switch (index) {
        case kToFlask: return world(flask->mouthCentre());
        case FieldMove::kMortar: {
            auto* mortar = mortar_.found.get();
            if (!mortar) return std::nullopt;
            return world(mortar->GetBounds().center);
        }
        case FieldMove::kStorage: {
            auto* box = storageButton_.found.get();
            if (!box) return std::nullopt;
            const platform::Vector2 centre = box->TriggerCentre();
            return camera->camera().WorldToScreenPoint(centre);
        }
        case FieldMove::kPot: {
            Tools::PotView* pot = FrontPot();
            if (!pot) return std::nullopt;
            return world(pot->node().position());
        }
        default: return screenOf(index);
        }
    };
    // A tool's first try is printed, so a run shows when each tool came into play.
    if (stuckMoves_ == 0) {
        if (move.kind == FieldMove::Kind::Booster) Line("booster used");
        else if (move.kind == FieldMove::Kind::Release) Line("taken from storage");
        else if (move.to == FieldMove::kMortar) Line("ground in the mortar");
        else if (move.to == FieldMove::kStorage) Line("stored");
        else if (move.kind == FieldMove::Kind::Sell) Line("sold");
    }
    switch (move.kind) {
    case FieldMove::Kind::Tap: Tap(screenOf(move.from), kTapSettle); break;
    case FieldMove::Kind::Drag: {
        const auto to = targetOf(move.to);
        if (!to) return false;
        Drag(screenOf(move.from), *to, kDragSettle);
        break;
    }
    case FieldMove::Kind::Booster: {
        // The first tap selects the booster, the second sets it waiting for its
        // target, whose tap brings up the apply button (taken on the next look).
        // Whether it took or not, the same use is not tried again for a while.
        const auto to = targetOf(move.to);
        if (!to) return false;
        refused_.emplace_back(move, frame_ + kRefusedFrames);
        const platform::Vector2 at = screenOf(move.from);
        setup_.input->PressAt(at).NextFrame().Release().NextFrame(6).PressAt(at).NextFrame().Release().NextFrame(kTapSettle);
        setup_.input->PressAt(*to).NextFrame().Release().NextFrame();
        waitFrames_ = kDragSettle;
        break;
    }
    case FieldMove::Kind::Release: {
        // The shelf opens on a tap of the box; the window step takes the slot.
        auto* box = storageButton_.found.get();
        if (!box || !Reacts(box->button())) return false;
        releaseSlot_ = move.from;
        refused_.emplace_back(move, frame_ + kRefusedFrames);
        TapNode(box->node(), kWindowSettle);
        break;
    }
    case FieldMove::Kind::Sell:
        // The tap selects the item; the info box's button is taken on the next look.
        sellCell_ = move.from;
        Tap(screenOf(move.from), kTapSettle);
        break;
    case FieldMove::Kind::None: return false;
    }
    return true;
}

void Bot::Tap(platform::Vector2 at, int settleFrames) {
    setup_.input->PressAt(at).NextFrame().Release().NextFrame();
    waitFrames_ = settleFrames;
}

void Bot::Drag(platform::Vector2 from, platform::Vector2 to, int settleFrames, int holdFrames) {
    constexpr int kSteps = 8;
    setup_.input->PressAt(from).NextFrame();
    for (int i = 1; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        setup_.input->MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}).NextFrame();
    }
    if (holdFrames > 0) setup_.input->NextFrame(holdFrames);
    setup_.input->Release().NextFrame();
    waitFrames_ = settleFrames;
}

bool Bot::TapNode(const platform::scene::Node& node, int settleFrames) {
    if (!node.GetComponent<platform::ui::RectTransform>()) return false;
    Tap(CentreOnScreen(node), settleFrames);
    return true;
}

bool Bot::TapInStrip(const platform::scene::Node& node, int settleFrames) {
    if (!node.GetComponent<platform::ui::RectTransform>()) return false;
    auto* strip = node.GetComponentInParent<platform::ui::ScrollRect>();
    platform::ui::RectTransform* viewport = strip ? strip->viewport() : nullptr;
    if (strip && !viewport) viewport = strip->node().GetComponent<platform::ui::RectTransform>();
    const platform::Vector2 centre = CentreOnScreen(node);
    if (viewport && stripSwipes_ < kMostStripSwipes) {
        if (const auto swipe = bot::PlanSwipeIntoView(BoxOnScreen(viewport->node(), *viewport), centre.x, centre.y)) {
            ++stripSwipes_;
            Line("swiped the orders strip");
            // Held still before the release, so the strip stops where the finger does.
            Drag({swipe->fromX, swipe->fromY}, {swipe->toX, swipe->toY}, kDragSettle, kSwipeHoldFrames);
            return true;
        }
    }
    stripSwipes_ = 0;
    Tap(centre, settleFrames);
    return true;
}

} // namespace bot
