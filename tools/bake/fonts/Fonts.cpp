#include "bake/fonts/Fonts.h"

#include <stdexcept>

namespace Quorvale::Bake {
namespace {

struct FontPackage {
    const char* package;
    const char* font;
};

constexpr FontPackage Packages[] = {
    {"fonts-sil-andika", "/usr/share/fonts/truetype/andika/Andika-Bold.ttf"},
    {"fonts-dejavu-core", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
};

} // namespace

void CopyFonts(const Context& context)
{
    const Path folder = context.data / "Fonts";
    std::filesystem::create_directories(folder);
    for (const FontPackage& source : Packages) {
        const Path font = source.font;
        const Path licence = Path("/usr/share/doc") / source.package / "copyright";
        for (const auto& [from, to] :
             {std::pair{font, font.filename()}, {licence, font.stem().string() + "-licence.txt"}}) {
            if (!std::filesystem::exists(from))
                throw std::runtime_error(from.string() + " is missing: install " + source.package);
            // Without overwriting, a second bake would throw on the files of the first.
            std::filesystem::copy_file(from, folder / to, std::filesystem::copy_options::overwrite_existing);
        }
    }
}

} // namespace Quorvale::Bake
