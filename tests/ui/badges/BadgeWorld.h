/*
 * Builds a small working badge environment for the tests: JSON templates in a temporary folder, a
 * content system that loads them with a delay, a BadgeService on top, and holders in one scene.
 * Time moves only when the frame loop is stepped, so a test decides what happens while a load is
 * in flight. The usual order is to write templates, add a holder, register a stream, push a value
 * and call Settle before checking.
 */
#pragma once
#include "ui/badges/BadgeComponents.h"
#include "ui/badges/BadgeHolderView.h"
#include "ui/badges/BadgeService.h"
#include "ui/badges/BadgeView.h"

#include "data/content/ContentService.h"
#include "platform/content/ContentSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/json/AtomicFile.h"
#include "platform/rx/Subject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/Scheduler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace badgetest {

namespace fs = std::filesystem;
using namespace Orchardy::Scripts::UI;
using Holder = EBadgeHolderType;

// A badge that counts its set-ups and can be told to fail in one.
class ProbeBadge : public BadgeView {
public:
    ProbeBadge() = default;
    // Used when the badge is built from a template, where failSetup can be given in the JSON.
    // Badges added in code use the default constructor.
    explicit ProbeBadge(platform::scene::ComponentSettings& s) : failSetup(s.GetBool("failSetup", false)) {}
    int setups = 0;
    bool failSetup = false;

protected:
    void SetupBadge() override {
        // Counted before the possible throw, so failed set-ups count too.
        ++setups;
        if (failSetup) throw std::runtime_error("no timer for this badge");
    }
};

// Badge templates in a built-in content folder that loads with a latency, a
// service over it, and holders in one scene.
struct BadgeWorld {
    // Settle makes 100 / 10 + 5 = 15 steps of 10 ms from this: ten cover the latency and five are
    // left for creating and destroying nodes.
    static constexpr int kLatencyMs = 100;

    // Member order matters. The folder comes first because builtin is derived from it, and it is
    // destroyed last, after the systems that read from it. The loop comes before the members built
    // on it.
    testsupport::TempDir dir;
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::ui::UiSystem ui{loop};
    fs::path builtin = dir / "assets";
    std::shared_ptr<platform::content::ContentSystem> system;
    platform::scene::SceneManager scenes{loop};
    std::shared_ptr<platform::scene::ComponentRegistry> components = std::make_shared<platform::scene::ComponentRegistry>();
    std::shared_ptr<BadgeService> service;
    platform::scene::Scene* scene = nullptr;

    BadgeWorld() {
        // The recent log is shared by the whole process. Clearing it lets a test count only the
        // lines written since its world was made.
        platform::Log::ClearRecent();
        platform::content::ContentSettings settings;
        settings.loadLatencyMs = kLatencyMs;
        system = std::make_shared<platform::content::ContentSystem>(loop, settings, builtin, dir / "data", nullptr);
        platform::ui::RegisterUiComponents(*components);
        RegisterBadgeComponents(*components);
        // The name must match the type written in templates, since the registry is what turns that
        // text into a component.
        components->Register<ProbeBadge>("ProbeBadge");
        service = std::make_shared<BadgeService>(
            std::make_shared<Orchardy::Scripts::Core::ContentService>(system), components);
        scene = &scenes.CreateScene("Tower");
    }

    // A badge template whose root node is named after the address.
    void WriteBadge(const std::string& address, const std::string& view = R"({"type": "BadgeView"})") {
        // For address A this writes A.json with a root node called A. Shown relies on that name.
        // The view text is pasted in as it is, so it must be one complete JSON object.
        Write(address + ".json", R"({"name": ")" + address + R"(", "components": [{"type": "RectTransform"}, )" + view +
                                     "]}");
    }

    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((builtin / relative).parent_path());
        // A fatal gtest assertion needs a function that returns void, and it leaves only this
        // function, not the calling test.
        ASSERT_TRUE(platform::json::AtomicFile::Write(builtin / relative, text));
    }

    BadgeHolderView* AddHolder(Holder holder, const std::string& name = "Holder") {
        platform::scene::Node* node = scene->CreateNode(name);
        node->AddComponent<platform::ui::RectTransform>();
        auto* view = node->AddComponent<BadgeHolderView>();
        // The area and the services are given to the view before Setup starts it.
        view->setHolder(holder);
        view->Construct(service, components);
        view->Setup();
        return view;
    }

    // Enough frames for a load to finish and released objects to go.
    void Settle() { loop.Step(kLatencyMs / 10 + 5, 0.010f); }

    // The names of the shown badges, in sibling order.
    static std::vector<std::string> Shown(const BadgeHolderView& holder) {
        std::vector<std::string> names;
        const platform::scene::Node& node = holder.node();
        for (size_t i = 0; i < node.childCount(); ++i) {
            const platform::scene::Node* child = node.GetChild(i);
            // Searching backwards from position 0 is a starts-with test, which leaves out the
            // staging node. Children already marked for destruction stay in the list until a later
            // frame, so they are left out too.
            if (child->name().rfind("Badge staging", 0) != 0 && !child->destroyPending()) names.push_back(child->name());
        }
        return names;
    }

    int References(const std::string& address) const { return system->ReferenceCount(address); }
};

} // namespace badgetest
