/*
 * Stores rasterised drawings as raw pixel files, named by content hash and size, and hands them
 * back as SDL surfaces the caller must free. Write puts a header before the pixels and a checksum
 * after them; Read and ReadPart rebuild that header and compare it byte for byte. ReadPart skips
 * the checksum for a file whose stamp is in the shared checked_ map, which Write and its own full
 * passes fill under a lock. A null result means there is nothing usable, and the drawing has to be
 * made again.
 */
#include "platform/render/RasterDiskCache.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace platform::render {
namespace {

// Layout (little-endian): magic, key length and key, hash length and hash,
// width, height, width*height RGBA32 pixels row by row, then a checksum of
// everything before it.
constexpr char kMagic[8] = {'F', 'W', 'R', 'A', 'S', 'T', 'R', '1'};
constexpr uint32_t kMaxKeyBytes = 1024;
constexpr uint32_t kMaxHashBytes = 128;
constexpr int kMaxSide = 16384;
// Binds sooner than kMaxSide for large sheets: 8192 x 8192 at 4 bytes is exactly 256 MiB and
// passes, while 16384 x 16384 would take 1 GiB.
constexpr uint64_t kMaxPixelBytes = 256ull << 20;

// Whether a sheet of this size may be kept: no file can make a read take more than a sheet may.
bool KeepableSize(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           uint64_t(width) * uint64_t(height) * 4 <= kMaxPixelBytes;
}

// Not a defence against someone who can write the user's cache folder (they
// could write anything there); it catches cut and scribbled files, fast
// enough for tens of megabytes at every start.
class Checksum {
public:
    // Each call groups its bytes into words afresh, so the same bytes split over other calls can
    // give another sum. Writer and readers must therefore add the header in one call and then each
    // row in its own.
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            Mix(word);
        }
        // Bit 8 marks a leftover byte: 0x05 is mixed as 0x105 and so differs from a whole word of
        // value 5.
        for (; i < size; ++i) Mix(bytes[i] | 0x100u);
    }
    uint64_t value() const { return state_ ^ (state_ >> 31); }

private:
    void Mix(uint64_t word) {
        // Each of these steps can be undone, so with equal calls a single changed word always ends
        // in a different state.
        state_ ^= word;
        state_ *= 0x9E3779B97F4A7C15ull;
        state_ ^= state_ >> 29;
    }
    uint64_t state_ = 0xCBF29CE484222325ull;
};

// read may return less than asked, so the loop goes on until the buffer is full. A signal only
// repeats the call; the end of the file is a failure.
bool ReadExactly(int fd, void* out, size_t size) {
    auto* at = static_cast<char*>(out);
    while (size > 0) {
        ssize_t n = ::read(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Reads `rows` whole rows from where the file stands, about 256 KB at a
// time, and hands each to `eachRow(index, line)`; false if the file ends first.
template <typename EachRow>
bool ReadRowsInStretches(int fd, size_t row, int rows, EachRow&& eachRow) {
    // A row of 4000 bytes gives 262144 / 4000 = 65 rows at a time, so 100 rows are read as 65 and
    // then 35. A row longer than the stretch is still read whole. `row` must not be 0.
    const int rowsAtATime = std::max(1, static_cast<int>((256u << 10) / row));
    // Left unset: every byte is read into before it is looked at, and a piece costs no clearing of its stretch.
    const std::unique_ptr<unsigned char[]> stretch(new unsigned char[row * static_cast<size_t>(std::min(rowsAtATime, rows))]);
    for (int first = 0; first < rows; first += rowsAtATime) {
        const int count = std::min(rowsAtATime, rows - first);
        if (!ReadExactly(fd, stretch.get(), row * static_cast<size_t>(count))) return false;
        for (int r = 0; r < count; ++r) eachRow(first + r, stretch.get() + static_cast<size_t>(r) * row);
    }
    return true;
}

// Fills both parts, however the reads come back; false at the end of the file or an error.
bool ReadAllOf(int fd, const struct iovec (&parts)[2], size_t total) {
    // Counts over both parts as if they were one run of bytes; `total` must be the sum of their
    // lengths.
    size_t done = 0;
    while (done < total) {
        struct iovec rest[2];
        int count = 0;
        size_t skip = done;
        for (const struct iovec& part : parts) {
            // With parts of 100 and 8 bytes and 103 done, the first is passed over and leaves skip
            // = 3, so the second goes on at byte 3 with 5 left.
            if (skip >= part.iov_len) {
                skip -= part.iov_len;
                continue;
            }
            rest[count++] = {static_cast<char*>(part.iov_base) + skip, part.iov_len - skip};
            skip = 0;
        }
        const ssize_t n = ::readv(fd, rest, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const void* data, size_t size) {
    const auto* at = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void PutU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint32_t GetU32(const unsigned char* at) {
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

// The result is 24 bytes plus key and hash: with a key of 60 and a hash of 64 it is 148. The
// writer and both readers use it, so a change of layout here reaches them all, but Read also picks
// the key out by offset and must follow.
std::string Header(std::string_view key, std::string_view hash, int width, int height) {
    std::string header(kMagic, sizeof kMagic);
    PutU32(header, static_cast<uint32_t>(key.size()));
    header += key;
    PutU32(header, static_cast<uint32_t>(hash.size()));
    header += hash;
    PutU32(header, static_cast<uint32_t>(width));
    PutU32(header, static_cast<uint32_t>(height));
    return header;
}

// The hash becomes part of a file name, so only 1 to 128 lower-case hex digits pass: no slash, dot
// or dash, and the first dash in a name ends the hash.
bool PlainHash(std::string_view hash) {
    if (hash.empty() || hash.size() > kMaxHashBytes) return false;
    for (char c : hash)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Owns one descriptor and closes it on every way out of a function. Copying is off because two
// owners would close it twice; a failed open's -1 is held but not closed.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The linker's build id of the executable, in hex; empty when it has none.
std::string ExecutableBuildId() {
    std::string id;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) -> int {
            auto& hex = *static_cast<std::string*>(out);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& header = info->dlpi_phdr[i];
                if (header.p_type != PT_NOTE) continue;
                const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + header.p_vaddr);
                const unsigned char* end = at + header.p_memsz;
                while (at + sizeof(ElfW(Nhdr)) <= end) {
                    ElfW(Nhdr) note;
                    std::memcpy(&note, at, sizeof note);
                    const unsigned char* name = at + sizeof note;
                    // Name and description are each padded to 4 bytes: a length of 5 takes 8, a
                    // length of 20 takes 20.
                    const unsigned char* desc = name + ((note.n_namesz + 3) & ~3u);
                    const unsigned char* next = desc + ((note.n_descsz + 3) & ~3u);
                    if (next > end) break;
                    if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                        for (uint32_t b = 0; b < note.n_descsz; ++b) hex += fmt::format("{:02x}", desc[b]);
                        return 1;
                    }
                    at = next;
                }
            }
            return 1; // the first object is the executable
        },
        &id);
    return id;
}

} // namespace

RasterDiskCache::RasterDiskCache(std::filesystem::path folder, std::string key)
    : folder_(std::move(folder)), key_(std::move(key)) {
    if (key_.size() > kMaxKeyBytes) key_.resize(kMaxKeyBytes);
}

std::filesystem::path RasterDiskCache::DefaultFolder() {
    // Only an absolute path counts; when it is unset, empty or relative, the next choice is tried.
    // An empty result turns the cache off, as reads and writes test for it.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "fennwick" / "art";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".cache" / "fennwick" / "art";
    return {};
}

std::string RasterDiskCache::BuildKey(std::string_view buildVersion) {
    SDL_version sdl;
    SDL_GetVersion(&sdl);
    const SDL_version* image = IMG_Linked_Version();
    // The version macros at the end are those compiled against, the other library versions come
    // from the libraries loaded. If any part differs, the header differs and older files no longer
    // match.
    return fmt::format("fennwick {} build {} sdl {}.{}.{} sdl_image {}.{}.{} built against {}.{}.{} layout 1",
                       buildVersion, ExecutableBuildId(), sdl.major, sdl.minor, sdl.patch, image->major,
                       image->minor, image->patch, SDL_IMAGE_MAJOR_VERSION, SDL_IMAGE_MINOR_VERSION,
                       SDL_IMAGE_PATCHLEVEL);
}

SDL_Surface* RasterDiskCache::ReadOfItsOwnSize(std::string_view contentHash) const {
    if (folder_.empty() || !PlainHash(contentHash)) return nullptr;
    const std::string prefix = std::string(contentHash) + "-";
    std::error_code ec;
    // The error_code forms end the loop on a missing or unreadable folder where the others would
    // throw.
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        int width = 0, height = 0;
        char tail = 0;
        if (std::sscanf(name.c_str() + prefix.size(), "%dx%d.p%c", &width, &height, &tail) != 3 || tail != 'x') continue;
        // sscanf also takes "064x32.px" or "64x32.pxa"; building the name again refuses them.
        if (name != FileFor(contentHash, width, height).filename().string()) continue;
        // The first name that fits decides, even when Read finds the file unusable and returns
        // null.
        return Read(contentHash, width, height);
    }
    return nullptr;
}

std::filesystem::path RasterDiskCache::FileFor(std::string_view contentHash, int width, int height) const {
    return folder_ / fmt::format("{}-{}x{}.px", contentHash, width, height);
}

SDL_Surface* RasterDiskCache::Read(std::string_view contentHash, int width, int height) const {
    if (folder_.empty() || !PlainHash(contentHash) || !KeepableSize(width, height)) return nullptr;
    const uint64_t pixelBytes = uint64_t(width) * uint64_t(height) * 4;
    const std::filesystem::path file = FileFor(contentHash, width, height);
    // A missing file is the ordinary miss and goes unlogged. A symbolic link in the file's place
    // is not followed, and open fails.
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (fd.get() < 0) return nullptr;

    // Anything but the exact layout for this key, drawing and size is dropped.
    auto drop = [&](const char* why) -> SDL_Surface* {
        // The name is removed while the descriptor is still open, which POSIX allows; a failed
        // removal is ignored and the result is null all the same.
        Log::Warning("[Render] the cached pixels {} are {}; drawn again", file.string(), why);
        std::error_code ec;
        std::filesystem::remove(file, ec);
        return nullptr;
    };
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return drop("not a readable file");
    const std::string expected = Header(key_, contentHash, width, height);
    const uint64_t total = expected.size() + pixelBytes + sizeof(uint64_t);
    // Compared before any surface is made: 64 x 32 pixels with a 148-byte header take 148 + 8192 +
    // 8 = 8348 bytes.
    if (static_cast<uint64_t>(info.st_size) != total) {
        // A file of another build has another key, so its size differs as well.
        std::vector<unsigned char> head(sizeof kMagic + 4);
        // The length found in the file is held to the limit before a string of that size is made.
        // This branch only chooses the reason logged; the file is dropped either way.
        if (static_cast<uint64_t>(info.st_size) >= head.size() && ReadExactly(fd.get(), head.data(), head.size()) &&
            std::memcmp(head.data(), kMagic, sizeof kMagic) == 0 && GetU32(head.data() + sizeof kMagic) <= kMaxKeyBytes) {
            const uint32_t keyBytes = GetU32(head.data() + sizeof kMagic);
            std::string key(keyBytes, '\0');
            if (ReadExactly(fd.get(), key.data(), key.size()) && key != key_) return drop("from another build");
        }
        return drop("cut or of the wrong size");
    }
    std::string header(expected.size(), '\0');
    if (!ReadExactly(fd.get(), header.data(), header.size())) return drop("unreadable");
    if (header != expected) {
        if (header.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0) return drop("not a pixel file");
        if (header.compare(sizeof kMagic + 4, key_.size(), key_) != 0) return drop("from another build");
        return drop("of another drawing");
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    Checksum checksum;
    checksum.Add(header.data(), header.size());
    const size_t row = static_cast<size_t>(width) * 4;
    bool ok = true;
    unsigned char tail[8];
    if (static_cast<size_t>(surface->pitch) == row) {
        // Rows without padding: the pixels and the checksum after them in one read.
        auto* pixels = static_cast<unsigned char*>(surface->pixels);
        const size_t bytes = row * static_cast<size_t>(height);
        const struct iovec parts[2] = {{pixels, bytes}, {tail, sizeof tail}};
        ok = ReadAllOf(fd.get(), parts, bytes + sizeof tail);
        // Summed row by row, as the writer sums them.
        for (int y = 0; y < height && ok; ++y) checksum.Add(pixels + static_cast<size_t>(y) * row, row);
    } else {
        for (int y = 0; y < height && ok; ++y) {
            auto* line = static_cast<unsigned char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
            ok = ReadExactly(fd.get(), line, row);
            if (ok) checksum.Add(line, row);
        }
        ok = ok && ReadExactly(fd.get(), tail, sizeof tail);
    }
    uint64_t stored = 0;
    if (ok) {
        for (int i = 7; i >= 0; --i) stored = (stored << 8) | tail[i];
    } else {
        ok = false;
    }
    if (!ok || stored != checksum.value()) {
        SDL_FreeSurface(surface);
        return drop("damaged");
    }
    return surface;
}

SDL_Surface* RasterDiskCache::ReadPart(std::string_view contentHash, int width, int height, int x, int y,
                                       int partWidth, int partHeight) const {
    // Subtracting the part from the sheet, not adding it to x or y, keeps large offsets from
    // overflowing.
    if (folder_.empty() || !PlainHash(contentHash) || !KeepableSize(width, height) || x < 0 || y < 0 ||
        partWidth <= 0 || partHeight <= 0 || x > width - partWidth || y > height - partHeight)
        return nullptr;
    const uint64_t pixelBytes = uint64_t(width) * uint64_t(height) * 4;
    const std::filesystem::path file = FileFor(contentHash, width, height);
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (fd.get() < 0) return nullptr;
    // A file that is not exactly what Read takes is left to Read, which drops it.
    struct stat info {};
    const std::string expected = Header(key_, contentHash, width, height);
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<uint64_t>(info.st_size) != expected.size() + pixelBytes + sizeof(uint64_t))
        return nullptr;
    std::string header(expected.size(), '\0');
    if (!ReadExactly(fd.get(), header.data(), header.size()) || header != expected) return nullptr;
    SDL_Surface* piece = SDL_CreateRGBSurfaceWithFormat(0, partWidth, partHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!piece) return nullptr;
    const size_t row = static_cast<size_t>(width) * 4;
    // Taken from the open descriptor before the pixels are read, so it belongs to the very file
    // that is summed below.
    const FileStamp seen = FileStamp::Of(info);
    bool checkedBefore = false;
    {
        const std::lock_guard<std::mutex> hold(checked_->lock);
        const auto found = checked_->files.find(file.string());
        checkedBefore = found != checked_->files.end() && found->second == seen;
    }
    auto copyRow = [&](int partRow, const unsigned char* line) {
        std::memcpy(static_cast<unsigned char*>(piece->pixels) + static_cast<size_t>(partRow) * piece->pitch,
                    line + static_cast<size_t>(x) * 4, static_cast<size_t>(partWidth) * 4);
    };
    // With a 148-byte header and a width of 64, a part at y = 10 starts at 148 + 10 * 256 = 2708.
    // Whole rows are read and copyRow cuts out the columns.
    if (checkedBefore) {
        // The part's rows alone.
        if (::lseek(fd.get(), static_cast<off_t>(header.size() + static_cast<size_t>(y) * row), SEEK_SET) >= 0 &&
            ReadRowsInStretches(fd.get(), row, partHeight, copyRow))
            return piece;
        // Cut short since it was checked: checked whole again below.
        if (::lseek(fd.get(), static_cast<off_t>(header.size()), SEEK_SET) < 0) {
            SDL_FreeSurface(piece);
            return nullptr;
        }
    }
    Checksum checksum;
    checksum.Add(header.data(), header.size());
    // The checksum covers the whole sheet, so every row is read, though only those of the part are
    // copied. Memory stays at one stretch and the part, not the sheet.
    bool ok = ReadRowsInStretches(fd.get(), row, height, [&](int at, const unsigned char* line) {
        checksum.Add(line, row);
        if (at >= y && at < y + partHeight) copyRow(at - y, line);
    });
    unsigned char tail[8];
    uint64_t stored = 0;
    if (ok && ReadExactly(fd.get(), tail, sizeof tail))
        for (int i = 7; i >= 0; --i) stored = (stored << 8) | tail[i];
    else
        ok = false;
    if (!ok || stored != checksum.value()) {
        SDL_FreeSurface(piece);
        Log::Warning("[Render] the cached pixels {} are damaged; drawn again", file.string());
        {
            const std::lock_guard<std::mutex> hold(checked_->lock);
            // Forgotten, so that a later file of this name is not taken as checked by this stamp.
            checked_->files.erase(file.string());
        }
        std::error_code ec;
        std::filesystem::remove(file, ec);
        return nullptr;
    }
    const std::lock_guard<std::mutex> hold(checked_->lock);
    checked_->files[file.string()] = seen;
    return piece;
}

// Writes under a temporary name and renames at the end, so a reader finds a finished file or none
// under the real name. A surface in another format is not converted but refused, without a log.
bool RasterDiskCache::Write(std::string_view contentHash, const SDL_Surface& surface) const {
    if (folder_.empty() || !PlainHash(contentHash) || surface.format->format != SDL_PIXELFORMAT_RGBA32) return false;
    const int width = surface.w, height = surface.h;
    if (!KeepableSize(width, height)) return false;
    std::error_code ec;
    // An error here goes unread: if the folder is not there, the open below fails and logs.
    std::filesystem::create_directories(folder_, ec);
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path file = FileFor(contentHash, width, height);
    // Process id and counter keep writers in several processes or threads apart. The leading dot
    // keeps ReadOfItsOwnSize from matching a half-written file, since its prefix starts with the
    // hash.
    const std::filesystem::path temp =
        folder_ / fmt::format(".{}-{}x{}.{}-{}.tmp", contentHash, width, height, ::getpid(), counter.fetch_add(1));
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (fd.get() < 0) {
        Log::Warning("[Render] cannot keep rasterised pixels in {}: {}", folder_.string(), std::strerror(errno));
        return false;
    }
    const std::string header = Header(key_, contentHash, width, height);
    Checksum checksum;
    checksum.Add(header.data(), header.size());
    bool ok = WriteAll(fd.get(), header.data(), header.size());
    const size_t row = static_cast<size_t>(width) * 4;
    const auto* pixels = static_cast<const unsigned char*>(surface.pixels);
    // Summed row by row, as the reader sums them; rows without padding go out in one write.
    for (int y = 0; y < height; ++y) checksum.Add(pixels + static_cast<size_t>(y) * surface.pitch, row);
    if (static_cast<size_t>(surface.pitch) == row) {
        ok = ok && WriteAll(fd.get(), pixels, row * static_cast<size_t>(height));
    } else {
        for (int y = 0; y < height && ok; ++y) ok = WriteAll(fd.get(), pixels + static_cast<size_t>(y) * surface.pitch, row);
    }
    unsigned char tail[8];
    uint64_t value = checksum.value();
    for (int i = 0; i < 8; ++i) tail[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
    ok = ok && WriteAll(fd.get(), tail, sizeof tail);
    struct stat info {};
    // Asked through the descriptor after the last write, so the stamp describes this file even if
    // another writer then takes the name.
    ok = ok && ::fstat(fd.get(), &info) == 0;
    // rename replaces an older file of that name in one step, as both are in the same folder.
    if (!ok || ::rename(temp.c_str(), file.c_str()) != 0) {
        Log::Warning("[Render] cannot keep rasterised pixels as {}: {}", file.string(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // What this cache wrote is good as it stands: a piece of it is read from its rows at once,
    // not after a whole read that checks it (a first start cuts every piece of a sheet it drew).
    const std::lock_guard<std::mutex> hold(checked_->lock);
    checked_->files[file.string()] = FileStamp::Of(info);
    return true;
}

} // namespace platform::render
