/*
 * Checks how the command line becomes app options, then runs the app headless with such options
 * and looks at the screenshot it leaves. Parse builds the argc and argv form from plain strings
 * and folds the parser's optional exit code into one int, where -1 means there was none and the
 * app may go on. The run tests assert that -1 before they pass the same options to RunApp.
 */
#include "app/AppOptions.h"
#include "app/AppShell.h"
#include "support/TempDir.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

struct SizeCase {
    const char* text;
    bool ok;
    int width, height;
};

TEST(AppOptions, SizeIsWidthByHeight) {
    // Either case of the x separates the numbers, and the whole text must fit: "10x10x" is refused
    // despite its good start.
    const SizeCase cases[] = {
        {"540x960", true, 540, 960}, {"12X34", true, 12, 34},  {"0x10", false, 0, 0},    {"10x", false, 0, 0},
        {"x10", false, 0, 0},        {"axb", false, 0, 0},     {"10x10x", false, 0, 0},  {"-5x10", false, 0, 0},
        {"20000x10", false, 0, 0},   {"", false, 0, 0},        {"10 x 10", false, 0, 0},
    };
    for (const SizeCase& c : cases) {
        // No accepted case yields -1, so a w still at -1 shows that ParseSize wrote nothing there.
        int w = -1, h = -1;
        EXPECT_EQ(app::ParseSize(c.text, w, h), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(w, c.width) << c.text;
            EXPECT_EQ(h, c.height) << c.text;
        } else {
            EXPECT_EQ(w, -1) << c.text << ": a refused size leaves the output alone";
        }
    }
}

int Parse(std::vector<std::string> args, app::AppOptions& options) {
    // Inserting can move the strings, so it has to come before their data pointers are collected.
    args.insert(args.begin(), "fennwick");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    const auto code = app::ParseAppOptions(static_cast<int>(argv.size()), argv.data(), options);
    return code ? *code : -1;
}

TEST(AppOptions, ScreenshotAndSizeFlags) {
    app::AppOptions defaults;
    EXPECT_EQ(Parse({"--headless"}, defaults), -1);
    EXPECT_EQ(defaults.width, 540);
    EXPECT_EQ(defaults.height, 960);
    EXPECT_TRUE(defaults.screenshot.empty());

    app::AppOptions set;
    EXPECT_EQ(Parse({"--headless", "--frames", "3", "--screenshot", "out.png", "--size", "320x480"}, set), -1);
    EXPECT_EQ(set.screenshot, "out.png");
    EXPECT_EQ(set.width, 320);
    EXPECT_EQ(set.height, 480);

    app::AppOptions bad;
    EXPECT_NE(Parse({"--size", "big"}, bad), -1);
    EXPECT_NE(Parse({"--size", "0x0"}, bad), -1);
}

TEST(AppShell, HeadlessScreenshotIsAPngOfTheRequestedSize) {
    testsupport::TempDir dir;
    app::AppOptions options;
    // 270x480 is half the default 540x960 each way, so a picture of the default size would fail
    // below.
    ASSERT_EQ(Parse({"--headless", "--frames", "3", "--size", "270x480", "--data-dir", (dir / "data").string(),
                     "--screenshot", (dir / "shot.png").string()},
                    options),
              -1);
    ASSERT_EQ(app::RunApp(options), 0);

    std::ifstream file(dir / "shot.png", std::ios::binary);
    // Zero filling makes a missing or short file fail the comparison predictably.
    char signature[8] = {};
    file.read(signature, 8);
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    SDL_Surface* image = IMG_Load((dir / "shot.png").string().c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 270);
    EXPECT_EQ(image->h, 480);
    SDL_FreeSurface(image);
}

TEST(AppShell, UnwritableScreenshotFailsTheRun) {
    testsupport::TempDir dir;
    app::AppOptions options;
    // The folder is never created here, yet parsing still gives -1: the bad path shows up only in
    // the run's result.
    ASSERT_EQ(Parse({"--headless", "--frames", "1", "--data-dir", (dir / "data").string(), "--screenshot",
                     (dir / "missing-folder" / "shot.png").string()},
                    options),
              -1);
    EXPECT_NE(app::RunApp(options), 0);
}

} // namespace
