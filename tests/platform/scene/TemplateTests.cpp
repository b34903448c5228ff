/*
 * Loads node trees from JSON templates, keeps them in a registry under a key and builds them into
 * a scene. A component reads its values from a settings reader in its constructor, and the tree is
 * complete and injected before hooks run. Problems are collected with the path of the node or
 * setting they concern, and a document that has them is not kept. Files can be loaded at once or
 * declared and read at first use, and the last tests follow which document a key stands for after
 * each kind of change.
 */
#include "SceneTestSupport.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/TemplateRegistry.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include <fstream>
#include <tuple>

namespace {

using namespace scenetest;
using platform::scene::ComponentRegistry;
using platform::scene::ComponentSettings;
using platform::scene::TemplateLoadResult;
using platform::scene::TemplateRegistry;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using nlohmann::json;

// The registry builds a Badge from its settings alone, so the journal cannot be passed in and is
// reached through this pointer. It is null outside a TemplateFixture, which is why the hooks check
// it. It holds one journal, so two such fixtures must not be alive together.
std::vector<std::string>* g_journal = nullptr;

// Reads a few settings of every kind and records its hooks; in Awake it
// notes what it can already see, which is how the tests check that the
// whole tree exists before anything wakes.
struct Badge : Component {
    // Members are initialised in the order they are declared, so problems with types come out as
    // text, count, size, tint. The range check on count runs in the body, after all of them, which
    // is why the problem test expects tint before count.
    explicit Badge(ComponentSettings& s)
        : text(s.GetString("text", "")), count(s.GetInt("count", 0)), size(s.GetVector2("size", {1, 1})),
          tint(s.GetColor("tint", platform::Color::White())) {
        if (count < 0) s.AddProblem("count", "must not be negative");
    }
    std::string text;
    int count;
    platform::Vector2 size;
    platform::Color tint;
    // Set by the injector and read in Awake. An injection that came too late would show as a
    // journal entry without "+injected".
    bool injected = false;
    bool sawChildBadgeInAwake = false;

    void Awake() override {
        // Looks at the first child only. Testing childCount first keeps a leaf such as Close from
        // asking for a child it does not have.
        sawChildBadgeInAwake = node().childCount() > 0 && node().GetChild(0)->GetComponent<Badge>() != nullptr;
        if (g_journal) g_journal->push_back(text + ".Awake" + (injected ? "+injected" : ""));
    }
    void OnEnable() override {
        if (g_journal) g_journal->push_back(text + ".OnEnable");
    }
};
// Has no constructor that takes settings, so a key such as "width" in its JSON is reported as
// unknown.
struct Spacer : Component {};

struct TemplateFixture : SceneFixture {
    // Comes before templates, which is constructed from it.
    ComponentRegistry components;
    TemplateRegistry templates{components};
    TemplateFixture() {
        components.Register<Badge>("Badge");
        components.Register<Spacer>("Spacer");
        // The journal belongs to the base fixture and so already exists when this body runs.
        g_journal = &journal;
    }
    // Runs before the base fixture takes the scene down. Without it the pointer would outlive the
    // journal, and the next Badge to wake would write into freed memory.
    ~TemplateFixture() { g_journal = nullptr; }
};

// Four badges, three of them in active branches: Window, Body and Close wake on instantiation and
// Hint does not. Close sits under a parent that is moved, turned and scaled, which gives its world
// position something to prove.
const char* const kWindow = R"({
  "name": "Window", "layer": 5, "tag": "Popup",
  "position": [10, 20], "rotation": 90, "scale": [2, 2, 1],
  "components": [{"type": "Badge", "text": "window", "count": 2, "size": [30, 40], "tint": "#FF000080"}],
  "children": [
    {"name": "Body", "components": [{"type": "Badge", "text": "body"}, {"type": "Spacer", "enabled": false}],
     "children": [{"name": "Close", "position": [1, 0, 3], "components": [{"type": "Badge", "text": "close"}]}]},
    {"name": "Hint", "active": false, "components": [{"type": "Badge", "text": "hint"}]}
  ]
})";

TEST(ViewTemplates, InstantiateBuildsTheTreeThenWakesIt) {
    TemplateFixture f;
    // The injector is also handed components of other types, such as the Spacer, so the cast picks
    // out the badges.
    f.templates.SetInjector([](Component& c) {
        if (auto* badge = dynamic_cast<Badge*>(&c)) badge->injected = true;
    });
    ASSERT_TRUE(f.templates.Load("window", json::parse(kWindow)).ok());
    Node* parent = f.scene.CreateNode("Canvas");
    Node* window = f.templates.Instantiate("window", *parent);
    ASSERT_NE(window, nullptr);

    EXPECT_EQ(window->parent(), parent);
    EXPECT_EQ(window->layer(), 5);
    EXPECT_TRUE(window->CompareTag("Popup"));
    EXPECT_EQ(window->localRotation(), 90);
    Node* close = window->Find("Body/Close");
    ASSERT_NE(close, nullptr);
    // Close is at local (1, 0, 3). Window's scale of 2 makes that (2, 0), its rotation of 90
    // degrees turns it to (0, 2), and its position (10, 20) moves it to (10, 22). The z scale is
    // 1, so z stays 3. Body and Canvas set no transform and add nothing.
    EXPECT_NEAR(close->position().x, 10, 1e-4f);
    EXPECT_NEAR(close->position().y, 22, 1e-4f);
    EXPECT_NEAR(close->position().z, 3, 1e-4f);
    EXPECT_FALSE(window->Find("Hint")->activeSelf());
    EXPECT_FALSE(window->Find("Body")->GetComponent<Spacer>()->enabled());

    auto* badge = window->GetComponent<Badge>();
    EXPECT_EQ(badge->count, 2);
    EXPECT_EQ(badge->size, (platform::Vector2{30, 40}));
    // The last two digits of "#FF000080" are the alpha.
    EXPECT_EQ(badge->tint.A8(), 0x80);
    EXPECT_TRUE(badge->sawChildBadgeInAwake);
    // Injected before Awake; the inactive hint stays asleep.
    EXPECT_THAT(f.Take(), ElementsAre("window.Awake+injected", "window.OnEnable", "body.Awake+injected",
                                      "body.OnEnable", "close.Awake+injected", "close.OnEnable"));
    // Take emptied the journal above, so only the two hooks of the hint can show up now.
    window->Find("Hint")->SetActive(true);
    EXPECT_THAT(f.Take(), ElementsAre("hint.Awake+injected", "hint.OnEnable"));
}

TEST(ViewTemplates, InactiveRootOrParentDefersWaking) {
    TemplateFixture f;
    json doc = json::parse(kWindow);
    // Changes this one field of the shared document, so the root itself is what keeps the tree
    // asleep.
    doc["active"] = false;
    ASSERT_TRUE(f.templates.Load("closed", doc).ok());
    // Given a scene and not a node, Instantiate makes a top-level node, hence the null parent.
    Node* closed = f.templates.Instantiate(*f.templates.Get("closed"), f.scene);
    EXPECT_EQ(closed->parent(), nullptr);
    EXPECT_TRUE(f.Take().empty());
    closed->SetActive(true);
    // Three badges in active branches with Awake and OnEnable each make 6. Hint is inactive in its
    // own right and adds nothing.
    EXPECT_EQ(f.Take().size(), 6u);

    Node* off = f.scene.CreateNode("off");
    off->SetActive(false);
    ASSERT_TRUE(f.templates.Load("window", json::parse(kWindow)).ok());
    // This template is active; it is the inactive parent that holds back the hooks.
    f.templates.Instantiate("window", *off);
    EXPECT_TRUE(f.Take().empty());
}

TEST(ViewTemplates, ProblemsAreCollectedWithTheirPaths) {
    struct Case {
        const char* name;
        const char* doc;
        std::vector<std::string> expected; // substrings of Describe(), in order of the problems
    };
    // One problem does not stop the check, so a case can expect several. They come in the order
    // the loader checks the fields, not as the document lists them: the malformed node gives
    // position, layer, active, but active is reported first. A child without a usable name appears
    // in the path by its index, as in W/children[0], and a named one by its name.
    const std::vector<Case> cases = {
        {"unknown component type",
         R"({"name": "W", "children": [{"name": "B", "components": [{"type": "Sprite"}]}]})",
         {"W/B components[0] (Sprite): unknown component type \"Sprite\""}},
        {"wrongly typed settings and a failed check",
         R"({"name": "W", "components": [{"type": "Badge", "text": 3, "count": -1, "tint": "red"}]})",
         {"W components[0] (Badge).text: expected a string", "W components[0] (Badge).tint: expected",
          "W components[0] (Badge).count: must not be negative"}},
        {"unknown setting and node field",
         R"({"name": "W", "colour": 1, "components": [{"type": "Spacer", "width": 3}]})",
         {"W: unknown field \"colour\"", "W components[0] (Spacer): unknown setting \"width\""}},
        {"malformed node fields",
         R"({"name": "W", "position": [1], "layer": 40, "active": "yes",
             "children": [{"rotation": 1}, 7, {"name": "a/b"}]})",
         {"W.active: expected true or false", "W.position: expected [x, y] or [x, y, z]",
          "W.layer: expected an integer from 0 to 31", "W/children[0]: \"name\" must be a non-empty string",
          "W/children[1]: a node must be a JSON object", "W/a/b: \"name\" must not contain '/'"}},
        {"component without a type", R"({"name": "W", "components": [{"text": "x"}, 5]})",
         {"W components[0]: \"type\" must be a string", "W components[1]: a component must be a JSON object"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateFixture f;
        const TemplateLoadResult result = f.templates.Load("t", json::parse(c.doc));
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(f.templates.Get("t"), nullptr) << "a broken template is not kept";
        // An unexpected extra problem fails here too, and stopping on a mismatch keeps the loop
        // below from indexing past the end of the problems.
        ASSERT_EQ(result.problems.size(), c.expected.size()) << result.Describe();
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_THAT(result.problems[i].ToString(), HasSubstr(c.expected[i]));
    }
}

// Reads by every getter, the same key read twice, a key only asked about,
// keys of the wrong type: only members no getter read are unread, in their order.
TEST(ViewTemplates, SettingsListExactlyTheKeysNoGetterRead) {
    const nlohmann::json object = {{"a", 1},       {"b", true},        {"c", "text"},   {"d", {1, 2}},
                                   {"e", "#ff0000"}, {"f", "not a number"}, {"g", 3},      {"h", nullptr},
                                   {"zz", 0}};
    std::vector<platform::scene::TemplateProblem> problems;
    ComponentSettings settings(object, "N components[0] (X)", &problems);
    EXPECT_EQ(settings.GetInt("a", 0), 1);
    // Reading a key again changes nothing: it gives the same value, adds no problem and leaves the
    // key counted as read.
    EXPECT_EQ(settings.GetInt("a", 0), 1);
    EXPECT_TRUE(settings.GetBool("b", false));
    EXPECT_EQ(settings.GetString("c", ""), "text");
    EXPECT_EQ(settings.GetVector2("d", {}).y, 2);
    EXPECT_EQ(settings.GetColor("e", {}).r, 1);
    EXPECT_EQ(settings.GetFloat("f", 7), 7); // read, but of the wrong type
    // Asking with Has is not a read, so g still appears among the unread keys.
    EXPECT_TRUE(settings.Has("g"));
    EXPECT_FALSE(settings.Has("missing"));
    EXPECT_EQ(settings.GetInt("missing", 5), 5);
    // The member h exists and holds a JSON null. GetRaw gives a pointer to that member, so the
    // pointer itself is not null, and the key counts as read.
    EXPECT_NE(settings.GetRaw("h"), nullptr);
    EXPECT_EQ(settings.UnreadKeys(), (std::vector<std::string>{"g", "zz"}));
    // Only f, which holds text where a number was asked for, is a problem. A missing key just
    // gives the fallback.
    ASSERT_EQ(problems.size(), 1u);
    // The key is appended to the path the reader was constructed with.
    EXPECT_EQ(problems[0].path, "N components[0] (X).f");

    // Settings of a checked template read the same values and report nothing.
    ComponentSettings checked(object, "N components[0] (X)", nullptr);
    EXPECT_EQ(checked.GetInt("a", 0), 1);
    EXPECT_EQ(checked.GetString("c", ""), "text");
    EXPECT_EQ(checked.GetFloat("f", 7), 7);
    EXPECT_EQ(checked.GetInt("missing", 5), 5);
    // Keys such as b and d were not read here, yet the list is empty: a reader without a problem
    // list does not report unread keys.
    EXPECT_TRUE(checked.UnreadKeys().empty());
}

// An instantiated template reads its settings through a flat index of the
// object's members: for every key, present or not, of any type, each getter
// must answer as it does reading the object itself. Keys that share a prefix
// or a length, and the empty key, are where a flat search goes wrong.
TEST(ViewTemplates, SettingsReadThroughTheirIndexAnswerAsTheObjectDoes) {
    const nlohmann::json object = {{"a", 1},        {"ab", 2.5},        {"ba", "#00ff00"}, {"", true},
                                   {"size", {3, 4}}, {"sizeDelta", {5, 6, 7}}, {"on", false}, {"name", "n"},
                                   {"none", nullptr}};
    const platform::scene::SettingsIndex index(object);
    const std::string path = "N components[0] (X)";
    // Nine of these are present and four are not. Three of the absent ones lie close to present
    // keys: abc extends ab, b begins ba, and sizeD falls between size and sizeDelta.
    const std::vector<std::string> keys = {"a", "ab", "abc", "b", "ba", "", "size", "sizeDelta", "sizeD",
                                           "on", "name", "none", "missing"};
    for (const std::string& key : keys) {
        SCOPED_TRACE("key \"" + key + "\"");
        ComponentSettings direct(object, path, nullptr);
        ComponentSettings indexed(object, path, index);
        EXPECT_EQ(indexed.path(), path);
        EXPECT_EQ(indexed.Has(key), direct.Has(key));
        EXPECT_EQ(indexed.GetRaw(key), direct.GetRaw(key)) << "the very member, not a copy";
        EXPECT_EQ(indexed.GetBool(key, true), direct.GetBool(key, true));
        // The fallback -9, like "fallback" and the negative vectors below, occurs nowhere in the
        // object, so a value that was read cannot be confused with one that fell back.
        EXPECT_EQ(indexed.GetInt(key, -9), direct.GetInt(key, -9));
        EXPECT_EQ(indexed.GetFloat(key, -9), direct.GetFloat(key, -9));
        EXPECT_EQ(indexed.GetString(key, "fallback"), direct.GetString(key, "fallback"));
        EXPECT_EQ(indexed.GetVector2(key, {-1, -2}), direct.GetVector2(key, {-1, -2}));
        EXPECT_EQ(indexed.GetVector3(key, {-1, -2, -3}), direct.GetVector3(key, {-1, -2, -3}));
        // Both colors are held in named variables because std::tie binds references and does not
        // accept temporaries.
        const platform::Color color = indexed.GetColor(key, {0.25f, 0.5f, 0.75f, 1});
        const platform::Color expected = direct.GetColor(key, {0.25f, 0.5f, 0.75f, 1});
        EXPECT_EQ(std::tie(color.r, color.g, color.b, color.a), std::tie(expected.r, expected.g, expected.b, expected.a));
        EXPECT_TRUE(indexed.UnreadKeys().empty());
    }
    // Spot checks that the comparison above is not of two wrong readers.
    ComponentSettings indexed(object, path, index);
    EXPECT_EQ(indexed.GetFloat("ab", 0), 2.5f);
    EXPECT_TRUE(indexed.GetBool("", false));
    EXPECT_EQ(indexed.GetVector3("sizeDelta", {}).z, 7);
    EXPECT_FALSE(indexed.Has("abc"));
}

TEST(ViewTemplates, LoadsFromFilesAndReportsUnreadableOnes) {
    TemplateFixture f;
    testsupport::TempDir dir;
    // The stream is a temporary, so it is closed and flushed at the end of the statement, before
    // LoadFile opens the file.
    std::ofstream(dir / "window.json") << kWindow;
    // Cut off after the colon: the file opens but does not parse. The missing.json used below is
    // not written at all, which gives the other message.
    std::ofstream(dir / "broken.json") << "{\"name\": ";

    EXPECT_TRUE(f.templates.LoadFile("window", dir / "window.json").ok());
    EXPECT_NE(f.templates.Get("window"), nullptr);
    EXPECT_THAT(f.templates.LoadFile("b", dir / "broken.json").Describe(), HasSubstr("not valid JSON"));
    EXPECT_THAT(f.templates.LoadFile("m", dir / "missing.json").Describe(), HasSubstr("cannot open"));
    // The load under m failed and left nothing there, so Instantiate answers null.
    EXPECT_EQ(f.templates.Instantiate("m", *f.scene.CreateNode("p")), nullptr);
}

// A declared file is read when its key is first asked for, not before: what
// it holds then is what the template is, and it is read only that once.
TEST(ViewTemplates, ADeclaredTemplateIsReadOnItsFirstUseOnly) {
    TemplateFixture f;
    testsupport::TempDir dir;
    std::ofstream(dir / "window.json") << "{\"name\": ";
    f.templates.Declare("window", dir / "window.json");
    // A declared key counts as present before its file has been read; IsRead is what tells the two
    // states apart.
    EXPECT_TRUE(f.templates.Has("window"));
    EXPECT_FALSE(f.templates.IsRead("window"));
    // Mended after the declaration: a read at declaration time would have kept nothing.
    std::ofstream(dir / "window.json", std::ios::trunc) << kWindow;

    platform::scene::Node* made = f.templates.Instantiate("window", *f.scene.CreateNode("parent"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(f.templates.IsRead("window"));
    EXPECT_EQ(made->name(), "Window");
    const auto first = f.templates.Get("window");
    // This is a valid document with another name, so a second read would succeed and show up as a
    // different template.
    std::ofstream(dir / "window.json", std::ios::trunc) << "{\"name\": \"Other\"}";
    EXPECT_EQ(f.templates.Get("window"), first) << "the file was read again";
}

TEST(ViewTemplates, ADeclaredFileWithProblemsIsLoggedOnceAtFirstUseAndMakesNothing) {
    struct Case {
        // Serves as the key, as the stem of the file name and as part of the text looked for in
        // the log.
        const char* name;
        const char* text; // null: no file at all
        const char* logged;
    };
    const Case cases[] = {
        {"broken", "{\"name\": ", "not valid JSON"},
        {"missing", nullptr, "cannot open"},
        {"unknown", R"({"name": "A", "components": [{"type": "Nope"}]})", "Nope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateFixture f;
        testsupport::TempDir dir;
        const auto file = dir / (std::string(c.name) + ".json");
        if (c.text) std::ofstream(file) << c.text;
        const std::string marker = std::string("View template '") + c.name + "'";
        // The log is shared beyond this fixture, so the test compares counts before and after
        // instead of expecting an exact number of lines.
        const int before = testsupport::LogLinesWith(marker);
        f.templates.Declare(c.name, file);
        EXPECT_EQ(testsupport::LogLinesWith(marker), before) << "declaring read the file";
        // This first use reads the file and logs the failure. The calls to Instantiate and Has
        // that follow must add no second line, hence before + 1 below.
        EXPECT_EQ(f.templates.Get(c.name), nullptr);
        EXPECT_EQ(f.templates.Instantiate(c.name, *f.scene.CreateNode("p")), nullptr);
        // Has was true for a declaration not yet read; after the failed read it is false.
        EXPECT_FALSE(f.templates.Has(c.name));
        EXPECT_EQ(testsupport::LogLinesWith(marker), before + 1);
        bool named = false;
        // The marker and the problem must stand in the same line, so a message about another
        // template does not count.
        for (const std::string& line : platform::Log::RecentLines())
            named = named || (line.find(marker) != std::string::npos && line.find(c.logged) != std::string::npos);
        EXPECT_TRUE(named) << "the log does not give the problem " << c.logged;
    }
}

TEST(ViewTemplates, ALoadOverADeclarationReplacesItAndADeclarationReplacesALoad) {
    TemplateFixture f;
    testsupport::TempDir dir;
    std::ofstream(dir / "window.json") << kWindow;
    std::ofstream(dir / "other.json") << R"({"name": "Other"})";
    f.templates.Declare("key", dir / "window.json");
    // Loading puts the pending declaration aside: Get gives Other from this file and does not go
    // back to read window.json.
    ASSERT_TRUE(f.templates.LoadFile("key", dir / "other.json").ok());
    ASSERT_NE(f.templates.Get("key"), nullptr);
    EXPECT_EQ(f.templates.Get("key")->root().name, "Other");

    f.templates.Declare("key", dir / "window.json");
    // The new declaration takes effect at once. The loaded Other no longer stands for the key,
    // though window.json has not been read yet.
    EXPECT_FALSE(f.templates.IsRead("key"));
    ASSERT_NE(f.templates.Get("key"), nullptr);
    EXPECT_EQ(f.templates.Get("key")->root().name, "Window");
}

// A template loaded with its text is answered for that exact text only, and
// only while it is the one kept under its key: any other load or a
// declaration of the key puts the text out of use.
TEST(ViewTemplates, ATemplateIsKeptForTheTextItWasLoadedFrom) {
    TemplateFixture f;
    testsupport::TempDir dir;
    std::ofstream(dir / "other.json") << R"({"name": "FromFile"})";
    const std::string other = R"({"name": "Other"})";
    const std::string broken = R"({"name": "A", "components": [{"type": "Nope"}]})";
    // Hands over the parsed document together with the text it came from; that text is what
    // KeptFor compares later.
    const auto load = [&](const std::string& text) {
        return f.templates.Load("key", nlohmann::json::parse(text), text);
    };
    EXPECT_EQ(f.templates.KeptFor("key", kWindow), nullptr) << "nothing loaded yet";
    const auto window = load(kWindow).value;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(f.templates.KeptFor("key", kWindow), window);
    EXPECT_EQ(f.templates.KeptFor("key", other), nullptr) << "another text";
    EXPECT_EQ(f.templates.KeptFor("elsewhere", kWindow), nullptr) << "another key";

    // The broken text parses as JSON but names a component type that is not registered, so the
    // load fails after parsing and must leave the key as it was.
    EXPECT_FALSE(load(broken).ok());
    EXPECT_EQ(f.templates.KeptFor("key", kWindow), window) << "a failed load keeps the older template and its text";
    EXPECT_EQ(f.templates.KeptFor("key", broken), nullptr);

    const auto replaced = load(other).value;
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(f.templates.KeptFor("key", kWindow), nullptr) << "the window is no longer what the key holds";
    EXPECT_EQ(f.templates.KeptFor("key", other), replaced);

    struct Step {
        const char* name;
        std::function<void()> put;
    };
    // Each step puts something else under the key without giving a text: the window document, the
    // file's "FromFile" template, or a declaration that is not read here.
    const Step steps[] = {
        {"a load without its text", [&] { f.templates.Load("key", nlohmann::json::parse(kWindow)); }},
        {"a load from a file", [&] { ASSERT_TRUE(f.templates.LoadFile("key", dir / "other.json").ok()); }},
        {"a declaration", [&] { f.templates.Declare("key", dir / "other.json"); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Every step starts again from a template kept with its text. Without this the null
        // expected after put() would prove nothing, since the step before had already put the text
        // out of use.
        ASSERT_EQ(load(other).value != nullptr, true);
        ASSERT_NE(f.templates.KeptFor("key", other), nullptr);
        // An ASSERT that fails inside the lambda leaves only the lambda, so the check below still
        // runs.
        step.put();
        EXPECT_EQ(f.templates.KeptFor("key", other), nullptr);
    }
}

TEST(ViewTemplates, RegistryIsClosedAndRefusesDuplicates) {
    ComponentRegistry registry;
    EXPECT_TRUE(registry.Register<Spacer>("Spacer"));
    // The second registration under the same name is refused through the return value, and the
    // list of names below still holds it once.
    EXPECT_FALSE(registry.Register<Spacer>("Spacer"));
    EXPECT_EQ(registry.Find("Nope"), nullptr);
    EXPECT_THAT(registry.typeNames(), ElementsAre("Spacer"));
}

} // namespace
