// Rasterises the game's icon (assets/icons/fennwick.svg) at the sizes a
// desktop looks for, into assets/icons/hicolor/<N>x<N>/apps/fennwick.png.
// Run it again after changing the picture: fennwick-make-icons <assets/icons>
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

// Renders the SVG afresh for each size, so small icons are not scaled down from a larger bitmap. A
// size that fails to load or save is reported and counted while the loop goes on to the next. The
// exit code is 1 if at least one size failed and 2 for a wrong argument count.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <icons folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string svg = (folder / "fennwick.svg").string();
    int failures = 0;
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        SDL_RWops* file = SDL_RWFromFile(svg.c_str(), "rb");
        SDL_Surface* icon = file ? IMG_LoadSizedSVG_RW(file, size, size) : nullptr;
        // The sized SVG loader leaves the stream open, so it is closed here whether or not loading
        // worked.
        if (file) SDL_RWclose(file);
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path out = folder / "hicolor" / name / "apps" / "fennwick.png";
        std::filesystem::create_directories(out.parent_path());
        if (!icon || IMG_SavePNG(icon, out.string().c_str()) != 0) {
            std::fprintf(stderr, "%s: %s\n", out.string().c_str(), IMG_GetError());
            ++failures;
        }
        if (icon) SDL_FreeSurface(icon);
    }
    return failures == 0 ? 0 : 1;
}
