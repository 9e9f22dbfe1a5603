/*
 * Turns a rig file into the indexed form that playback uses. The file is first merged with the
 * families it extends, then read in a fixed order: bones, clips, layers. Clips look up bones by
 * name and states look up clips, so each step needs the one before it. Parameters have no list of
 * their own in the file; they are gathered as states name them.
 */
#include "engine/animation/RigData.h"

#include "engine/base/Json.h"
#include "engine/base/Text.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace Quorvale::Engine {

namespace {

// The rig itself is depth 0, so it may have eight ancestors in a row. The limit is also what ends
// a circle of files that extend each other.
constexpr int DeepestFamily = 8;
// In the order of RigData::Channel, since an index into this is cast to it.
constexpr std::array<std::string_view, RigData::ChannelCount> ChannelNames{"x", "y", "angle", "scaleX", "scaleY"};

template <class Range, class Projection = std::identity>
int IndexOf(const Range& range, std::string_view name, Projection projection = {})
{
    const auto found = std::ranges::find(range, name, projection);
    return found == range.end() ? -1 : static_cast<int>(found - range.begin());
}

// `boneNames` gathers every bone that any of the files names, the removed ones too.
Json ReadWithFamilies(const std::string& name, const RigData::Source& source, std::vector<std::string>& boneNames,
                      int depth = 0)
{
    Json file = source(name);
    if (!file.IsObject())
        throw std::runtime_error("there is no rig " + name);
    if (depth > DeepestFamily)
        throw std::runtime_error(name + " extends itself");
    // Gathered before merging, so that a parent some file removes can still be told from a
    // misspelt one.
    for (const auto& [bone, description] : file["bones"].Members())
        boneNames.push_back(bone);
    if (!file.Has("extends"))
        return file;
    return ReadWithFamilies(file["extends"].AsString(), source, boneNames, depth + 1).MergedWith(file);
}

// Adds the bones under one parent, each followed at once by its own descendants, which puts
// parents before children. A bone whose chain of parents does not lead up to the root is never
// reached and so is left out, as happens below a removed bone.
void AddBones(RigData& rig, const Json& file, const std::string& parentName, int parent)
{
    for (const auto& [name, json] : file["bones"].Members()) {
        if (json.IsNull() || json["parent"].AsString() != parentName)
            continue;
        RigData::Bone& bone = rig.bones.emplace_back();
        bone.name = name;
        bone.parent = parent;
        bone.position = json["at"].AsVector2();
        bone.angle = json["angle"].AsFloat();
        bone.scale = json["scale"].AsVector2({1, 1});
        bone.order = json["order"].AsInt();
        bone.shade = json["shade"].AsFloat(1);
        if (json.Has("sprite")) {
            const std::string sprite = json["sprite"].AsString();
            // A name with a slash is complete. Otherwise the file's prefix goes straight in front,
            // so it must bring its own slash: "Hero/" and "arm" give "Hero/arm".
            const bool isWhole = sprite.empty() || sprite.find('/') != std::string::npos;
            bone.sprite = isWhole ? sprite : file["sprites"].AsString() + sprite;
        }
        // An unnamed bone would match the root's empty name and recurse without end. The recursion
        // may also move the vector's storage, so `bone` must not be used after it.
        if (!name.empty())
            AddBones(rig, file, name, static_cast<int>(rig.bones.size()) - 1);
    }
}

// Replaces the file's orders with ranks without gaps: 5, -1, 5 become 1, 0, 2, equal ones keeping
// their bone order. It holds pointers into the bones, so none may be added meanwhile.
void RankParts(RigData& rig)
{
    std::vector<RigData::Bone*> parts;
    for (RigData::Bone& bone : rig.bones) {
        if (bone.sprite)
            parts.push_back(&bone);
    }
    std::ranges::stable_sort(parts, {}, &RigData::Bone::order);
    int rank = 0;
    for (RigData::Bone* part : parts)
        part->order = rank++;
}

// A track is a bare number, a list of keys, or an object with "keys" and a "delay". A key is a
// value, spaced evenly, or a pair of time and value.
Curve ReadCurve(const Json& track, bool loops)
{
    if (track.IsNumber())
        return Curve({{0, track.AsFloat()}}, false);
    const std::vector<Json> values = (track.IsObject() ? track["keys"] : track).Elements();
    if (values.empty())
        track.Fail("a track needs a key");

    // A loop leaves room after its last value to return to the first: four values fall at 0, 0.25,
    // 0.5 and 0.75, but at 0, 1/3, 2/3 and 1 in a clip that plays once. The minimum of 1 avoids 0
    // / 0 for a single value.
    const float steps = std::max(1.0f, static_cast<float>(values.size()) - (loops ? 0 : 1));
    const float delay = track.IsObject() ? track["delay"].AsFloat() : 0;
    std::vector<Curve::Key> keys;
    for (const Json& value : values) {
        const Curve::Key key = value.IsArray() ? Curve::Key{value[0].AsFloat(), value[1].AsFloat()}
                                               : Curve::Key{static_cast<float>(keys.size()) / steps, value.AsFloat()};
        // The stored keys already include the delay, so it is added before comparing. Equal times
        // are refused too, as Curve divides by the time between neighbours.
        if (key.time < 0 || key.time > 1 || (!keys.empty() && key.time + delay <= keys.back().time))
            track.Fail("key times must rise within 0 to 1");
        keys.push_back({key.time + delay, key.value});
    }
    if (loops && delay != 0) {
        // A closing key one loop after the first would wrap onto the same time. The bound is a
        // little under 1 because adding the delay rounds.
        if (keys.size() > 1 && keys.back().time - keys.front().time > 0.999f)
            keys.pop_back();
        for (Curve::Key& key : keys)
            key.time -= std::floor(key.time);
        // Wrapping breaks the order: keys at 0 and 0.5 with a delay of 0.75 become 0.75 and 0.25.
        std::ranges::sort(keys, {}, &Curve::Key::time);
    }
    return Curve(std::move(keys), loops);
}

RigData::Clip ReadClip(const RigData& rig, const std::string& name, const Json& json)
{
    RigData::Clip clip;
    clip.name = name;
    clip.length = json["length"].AsFloat(1);
    clip.loops = json["loop"].AsBool(true);
    if (clip.length <= 0)
        json["length"].Fail("a clip must last");
    for (const auto& [event, time] : json["events"].Members())
        clip.events.push_back({event, std::clamp(time.AsFloat(), 0.0f, 1.0f)});
    std::ranges::stable_sort(clip.events, {}, &RigData::ClipEvent::time);

    for (const auto& [key, track] : json.Members()) {
        if (key == "length" || key == "loop" || key == "events" || track.IsNull())
            continue;
        // The last dot splits the key, so a bone's name may contain dots itself. Without a dot,
        // npos + 1 wraps to 0 and the whole key is looked up, which the check below then rejects.
        const std::size_t dot = key.rfind('.');
        const int channel = IndexOf(ChannelNames, std::string_view(key).substr(dot + 1));
        if (dot == std::string::npos || channel < 0)
            throw std::runtime_error(fmt::format("clip {} has the unknown key {}", name, key));
        // Tracks of bones this rig lacks are dropped, so a family's clip still works for a body
        // that removed some.
        if (const int bone = rig.FindBone(key.substr(0, dot)); bone >= 0)
            clip.tracks.push_back({bone, static_cast<RigData::Channel>(channel), ReadCurve(track, clip.loops)});
    }
    return clip;
}

// Finds the parameter or adds it, so states that share a name share an index. An empty name gives
// -1 and is never stored.
int Parameter(RigData& rig, std::string_view name)
{
    if (!name.empty() && rig.FindParameter(name) < 0)
        rig.parameters.emplace_back(name);
    return rig.FindParameter(name);
}

RigData::Layer ReadLayer(RigData& rig, const Json& states)
{
    RigData::Layer layer;
    for (const Json& json : states.Elements()) {
        RigData::State state;
        state.clip = IndexOf(rig.clips, json["clip"].AsString(), &RigData::Clip::name);
        // A state naming a clip the rig lacks is skipped before its parameters are added. One
        // without a "clip" stays, with -1, to show nothing.
        if (json.Has("clip") && state.clip < 0)
            continue;
        state.trigger = Parameter(rig, json["trigger"].AsString());
        state.speed = Parameter(rig, json["speed"].AsString());
        state.finishes = json["finish"].AsBool();
        state.fade = json["fade"].AsFloat(state.fade);
        for (const Json& condition : json["when"].IsString() ? std::vector{json["when"]} : json["when"].Elements()) {
            const std::string name = condition.AsString();
            const bool negated = name.starts_with('!');
            // "!grounded" becomes the parameter "grounded" with false wanted.
            const int parameter = Parameter(rig, name.substr(negated ? 1 : 0));
            if (parameter < 0)
                json.Fail("a condition needs a name");
            state.conditions.push_back({parameter, !negated});
        }
        layer.push_back(std::move(state));
    }
    return layer;
}

RigData Read(const std::string& name, const RigData::Source& source)
{
    std::vector<std::string> boneNames;
    const Json file = ReadWithFamilies(name, source, boneNames);
    for (const auto& [bone, json] : file["bones"].Members()) {
        if (json.Has("parent") && IndexOf(boneNames, json["parent"].AsString()) < 0)
            throw std::runtime_error("bone " + bone + " has the unknown parent " + json["parent"].AsString());
    }

    RigData rig;
    rig.scale = file["scale"].AsFloat(1);
    AddBones(rig, file, "", -1);
    RankParts(rig);
    for (const auto& [clip, json] : file["clips"].Members()) {
        if (!json.IsNull())
            rig.clips.push_back(ReadClip(rig, clip, json));
    }
    for (const Json& layer : file["layers"].Elements())
        rig.layers.push_back(ReadLayer(rig, layer));
    // Strings are kept as they are, without quotes; other values are kept as JSON text.
    for (const auto& [key, value] : file["properties"].Members())
        rig.properties[key] = value.IsString() ? value.AsString() : value.Dump();
    return rig;
}

} // namespace

std::shared_ptr<const RigData> RigData::Load(const std::string& name, const Source& source)
{
    try {
        return std::make_shared<RigData>(Read(name, source));
    } catch (const std::exception& error) {
        // The name is that of the rig asked for, even when the fault lies in a family it extends.
        throw std::runtime_error("Rig " + name + ": " + error.what());
    }
}

int RigData::FindBone(std::string_view name) const
{
    return IndexOf(bones, name, &Bone::name);
}

int RigData::FindParameter(std::string_view name) const
{
    return IndexOf(parameters, name);
}

const RigData::Clip* RigData::FindClip(std::string_view name) const
{
    // Both sides are lowered, and where names differ only in case the first clip wins. The pointer
    // returned is good for as long as this RigData lives.
    const int index = IndexOf(clips, Text::ToLower(name), [](const Clip& clip) { return Text::ToLower(clip.name); });
    return index < 0 ? nullptr : &clips[index];
}

std::string RigData::Property(std::string_view name) const
{
    // The map's transparent comparison lets a string_view be looked up without building a string.
    const auto found = properties.find(name);
    return found == properties.end() ? std::string() : found->second;
}

} // namespace Quorvale::Engine
