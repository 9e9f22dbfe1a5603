/*
 * Poses a rig at one moment of a clip and paints it part by part, lowest order first. Bones are
 * placed in tiles around the middle of the box's bottom edge, and each part's sprite is then
 * looked up by a path whose first piece names the atlas. Atlases are read on first use and kept in
 * _atlases, so later draws and lookups share them.
 */
#include "bake/creatures/Puppeteer.h"

#include "engine/files/Files.h"
#include "engine/math/Affine.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace Quorvale::Bake {

namespace {

using Engine::RigData;

constexpr float PixelsPerTile = 48;
constexpr float Reach = 3; // tiles that a pose may stick out of its box

// A clip that the rig lacks leaves the rest pose. Track values change that pose: offsets and
// angles are added, scales multiplied, so a scale of 0.8 under a curve at 1.5 becomes 1.2.
std::vector<Engine::Affine> PlaceBones(const RigData& rig, Puppeteer::Pose pose)
{
    std::vector<RigData::Bone> bones = rig.bones;
    if (const RigData::Clip* clip = rig.FindClip(pose.clip)) {
        for (const RigData::Track& track : clip->tracks) {
            RigData::Bone& bone = bones[track.bone];
            const float value = track.curve.At(pose.time);
            switch (track.channel) {
            case RigData::Channel::X: bone.position.x += value; break;
            case RigData::Channel::Y: bone.position.y += value; break;
            case RigData::Channel::Angle: bone.angle += value; break;
            case RigData::Channel::ScaleX: bone.scale.x *= value; break;
            case RigData::Channel::ScaleY: bone.scale.y *= value; break;
            }
        }
    }
    const auto root = Engine::Affine::From({0, 0}, 0, Vector2(rig.scale));
    std::vector<Engine::Affine> places;
    places.reserve(bones.size());
    // A parent must stand before its children in the rig, since its place is read from the list
    // being built.
    for (const RigData::Bone& bone : bones)
        places.push_back((bone.parent < 0 ? root : places[bone.parent]) *
                         Engine::Affine::From(bone.position, bone.angle, bone.scale));
    return places;
}

} // namespace

Picture Puppeteer::Draw(const RigData& rig, Pose pose, Vector2 boxSize)
{
    // A box of 2 by 3 tiles gives (2 + 6) * 48 = 384 by (3 + 6) * 48 = 432 pixels, with the origin
    // 288 pixels down and y turned to point up.
    const Vector2 size = (boxSize + 2 * Reach) * PixelsPerTile;
    Picture picture(static_cast<int>(size.x), static_cast<int>(size.y));
    cairo_t* pen = picture.Pen();
    cairo_translate(pen, size.x / 2, size.y - Reach * PixelsPerTile);
    cairo_scale(pen, PixelsPerTile, -PixelsPerTile);
    cairo_rectangle(pen, -boxSize.x / 2, 0, boxSize.x, boxSize.y);
    cairo_set_source_rgba(pen, 1, 1, 1, 0.12);
    cairo_fill(pen);

    const std::vector<Engine::Affine> places = PlaceBones(rig, pose);
    std::map<int, std::size_t> partsByOrder;
    for (std::size_t i = 0; i < rig.bones.size(); ++i) {
        // A bone scaled to nothing has a matrix without an inverse, which would put the pen into
        // an error state and stop all later drawing.
        if (!rig.bones[i].sprite.value_or("").empty() && std::abs(places[i].Determinant()) > 1e-4f)
            partsByOrder[rig.bones[i].order] = i;
    }
    for (const auto& [order, i] : partsByOrder) {
        const Engine::Affine& place = places[i];
        const cairo_matrix_t matrix{place.xAxis.x, place.xAxis.y,  place.yAxis.x,
                                    place.yAxis.y, place.origin.x, place.origin.y};
        cairo_save(pen);
        cairo_transform(pen, &matrix);
        DrawPart(pen, rig.bones[i]);
        cairo_restore(pen);
    }
    return picture.Cut(picture.DrawnArea());
}

void Puppeteer::DrawPart(cairo_t* pen, const RigData::Bone& part)
{
    const Engine::Json sprite = Describe(*part.sprite);
    if (sprite.IsNull()) {
        cairo_arc(pen, 0, 0, 0.06, 0, 2 * Math::Pi);
        cairo_set_source_rgb(pen, 1, 0, 0);
        cairo_fill(pen);
        return;
    }
    const Atlas& atlas = *AtlasOf(*part.sprite);
    const double unit = 1 / atlas.index["pixelsPerUnit"].AsFloat(64);
    const Engine::Json rect = sprite["rect"];
    const Vector2 size{rect[2].AsFloat(), rect[3].AsFloat()};
    const Vector2 pivot = sprite["pivot"].AsVector2(Vector2(0.5f));
    const double x = rect[0].AsFloat();
    const double y = rect[1].AsFloat();

    // Picture rows run downwards, so y is turned back. The pivot counts from the bottom: at 0.25
    // of a height of 20, the sprite reaches 15 pixels above the bone's origin and 5 below.
    cairo_scale(pen, unit, -unit);
    cairo_translate(pen, -pivot.x * size.x, (pivot.y - 1) * size.y);
    cairo_rectangle(pen, 0, 0, size.x, size.y);
    // Keeps the sprite's neighbours in the atlas out. The caller's cairo_restore lifts the clip
    // again.
    cairo_clip(pen);
    cairo_set_source_surface(pen, atlas.image.get(), -x, -y);
    cairo_paint(pen);
    // Lays black over the sprite through its own alpha: a shade of 1 changes nothing, 0.7 adds 30%
    // black.
    cairo_set_source_rgba(pen, 0, 0, 0, 1 - part.shade);
    cairo_mask_surface(pen, atlas.image.get(), -x, -y);
}

const Puppeteer::Atlas& Puppeteer::LoadAtlas(const std::string& stem)
{
    const auto [entry, isNew] = _atlases.try_emplace(stem);
    // A missing index leaves an empty entry, so the file is not looked for again. Map entries stay
    // put as others join, which keeps the references handed out valid.
    if (const auto text = isNew ? Engine::Files::ReadText(_folder / (stem + ".json")) : std::nullopt) {
        entry->second.index = Engine::Json::Parse(*text, stem);
        entry->second.image.reset(cairo_image_surface_create_from_png((_folder / (stem + ".png")).c_str()),
                                  cairo_surface_destroy);
    }
    return entry->second;
}

// An atlas's sprites lie in its own picture or in those beside it that are named for it ("BeastsSnow").
const Puppeteer::Atlas* Puppeteer::AtlasOf(const std::string& path)
{
    const std::string name = path.substr(0, path.find('/'));
    const std::string sprite = path.substr(path.find('/') + 1);
    std::vector<std::string> stems{name};
    if (std::filesystem::is_directory(_folder))
        for (const auto& file : std::filesystem::directory_iterator(_folder)) {
            const std::string stem = file.path().stem().string();
            if (file.path().extension() == ".json" && stem.size() > name.size() && stem.starts_with(name) &&
                std::isupper(static_cast<unsigned char>(stem[name.size()])))
                stems.push_back(stem);
        }
    for (const std::string& stem : stems)
        if (const Atlas& atlas = LoadAtlas(stem); !atlas.index["sprites"][sprite].IsNull())
            return &atlas;
    return nullptr;
}

Engine::Json Puppeteer::Describe(const std::string& path)
{
    const Atlas* atlas = AtlasOf(path);
    return atlas ? atlas->index["sprites"][path.substr(path.find('/') + 1)] : Engine::Json();
}

} // namespace Quorvale::Bake
