#include "bake/art/CompressedPictures.h"

#include "bake/art/ArtError.h"
#include "bake/art/AtlasWriter.h"
#include "bake/art/Picture.h"
#include "bake/audio/Samples.h"
#include "engine/files/Files.h"
#include "engine/files/Gzip.h"

#include <fmt/core.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvale::Bake {
namespace {

namespace fs = std::filesystem;

struct Kind {
    const char* folder; // of data/Art
    const char* block;  // pixels of one block of 16 bytes
    int levels;         // as many as the game samples for such a picture
};

// Atlases of sprites are drawn smaller than they are, at a distance, and their edges are fine: they take small blocks
// and their levels. Tiles are drawn at their size; backgrounds are soft and lie under everything.
constexpr Kind Kinds[] = {{"Atlases", "4x4", 3}, {"Tiles", "4x4", 1}, {"Backgrounds", "6x6", 1}};
int LevelsOf(const fs::path& image, const Kind& kind)
{
    return std::string_view(kind.folder) == "Atlases" ? LevelsOfAtlas(image.stem().string()) : kind.levels;
}

Picture ReadPicture(const fs::path& file)
{
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw ArtError("{}: cannot be read", file.string());
    Picture picture(cairo_image_surface_get_width(surface.get()), cairo_image_surface_get_height(surface.get()));
    cairo_set_source_surface(picture.Pen(), surface.get(), 0, 0);
    cairo_paint(picture.Pen());
    return picture;
}

// Half the size of the one before, as the device halves a level, rounding down.
Picture Halved(const Picture& picture)
{
    Picture half(std::max(picture.Width() / 2, 1), std::max(picture.Height() / 2, 1));
    cairo_t* pen = half.Pen();
    cairo_scale(pen, double(half.Width()) / picture.Width(), double(half.Height()) / picture.Height());
    cairo_set_source_surface(pen, picture.Surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(pen), CAIRO_FILTER_GOOD);
    cairo_paint(pen);
    return half;
}

// The encoder's files of each level, one after another, in a gzip stream: the blocks of a picture's empty parts
// are alike, and deflate well.
void Compress(const fs::path& image, const Kind& kind, const fs::path& work)
{
    const fs::path scratch = work / "compressed" / kind.folder;
    fs::create_directories(scratch);
    std::vector<std::uint8_t> levels;
    fs::path level = image;
    std::optional<Picture> smaller;
    for (int i = 0; i < LevelsOf(image, kind); ++i) {
        if (i > 0) {
            if (!smaller)
                smaller.emplace(ReadPicture(image));
            smaller.emplace(Halved(*smaller));
            level = scratch / fmt::format("{}-{}.png", image.stem().string(), i);
            smaller->Save(level, Compression::Quick);
        }
        const fs::path encoded = scratch / fmt::format("{}-{}.astc", image.stem().string(), i);
        // Rows go upwards on the device, and the game's colours are not corrected for the screen.
        RunTool({"astcenc", "-cl", level.string(), encoded.string(), kind.block, "-medium", "-yflip", "-silent"},
                encoded.string() + ".log");
        const std::vector<std::uint8_t> bytes = Engine::Files::Read(encoded).value();
        levels.insert(levels.end(), bytes.begin(), bytes.end());
    }
    Engine::Files::Write(fs::path(image).replace_extension(".astc"),
                         Engine::Gzip::Compress(levels, Engine::Gzip::Effort::Package));
}

} // namespace

void CompressPictures(const Context& context)
{
    for (const Kind& kind : Kinds) {
        const fs::path folder = context.data / "Art" / kind.folder;
        if (!fs::exists(folder))
            continue;
        std::vector<fs::path> images;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".png")
                images.push_back(entry.path());
            // Of a picture that is no longer made.
            else if (entry.path().extension() == ".astc" &&
                     !fs::exists(fs::path(entry.path()).replace_extension(".png")))
                fs::remove(entry.path());
        }
        std::ranges::sort(images);
        // The encoder uses every core on one picture.
        for (const fs::path& image : images) {
            // Its levels and blocks are chosen here, so a change of this file makes them again.
            const Path inputs[] = {image, "tools/bake/art/CompressedPictures.cpp"};
            const std::string step = fmt::format("compressed-{}-{}", kind.folder, image.stem().string());
            const auto compress = [&] { Compress(image, kind, context.work); };
            // A picture made again as it was, after it had gone, has lost its compressed form all the same.
            if (fs::exists(fs::path(image).replace_extension(".astc"))) {
                context.IfChanged(step, inputs, compress);
            } else {
                compress();
                context.IfChanged(step, inputs, [] {});
            }
        }
    }
}

} // namespace Quorvale::Bake
