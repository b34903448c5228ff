/*
 * Checks that rasterised SVG pixels are kept in a folder and reused by later runs, and that
 * damaged, outdated or foreign files are drawn again. The fixture supplies a drawing and an empty
 * cache folder, and each new TextureCache over that folder stands for a new process. The counters
 * for rasterised and disk-read textures show which path was taken, and byte comparisons show that
 * the pixels are right. Further tests cut pieces from sheets not yet drawn and load atlases whose
 * sheet is drawn on first use.
 */
#include "support/TempDir.h"

#include "platform/render/RasterDiskCache.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

using namespace platform::render;

namespace {

// Larger than the drawing's authored 10 x 10, so a sized copy can be told from an authored one by
// its width.
constexpr int kSide = 24;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the bytes
// are there for whatever reads the file next.
void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Copies w x 4 bytes of each row and leaves out the padding up to the pitch, so two surfaces
// compare equal even if their rows are aligned differently. It assumes four bytes a pixel.
std::string PixelsOf(const Texture& texture) {
    const SDL_Surface* s = texture.Pixels();
    std::string out;
    for (int y = 0; y < s->h; ++y)
        out.append(static_cast<const char*>(s->pixels) + static_cast<size_t>(y) * s->pitch, static_cast<size_t>(s->w) * 4);
    return out;
}

// A drawing of its own per test, and the folder its rasterised pixels are kept in.
struct DiskCacheFixture {
    // Declared first because the two paths below are built from it. Members are destroyed in
    // reverse order, so the folder outlives them.
    testsupport::TempDir dir;
    std::filesystem::path svg = dir / "art.svg";
    std::filesystem::path folder = dir / "cache";

    DiskCacheFixture() {
        WriteAll(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">"
                      "<rect width=\"10\" height=\"5\" fill=\"#ff0000\"/><circle cx=\"5\" cy=\"7\" r=\"3\" "
                      "fill=\"#0000ff\" fill-opacity=\"0.5\"/></svg>");
    }

    // A new process's cache over the same folder.
    std::unique_ptr<TextureCache> Cache(const std::string& key = "build A") const {
        // Nothing is shared with earlier caches but the folder, so a texture found without
        // rasterising must have come from disk.
        auto cache = std::make_unique<TextureCache>();
        cache->SetDiskCache(std::make_shared<RasterDiskCache>(folder, key));
        return cache;
    }
    // Returns the first kept file in whatever order the directory lists them, so it names a
    // definite file only while one drawing at one size is kept. With none it returns an empty
    // path.
    std::filesystem::path KeptFile() const {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".px") return entry.path();
        return {};
    }
};

TEST(RasterDiskCache, ASecondRunDrawsTheKeptPixelsInsteadOfRasterising) {
    DiskCacheFixture f;
    auto first = f.Cache();
    // The first load finds nothing, so it rasterises and leaves its pixels in the folder as a side
    // effect.
    auto drawn = first->LoadSvg(f.svg, kSide, kSide);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(first->RasterisedCount(), 1u);
    EXPECT_FALSE(f.KeptFile().empty());

    auto second = f.Cache();
    auto kept = second->LoadSvg(f.svg, kSide, kSide);
    ASSERT_TRUE(kept);
    EXPECT_EQ(second->RasterisedCount(), 0u);
    EXPECT_EQ(second->FromDiskCount(), 1u);
    EXPECT_EQ(PixelsOf(*kept), PixelsOf(*drawn)) << "the kept pixels are the rasteriser's, byte for byte";

    // Another size is another file: it is rasterised, the first stays usable.
    EXPECT_TRUE(second->LoadSvg(f.svg, kSide * 2, kSide * 2));
    EXPECT_EQ(second->RasterisedCount(), 1u);
    // A third cache over the folder must find both sizes, which shows that the second file did not
    // overwrite the first.
    auto third = f.Cache();
    EXPECT_TRUE(third->LoadSvg(f.svg, kSide, kSide));
    EXPECT_TRUE(third->LoadSvg(f.svg, kSide * 2, kSide * 2));
    EXPECT_EQ(third->FromDiskCount(), 2u);
    EXPECT_EQ(third->RasterisedCount(), 0u);
}

// An SVG loaded at its authored size (a picture shown as it is drawn) is kept
// too, apart from the same drawing kept at a size asked for.
TEST(RasterDiskCache, AnSvgAtItsAuthoredSizeIsKeptApartFromItsSizedCopies) {
    DiskCacheFixture f;
    auto first = f.Cache();
    ASSERT_TRUE(first->LoadSvg(f.svg, kSide, kSide));
    // The same cache already holds this drawing at 24 x 24, yet the plain load has to make its own
    // copy at 10 x 10.
    auto drawn = first->Load(f.svg);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->Pixels()->w, 10);
    EXPECT_EQ(first->RasterisedCount(), 2u);

    auto second = f.Cache();
    // Two files of one drawing are in the folder by now, so the width checks tell whether each
    // request found its own.
    auto kept = second->Load(f.svg);
    ASSERT_TRUE(kept);
    EXPECT_EQ(second->RasterisedCount(), 0u);
    EXPECT_EQ(second->FromDiskCount(), 1u);
    EXPECT_EQ(kept->Pixels()->w, 10) << "not the copy kept at another size";
    EXPECT_EQ(PixelsOf(*kept), PixelsOf(*drawn));
    auto sized = second->LoadSvg(f.svg, kSide, kSide);
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->Pixels()->w, kSide);
    EXPECT_EQ(second->FromDiskCount(), 2u);

    // A changed drawing is drawn again at its new authored size.
    WriteAll(f.svg, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"12\" height=\"8\"><rect width=\"12\" height=\"8\" "
                    "fill=\"#00ff00\"/></svg>");
    auto third = f.Cache();
    auto changed = third->Load(f.svg);
    ASSERT_TRUE(changed);
    EXPECT_EQ(third->RasterisedCount(), 1u);
    EXPECT_EQ(changed->Pixels()->w, 12);
}

TEST(RasterDiskCache, ADamagedFileIsDrawnAgainAndReplaced) {
    struct Damage {
        const char* name;
        std::function<void(std::string&)> apply;
    };
    // The offsets count from the end of the file, where 8 bytes follow the 24 x 24 x 4 = 2304
    // bytes of pixels. The width is reached 8 bytes before the pixels, at size - 2320. A change to
    // the file's layout has to be carried over to these offsets.
    const Damage damages[] = {
        {"empty", [](std::string& b) { b.clear(); }},
        {"cut by one byte", [](std::string& b) { b.pop_back(); }},
        {"cut to its header", [](std::string& b) { b.resize(40); }},
        {"one byte longer", [](std::string& b) { b.push_back('\0'); }},
        {"a pixel changed", [](std::string& b) { b[b.size() / 2] ^= 0x40; }},
        {"the checksum changed", [](std::string& b) { b.back() ^= 0x01; }},
        {"no magic", [](std::string& b) { b[0] = 'X'; }},
        {"the width in the header changed", [](std::string& b) { b[b.size() - 8 - kSide * kSide * 4 - 8] ^= 0x01; }},
        {"garbage", [](std::string& b) { b.assign(b.size(), '\x7f'); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Each damage gets its own folder, so a file repaired in one round cannot help the next.
        DiskCacheFixture f;
        // These are the rasteriser's own pixels, taken before the damage, to compare the redrawn
        // ones with.
        const std::string fresh = PixelsOf(*f.Cache()->LoadSvg(f.svg, kSide, kSide));
        const std::filesystem::path file = f.KeptFile();
        ASSERT_FALSE(file.empty());
        std::string bytes = ReadAll(file);
        damage.apply(bytes);
        WriteAll(file, bytes);

        auto cache = f.Cache();
        auto texture = cache->LoadSvg(f.svg, kSide, kSide);
        ASSERT_TRUE(texture);
        EXPECT_EQ(cache->FromDiskCount(), 0u) << "a damaged file is never shown";
        EXPECT_EQ(cache->RasterisedCount(), 1u);
        EXPECT_EQ(PixelsOf(*texture), fresh);

        // The cache above holds the texture in memory, so it takes another one to show that the
        // file on disk is good again.
        auto next = f.Cache();
        ASSERT_TRUE(next->LoadSvg(f.svg, kSide, kSide));
        EXPECT_EQ(next->FromDiskCount(), 1u) << "the file was made again";
    }
}

// Cuts a rectangle out as tightly packed rows. There is no bounds check, so the caller must pass a
// region that lies inside the surface.
std::string RegionOf(const SDL_Surface* s, int x, int y, int w, int h) {
    std::string out;
    for (int row = y; row < y + h; ++row)
        out.append(static_cast<const char*>(s->pixels) + static_cast<size_t>(row) * s->pitch + static_cast<size_t>(x) * 4,
                   static_cast<size_t>(w) * 4);
    return out;
}

// A piece of a sheet no screen has drawn (a sticker cut from the album's) is
// read alone from the kept file, checked whole as a whole read is, with the
// sheet's own pixels; with no good file kept the sheet is drawn for the cut
// and let go of again, and the file kept then serves the next piece.
TEST(RasterDiskCache, APieceOfAKeptSheetIsReadAloneWithTheSheetsPixels) {
    DiskCacheFixture f;
    auto first = f.Cache();
    // Asks for the sheet without drawing it; the cut below is what first needs its pixels.
    auto undrawn = first->LoadSvgDeferred(f.svg, kSide, kSide);
    ASSERT_TRUE(undrawn);
    // The piece is a surface of its own that the caller must free, and it stays valid whatever
    // becomes of the sheet.
    SDL_Surface* cut = undrawn->CopyPart(4, 10, 8, 6);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(first->RasterisedCount(), 1u) << "nothing was kept: the sheet is drawn for the cut";
    EXPECT_FALSE(undrawn->IsDrawn()) << "and let go of again";
    // The temporary cache is gone after this line, but the shared pointer keeps the texture as the
    // reference for the checks below.
    const auto whole = f.Cache()->LoadSvg(f.svg, kSide, kSide);
    ASSERT_TRUE(whole);
    EXPECT_EQ(RegionOf(cut, 0, 0, 8, 6), RegionOf(whole->Pixels(), 4, 10, 8, 6));
    SDL_FreeSurface(cut);

    struct Case {
        int x, y, w, h;
        bool inside;
    };
    // The good cases include the full sheet, the last pixel and the last rows. The others run past
    // the right edge (20 + 8 = 28 > 24), start below the last row, start at -1, or have no width.
    const Case cases[] = {
        {0, 0, kSide, kSide, true}, {4, 10, 8, 6, true}, {kSide - 1, kSide - 1, 1, 1, true}, {0, kSide - 3, kSide, 3, true},
        {kSide - 4, 0, 8, 8, false}, {0, kSide, 1, 1, false}, {-1, 0, 2, 2, false}, {2, 2, 0, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        // A new cache for each case, so no earlier check of the file or counter carries over.
        auto cache = f.Cache();
        auto sheet = cache->LoadSvgDeferred(f.svg, kSide, kSide);
        SDL_Surface* piece = sheet->CopyPart(c.x, c.y, c.w, c.h);
        // A region not wholly inside gives null instead of a clipped piece, and the counters below
        // show that it does not cause the sheet to be drawn either.
        EXPECT_EQ(piece != nullptr, c.inside);
        if (piece) {
            EXPECT_EQ(piece->w, c.w);
            EXPECT_EQ(piece->h, c.h);
            EXPECT_EQ(RegionOf(piece, 0, 0, c.w, c.h), RegionOf(whole->Pixels(), c.x, c.y, c.w, c.h));
            SDL_FreeSurface(piece);
        }
        EXPECT_EQ(cache->RasterisedCount(), 0u);
        EXPECT_EQ(cache->FromDiskCount(), 0u) << "the sheet was not read whole";
        EXPECT_FALSE(sheet->IsDrawn());
    }

    // A damaged file gives no piece of it: the sheet is drawn for the cut, and kept anew.
    const std::filesystem::path file = f.KeptFile();
    std::string bytes = ReadAll(file);
    // Size - 8 - 192 is the first byte of row 22, and the piece asked for below is rows 22 and 23,
    // so it would contain the damage.
    bytes[bytes.size() - 8 - 2 * kSide * 4] ^= 0x40;
    WriteAll(file, bytes);
    auto cache = f.Cache();
    SDL_Surface* piece = cache->LoadSvgDeferred(f.svg, kSide, kSide)->CopyPart(0, kSide - 2, kSide, 2);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(RegionOf(piece, 0, 0, kSide, 2), RegionOf(whole->Pixels(), 0, kSide - 2, kSide, 2));
    EXPECT_EQ(cache->RasterisedCount(), 1u);
    SDL_FreeSurface(piece);
    EXPECT_EQ(ReadAll(f.KeptFile()).size(), bytes.size()) << "the sheet is kept again";
    // The bytes in hand are the damaged ones, so a file of equal size that differs from them has
    // been written anew.
    EXPECT_NE(ReadAll(f.KeptFile()), bytes);
}

TEST(RasterDiskCache, PiecesOfAFileCheckedBeforeAreReadAloneUntilTheFileChanges) {
    DiskCacheFixture f;
    // Done by a separate cache, so the one under test starts with a file it has neither written
    // nor checked.
    const auto whole = f.Cache()->LoadSvg(f.svg, kSide, kSide);
    ASSERT_TRUE(whole);
    auto cache = f.Cache();
    auto sheet = cache->LoadSvgDeferred(f.svg, kSide, kSide);
    struct Case {
        int x, y, w, h;
    };
    // The first is checked whole; the others are read from the rows they need.
    for (const Case c : {Case{4, 10, 8, 6}, Case{0, 0, kSide, kSide}, Case{kSide - 1, kSide - 1, 1, 1}, Case{3, 0, 5, kSide}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        SDL_Surface* piece = sheet->CopyPart(c.x, c.y, c.w, c.h);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(RegionOf(piece, 0, 0, c.w, c.h), RegionOf(whole->Pixels(), c.x, c.y, c.w, c.h));
        SDL_FreeSurface(piece);
    }
    EXPECT_EQ(cache->RasterisedCount(), 0u);
    EXPECT_FALSE(sheet->IsDrawn());

    // Changed in place since it was checked (the same size, a later time of
    // change): checked whole again, so its damage is found.
    const std::filesystem::path file = f.KeptFile();
    std::string bytes = ReadAll(file);
    // The damage is in row 22 while the piece below is row 0. Its own row is intact, so only a
    // check of the whole file can notice.
    bytes[bytes.size() - 8 - 2 * kSide * 4] ^= 0x40;
    WriteAll(file, bytes);
    // The access time is left alone and the time of change is set a minute ahead, so it differs
    // from the remembered one however coarse the file system's clock is.
    const struct timespec later[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), later, 0), 0);
    SDL_Surface* piece = sheet->CopyPart(0, 0, kSide, 1);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(RegionOf(piece, 0, 0, kSide, 1), RegionOf(whole->Pixels(), 0, 0, kSide, 1));
    SDL_FreeSurface(piece);
    // The count went from 0 to 1: the check failed and the sheet was drawn for this piece.
    EXPECT_EQ(cache->RasterisedCount(), 1u) << "the damaged file was not trusted";
    EXPECT_NE(ReadAll(f.KeptFile()), bytes) << "and is kept anew";
}

// A cache that has just written a sheet reads its pieces from their rows: the
// file it wrote is not read whole again to be checked, until it changes.
TEST(RasterDiskCache, PiecesOfAFileThisCacheWroteAreReadAloneUntilTheFileChanges) {
    DiskCacheFixture f;
    const auto whole = f.Cache()->LoadSvg(f.svg, kSide, kSide);
    ASSERT_TRUE(whole);
    // The reference load left a file behind. Removing it forces the cache under test to write its
    // own, which is the case meant here.
    std::filesystem::remove(f.KeptFile());
    auto cache = f.Cache();
    auto sheet = cache->LoadSvgDeferred(f.svg, kSide, kSide);
    SDL_Surface* first = sheet->CopyPart(0, 0, kSide, 2);
    ASSERT_NE(first, nullptr);
    SDL_FreeSurface(first);
    ASSERT_EQ(cache->RasterisedCount(), 1u) << "nothing was kept: the sheet is drawn for the first cut";

    // The last row scribbled over, its time of change put back: a whole read would find it.
    const std::filesystem::path file = f.KeptFile();
    // The time of change has to be read before the file is written to, or there would be nothing
    // to put back.
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    std::string bytes = ReadAll(file);
    // The first byte of row 23, the last one; the piece cut next covers rows 10 to 15 and does not
    // touch it.
    bytes[bytes.size() - 8 - kSide * 4] ^= 0x40;
    {
        // Opened for reading and writing, which does not truncate, so the same file is overwritten
        // in place at the same size. The block closes it before its time is restored, since a
        // later flush would change the time again.
        std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const struct timespec same[2] = {{0, UTIME_OMIT}, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), same, 0), 0);

    SDL_Surface* piece = sheet->CopyPart(4, 10, 8, 6);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(RegionOf(piece, 0, 0, 8, 6), RegionOf(whole->Pixels(), 4, 10, 8, 6));
    SDL_FreeSurface(piece);
    // The count is still the 1 from the first cut. A whole read would have met the damage and
    // raised it to 2.
    EXPECT_EQ(cache->RasterisedCount(), 1u) << "the piece came from the rows of the file this cache wrote";
    EXPECT_FALSE(sheet->IsDrawn());

    // Another process's cache has not seen the file: it checks it whole and finds the damage.
    auto other = f.Cache();
    // The same piece as before, but from a cache that knows nothing of the file, so the damaged
    // last row counts although the piece does not need it.
    SDL_Surface* checked = other->LoadSvgDeferred(f.svg, kSide, kSide)->CopyPart(4, 10, 8, 6);
    ASSERT_NE(checked, nullptr);
    SDL_FreeSurface(checked);
    EXPECT_EQ(other->RasterisedCount(), 1u) << "the damaged file was not trusted by a cache that did not write it";
}

// Pieces name their sheet's file by the drawing's hash, kept while the drawing
// is unchanged: a drawing changed between two pieces gives the second its own pixels.
TEST(RasterDiskCache, APieceCutAfterItsDrawingChangedIsOfTheNewDrawing) {
    DiskCacheFixture f;
    // Leaves the red drawing's pixels in the folder, so the first pieces below need no
    // rasterising.
    ASSERT_TRUE(f.Cache()->LoadSvg(f.svg, kSide, kSide));
    auto cache = f.Cache();
    auto sheet = cache->LoadSvgDeferred(f.svg, kSide, kSide);
    // Gives the top two rows as bytes, or an empty string when no piece came back, which the size
    // checks then catch. SDL_FreeSurface accepts null, so both paths can share the call.
    auto topRowsOf = [&] {
        SDL_Surface* piece = sheet->CopyPart(0, 0, kSide, 2);
        std::string pixels = piece ? RegionOf(piece, 0, 0, kSide, 2) : std::string();
        SDL_FreeSurface(piece);
        return pixels;
    };
    const std::string red = topRowsOf();
    ASSERT_EQ(red.size(), size_t(kSide) * 2 * 4);
    // Bytes run red, green, blue, alpha, so the first byte of the first pixel is its red.
    EXPECT_EQ(static_cast<unsigned char>(red[0]), 0xff) << "the drawing's red top";
    EXPECT_EQ(topRowsOf(), red) << "the same drawing, the same piece";
    EXPECT_EQ(cache->RasterisedCount(), 0u);

    struct Case {
        const char* name;
        const char* fill;
        std::function<void()> change;
    };
    // In place at a later time, and replaced by another file at the same time.
    const Case cases[] = {
        {"rewritten later", "#00ff00",
         [&] {
             // The cases run in order on one drawing: this one turns it green, and the next
             // replaces that green file.
             WriteAll(f.svg, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect width=\"10\" "
                             "height=\"10\" fill=\"#00ff00\"/></svg>");
             // Moves the time of change well past the remembered one, so that this case does not
             // depend on how fast the test runs.
             const struct timespec later[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 60, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, f.svg.c_str(), later, 0), 0);
         }},
        {"replaced", "#0000ff",
         [&] {
             struct stat before {};
             ASSERT_EQ(::stat(f.svg.c_str(), &before), 0);
             const std::filesystem::path next = f.dir / "next.svg";
             // The text is exactly as long as the green drawing's, and the time is copied below,
             // so neither size nor time of change gives the replacement away.
             WriteAll(next, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect width=\"10\" "
                            "height=\"10\" fill=\"#0000ff\"/></svg>");
             const struct timespec same[2] = {{0, UTIME_OMIT}, before.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, next.c_str(), same, 0), 0);
             // The rename puts another file under the old name, so what still differs is the
             // file's identity, not its size or time of change.
             std::filesystem::rename(next, f.svg);
         }},
    };
    // Counts on across the cases, because they share one cache: 1 after the first change and 2
    // after the second.
    size_t rasterised = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        const std::string now = topRowsOf();
        ASSERT_EQ(now.size(), red.size());
        // The fourth character is 'f' in #00ff00 and '0' in #0000ff, which tells the two fills
        // apart.
        const bool green = c.fill[3] == 'f';
        EXPECT_EQ(static_cast<unsigned char>(now[0]), 0x00) << "no red left";
        EXPECT_EQ(static_cast<unsigned char>(now[1]), green ? 0xff : 0x00);
        EXPECT_EQ(static_cast<unsigned char>(now[2]), green ? 0x00 : 0xff);
        EXPECT_EQ(cache->RasterisedCount(), ++rasterised) << "the new drawing was drawn for its first piece";
        // The second cut must match without raising the count, so the file kept under the new
        // drawing's hash was found.
        EXPECT_EQ(topRowsOf(), now) << "and its next piece read from the file kept for it";
        EXPECT_EQ(cache->RasterisedCount(), rasterised);
    }
}

TEST(RasterDiskCache, PixelsOfAnotherBuildOrAnotherDrawingAreNotRead) {
    DiskCacheFixture f;
    // Leaves a file written under the first key; its pixels are the ones the second key must
    // reproduce by drawing.
    const std::string byA = PixelsOf(*f.Cache("build A")->LoadSvg(f.svg, kSide, kSide));

    auto other = f.Cache("build B");
    auto texture = other->LoadSvg(f.svg, kSide, kSide);
    ASSERT_TRUE(texture);
    EXPECT_EQ(other->FromDiskCount(), 0u) << "another build's key is ignored";
    EXPECT_EQ(other->RasterisedCount(), 1u);
    EXPECT_EQ(PixelsOf(*texture), byA);
    // Another cache with the same key has to read from disk, since the one above could answer from
    // memory.
    auto againB = f.Cache("build B");
    againB->LoadSvg(f.svg, kSide, kSide);
    EXPECT_EQ(againB->FromDiskCount(), 1u) << "the file now carries the new key";

    // A changed drawing has another content hash, so the old pixels are not its own.
    WriteAll(f.svg, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect width=\"10\" "
                    "height=\"10\" fill=\"#00ff00\"/></svg>");
    auto changed = f.Cache("build B");
    auto green = changed->LoadSvg(f.svg, kSide, kSide);
    ASSERT_TRUE(green);
    EXPECT_EQ(changed->FromDiskCount(), 0u);
    // Byte 1 of the first pixel is its green, which the old drawing's red top would have left at
    // 0.
    EXPECT_EQ(static_cast<const uint8_t*>(green->Pixels()->pixels)[1], 0xff) << "the new drawing is shown";
}

TEST(RasterDiskCache, AKeyAlwaysNamesTheRasterisersVersion) {
    // The caller's version is one part of the key and the rasteriser's name another, so a change
    // in the caller's part alone is enough to give a new key.
    const std::string key = RasterDiskCache::BuildKey("1.2.3");
    EXPECT_NE(key.find("1.2.3"), std::string::npos);
    EXPECT_NE(key.find("sdl_image"), std::string::npos);
    EXPECT_NE(key, RasterDiskCache::BuildKey("1.2.4"));
}

TEST(SpriteAtlas, ADeferredSheetIsRasterisedWhenOneOfItsSpritesIsFirstDrawn) {
    testsupport::TempDir dir;
    WriteAll(dir / "sheet.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
                                "<rect width=\"10\" height=\"10\" fill=\"#ff0000\"/><rect x=\"10\" width=\"10\" "
                                "height=\"10\" fill=\"#0000ff\"/></svg>");
    // The blue frame ends at 10 + 10.4 = 20.4, a little past the 20 wide sheet, so it has to be
    // fitted to the image. The frame named off starts at 30 and lies wholly outside.
    WriteAll(dir / "sheet.json", R"({"image": "sheet.svg", "size": [20, 10],
        "frames": {"red": {"rect": [0, 0, 10, 10]}, "blue": {"rect": [10, 0, 10.4, 10]}, "off": {"rect": [30, 0, 5, 5]}}})");

    // The eager atlas has a cache of its own, so its rasterising does not show in the counters
    // checked for the deferred one.
    TextureCache eagerCache;
    SpriteAtlas eager;
    ASSERT_TRUE(eager.Load(dir / "sheet.json", eagerCache, 1.5f));

    TextureCache cache;
    SpriteAtlas deferred;
    // The same scale as the eager load: 20 x 10 at 1.5 makes an image of 30 x 15.
    ASSERT_TRUE(deferred.LoadDeferred(dir / "sheet.json", cache, 1.5f));
    EXPECT_EQ(cache.RasterisedCount(), 0u);
    EXPECT_FALSE(deferred.IsDrawn());
    EXPECT_EQ(deferred.FindSprite("nothing"), nullptr);

    // Found, measured and laid out as when loaded at once, before any pixel exists.
    const Sprite* blue = deferred.FindSprite("blue");
    ASSERT_NE(blue, nullptr);
    ASSERT_TRUE(blue->texture);
    const Sprite* eagerBlue = eager.FindSprite("blue");
    ASSERT_NE(eagerBlue, nullptr);
    // Layout code may use these values before the sheet is drawn, so they have to match the eager
    // ones from the start.
    EXPECT_EQ(blue->rect.x, eagerBlue->rect.x);
    EXPECT_EQ(blue->rect.width, eagerBlue->rect.width) << "edge frames keep to the image's pixels as before";
    EXPECT_EQ(blue->pixelsPerUnit, eagerBlue->pixelsPerUnit);
    EXPECT_EQ(blue->texture->Width(), eagerBlue->texture->Width());
    EXPECT_EQ(blue->texture->Height(), eagerBlue->texture->Height());
    EXPECT_EQ(deferred.FindSprite("off"), nullptr) << "a frame outside the image is dropped, as when loaded at once";
    EXPECT_FALSE(deferred.IsDrawn()) << "asking for a sprite draws nothing";
    EXPECT_EQ(cache.RasterisedCount(), 0u);
    EXPECT_EQ(cache.LiveCount(), 0u) << "a texture without pixels is not counted as held";

    // The first read of its pixels (a draw, an upload) rasterises the sheet, once.
    EXPECT_EQ(PixelsOf(*blue->texture), PixelsOf(*eagerBlue->texture));
    EXPECT_TRUE(deferred.IsDrawn());
    EXPECT_EQ(cache.RasterisedCount(), 1u);
    // Both frames share one texture, so drawing one of them has drawn the sheet for the other.
    EXPECT_EQ(deferred.FindSprite("red")->texture, blue->texture);
    // Size 30 x 15 is the scaled sheet, so the direct request meets the deferred texture in the
    // cache and nothing is rasterised twice.
    EXPECT_EQ(cache.LoadSvg(dir / "sheet.svg", 30, 15), blue->texture) << "asked for at once, the same texture";
    EXPECT_EQ(cache.RasterisedCount(), 1u);
}

// A deferred texture whose file went away before it was drawn is transparent
// at its size, so whoever lays it out or draws it keeps working.
TEST(SpriteAtlas, ADeferredSheetWhoseFileIsGoneWhenDrawnIsTransparent) {
    testsupport::TempDir dir;
    WriteAll(dir / "sheet.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
                                "<rect width=\"20\" height=\"10\" fill=\"#ff0000\"/></svg>");
    WriteAll(dir / "sheet.json", R"({"image": "sheet.svg", "size": [20, 10], "frames": {"red": {"rect": [0, 0, 10, 10]}}})");
    TextureCache cache;
    SpriteAtlas deferred;
    ASSERT_TRUE(deferred.LoadDeferred(dir / "sheet.json", cache));
    const Sprite* red = deferred.FindSprite("red");
    // Both the sprite and its texture must exist before the file is removed, so what follows tests
    // drawing and not loading.
    ASSERT_TRUE(red && red->texture);
    std::filesystem::remove(dir / "sheet.svg");
    // The first read of the pixels, and so the moment the missing file is noticed. It still gives
    // a surface, so callers need no null check for this case.
    SDL_Surface* pixels = red->texture->Pixels();
    ASSERT_NE(pixels, nullptr);
    // The size was settled at load, at the default scale, and does not depend on the drawing still
    // being there.
    EXPECT_EQ(pixels->w, 20);
    EXPECT_EQ(pixels->h, 10);
    const auto* first = static_cast<const uint8_t*>(pixels->pixels);
    // Byte 3 of a pixel is its alpha.
    EXPECT_EQ(first[3], 0) << "transparent";
    EXPECT_EQ(cache.RasterisedCount(), 0u);
}

} // namespace
