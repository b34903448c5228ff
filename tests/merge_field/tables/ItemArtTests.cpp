#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"

#include "support/ScreenshotPixels.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kCells = 24;

// An item's picture as the field shows it, cut to what it draws and brought to
// one size: levels of a chain grow with their level, so a bigger copy of the
// level below must still count as the same picture.
struct Look {
    std::array<std::array<float, 4>, kCells * kCells> cells{};
};

std::shared_ptr<platform::render::Texture> ArtOf(const fs::path& svg) {
    return platform::render::TextureCache::Decode(
        [&] {
            std::ifstream in(svg, std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            return bytes.str();
        }(),
        svg.filename().string());
}

Look LookOf(const platform::render::Texture* art) {
    Look look;
    if (!art) return look;
    // Rasterised at its authored 128 and sampled; the art is drawn in a 128 box.
    SDL_Surface* pixels = art->Pixels();
    const int w = pixels->w, h = pixels->h;
    const auto at = [&](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch + x * 4;
        return std::array<float, 4>{p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
    };
    // The drawn box, leaving out faint pixels (the ground shadow every item has).
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (at(x, y)[3] > 0.5f) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < left) return look;
    const int side = std::max(right - left, bottom - top) + 1;
    const float cx = (left + right) / 2.f, cy = (top + bottom) / 2.f;
    for (int cy_ = 0; cy_ < kCells; ++cy_)
        for (int cx_ = 0; cx_ < kCells; ++cx_) {
            std::array<float, 4> sum{};
            int n = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const float fx = cx - side / 2.f + (cx_ + (sx + 0.5f) / 4) * side / kCells;
                    const float fy = cy - side / 2.f + (cy_ + (sy + 0.5f) / 4) * side / kCells;
                    const int x = static_cast<int>(fx), y = static_cast<int>(fy);
                    if (x < 0 || y < 0 || x >= w || y >= h) continue;
                    const auto p = at(x, y);
                    const float a = p[3] > 0.5f ? 1.f : 0.f;
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * a;
                    sum[3] += a;
                    ++n;
                }
            look.cells[cy_ * kCells + cx_] = sum;
            for (float& v : look.cells[cy_ * kCells + cx_]) v /= 16.f;
        }
    return look;
}

// Mean difference of shape and colour, 0 for the same picture at any size.
float Difference(const Look& a, const Look& b) {
    float total = 0;
    for (size_t i = 0; i < a.cells.size(); ++i)
        for (int c = 0; c < 4; ++c) total += std::fabs(a.cells[i][c] - b.cells[i][c]);
    return total / (a.cells.size() * 4);
}

nlohmann::json Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// A player merges two of a level for the next one and must see that something
// changed: neighbours of a chain drawn as one shape at another size read as one
// item. The levels the first hour's generators and merges make, and the pairs
// that were drawn alike (Shoot, Seedling, Sprout; Pebble, Stone), differ in
// shape or colour. Every chain is also laid out in a row for looking at.
TEST(ItemArt, TheFirstLevelsOfThePlantAndStoneChainsLookApartFromTheirNeighbours) {
    const nlohmann::json config = Read(testsupport::SourceDir() / "assets/config/MergeFieldConfig.json");
    ASSERT_FALSE(config.is_discarded());
    std::map<std::string, Look> looks;
    for (const auto& category : config["categoryConfigs"]) {
        if (category["type"] != "Item") continue;
        std::vector<std::shared_ptr<platform::render::Texture>> pictures;
        for (const auto& item : category["itemConfigs"]) {
            const std::string sprite = item["sprite"];
            const fs::path file = testsupport::SourceDir() / "assets" / (sprite + ".svg");
            pictures.push_back(fs::exists(file) ? ArtOf(file) : nullptr);
            looks[item["descriptor"]["id"].get<std::string>()] = LookOf(pictures.back().get());
        }
        SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 128 * static_cast<int>(pictures.size()), 128, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 255, 255, 255, 255));
        for (size_t i = 0; i < pictures.size(); ++i) {
            if (!pictures[i]) continue;
            SDL_Rect to{static_cast<int>(i) * 128, 0, 128, 128};
            SDL_BlitSurface(pictures[i]->Pixels(), nullptr, sheet, &to);
        }
        IMG_SavePNG(sheet, testsupport::ScreenshotPath("item_art_" + category["id"].get<std::string>() + ".png").string().c_str());
        SDL_FreeSurface(sheet);
    }
    // One leaf more on the same sprig measured 0.06, a pebble as a smaller
    // stone 0.05; a seed beside its first shoot measures 0.14.
    constexpr float kApart = 0.12f;
    for (const auto& [lower, upper] : std::vector<std::pair<std::string, std::string>>{
             {"PlantItem1", "PlantItem2"}, {"PlantItem2", "PlantItem3"}, {"PlantItem3", "PlantItem4"},
             {"StoneItem1", "StoneItem2"}}) {
        ASSERT_TRUE(looks.count(lower) && looks.count(upper)) << lower << ", " << upper;
        const float difference = Difference(looks[lower], looks[upper]);
        EXPECT_GT(difference, kApart) << lower << " and " << upper << " look alike (" << difference << ")";
    }
    // The measure itself: the same picture is no different from itself.
    EXPECT_EQ(Difference(looks["PlantItem4"], looks["PlantItem4"]), 0.f);
}

} // namespace
