#include "engine/graphics/Image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>
#include <memory>

namespace Quorvale::Engine {

static_assert(sizeof(Color32) == 4);

Image Image::Filled(int width, int height, Color32 color)
{
    return {width, height, std::vector<Color32>(static_cast<size_t>(width) * height, color)};
}

Image Image::Load(const std::filesystem::path& file)
{
    int width = 0;
    int height = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(file.c_str(), &width, &height, nullptr, 4),
                                                         stbi_image_free);
    if (!data)
        return {};

    Image image = Filled(width, height, {});
    const size_t rowBytes = width * sizeof(Color32);
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<void*>(&image.At(0, height - 1 - y)), data.get() + y * rowBytes, rowBytes);
    return image;
}

bool Image::SavePng(const std::filesystem::path& file) const
{
    const int rowBytes = width * static_cast<int>(sizeof(Color32));
    return !pixels.empty() && stbi_write_png(file.c_str(), width, height, 4, &At(0, height - 1), -rowBytes) != 0;
}

} // namespace Quorvale::Engine
