#pragma once
#include "ui/boot/BootFailureData.h"
#include "ui/views/InnerView.h"

#include "data/localization/SystemLanguage.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <functional>
#include <optional>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class CanvasGroup;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::Core {

class AnimationBase;

// The popup over the loading screen when the boot cannot go on: no
// connection, download failed, or something went wrong; Retry when the
// failure can be retried, Exit always. It must work before the game's texts
// are loaded, so every text is looked up in three places (Localized).
//
// Template settings (paths below the component's node; each optional):
// "appearAnimation", "disappearAnimation" (nodes carrying an AnimationBase),
// "header", "description", "retryLabel", "exitLabel" (Text), "retryButton",
// "exitButton" (Button). The canvas group, when wanted, sits on the node.
class BootFailureView : public InnerView<BootFailureData> {
public:
    // Reads a built-in text resource by name ("Data/localization"); throws
    // when it cannot be read.
    using ResourceReader = std::function<std::string(const std::string& resource)>;

    static constexpr const char* _LOCALIZATION_RESOURCE = "Data/localization";

    struct TextRow {
        const char* key;
        const char* fallback;
    };
    static constexpr TextRow kNoConnectionHeader{"boot_no_connection_header", "No Connection"};
    static constexpr TextRow kNoConnectionDescription{"boot_no_connection_description",
                                                      "Failed to connect. Please check your network and try again."};
    static constexpr TextRow kRetryLabel{"boot_no_connection_retry", "Retry"};
    static constexpr TextRow kExitLabel{"boot_no_connection_exit", "Exit Game"};
    static constexpr TextRow kStalledHeader{"boot_stalled_header", "Something Went Wrong"};
    static constexpr TextRow kStalledDescription{
        "boot_stalled_description",
        "Loading is taking longer than expected. Please try again, or restart the game if the problem continues."};
    static constexpr TextRow kStalledRestartDescription{
        "boot_stalled_restart_description",
        "The game couldn't finish loading. Please restart the app or try again later."};
    static constexpr TextRow kContentHeader{"boot_content_header", "Download Failed"};
    static constexpr TextRow kContentDescription{
        "boot_content_description",
        "The game couldn't download its content. Please check your connection and try again. Files already "
        "downloaded are kept, so Retry only fetches the rest."};

    explicit BootFailureView(platform::scene::ComponentSettings& settings);

    using InnerView::Setup;
    void Setup(const BootFailureData& data) override;
    // Activates the popup and plays its appear animation (not waited for).
    void Show() override;
    // Starts DismissAsync (not waited for).
    void Hide() override;

    // Plays the disappear animation, then deactivates the popup, unless a
    // Setup came in meanwhile (the popup then stays with its new content).
    // Ends canceled when the popup is destroyed first.
    task::Task<void> DismissAsync();
    // While busy the retry button (when shown) takes no taps.
    void SetRetryBusy(bool isBusy);
    // Builds the popup once, invisibly, so the first real failure shows
    // without a hitch.
    task::Task<void> PrewarmAsync();

    // The game's texts, else the built-in table, else `fallback`.
    static std::string Localized(const std::string& key, const std::string& fallback);
    // Where the built-in table is read from and which column to show. The app
    // sets it at start; a call drops a table already read, so the next lookup
    // reads it again. Without a reader the middle lookup step finds nothing.
    static void SetBundledSource(ResourceReader reader, SystemLanguage deviceLanguage);
    // The same, with `source` naming what the reader reads (its folder): a
    // call naming the source of the table already read keeps that table and
    // changes only the column (the app sets it before the boot gate and the
    // install sets it again; the table is large).
    static void SetBundledSource(ResourceReader reader, SystemLanguage deviceLanguage, std::string source);

    platform::ui::Text* header() const { return _header; }
    platform::ui::Text* description() const { return _description; }
    platform::ui::Button* retryButton() const { return _retryButton; }
    platform::ui::Button* exitButton() const { return _exitButton; }
    platform::ui::Text* retryLabel() const { return _retryLabel; }
    platform::ui::Text* exitLabel() const { return _exitLabel; }
    bool isHiding() const { return _isHiding; }

protected:
    void Awake() override;

private:
    static std::optional<std::string> BundledString(const std::string& key);

    platform::ui::CanvasGroup* canvasGroup();
    void SetBlocksInput(bool blocks);
    void ConfigureHeaderAutoSize();
    void ApplyTexts(const BootFailureData& data);
    void BindButtons(bool canRetry);
    void HandleRetryClicked();
    void HandleExitClicked();
    task::Task<void> ExitAsync();
    task::Task<void> Dismiss(task::Lifetime life);
    task::Task<void> Prewarm(task::Lifetime life);
    static task::Task<void> PlayAsync(platform::scene::Ref<AnimationBase> animation);

    std::string _appearPath, _disappearPath, _headerPath, _descriptionPath;
    std::string _retryButtonPath, _exitButtonPath, _retryLabelPath, _exitLabelPath;

    platform::scene::Ref<AnimationBase> _appearAnimation;
    platform::scene::Ref<AnimationBase> _disappearAnimation;
    platform::ui::Text* _header = nullptr;
    platform::ui::Text* _description = nullptr;
    platform::ui::Button* _retryButton = nullptr;
    platform::ui::Button* _exitButton = nullptr;
    platform::ui::Text* _retryLabel = nullptr;
    platform::ui::Text* _exitLabel = nullptr;

    platform::ui::CanvasGroup* _canvasGroup = nullptr;
    bool _isHiding = false;
    bool _isHeaderAutoSized = false;
    int _retryListener = -1;
    int _exitListener = -1;
};

} // namespace Orchardy::Scripts::Core
