#pragma once

#include "engine/animation/Curve.h"

#include <glm/vec2.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvale::Engine {

class Json;

// A jointed cut-out body with its clips and states, as described in docs/animation.md. Every body of a kind
// shares one.
struct RigData {
    struct Bone {
        std::string name;
        int parent = -1; // an earlier bone, or -1
        glm::vec2 position{0};
        float angle = 0; // degrees, anticlockwise
        glm::vec2 scale{1};
        std::optional<std::string> sprite; // "<Atlas>/<name>"; empty for a part whose sprite the game sets
        int order = 0;                     // rank among the parts, from 0 at the back
        float shade = 1;                   // brightness: limbs on the far side are darker
    };

    enum class Channel { X, Y, Angle, ScaleX, ScaleY };
    static constexpr int ChannelCount = 5;

    struct Track {
        int bone;
        Channel channel;
        Curve curve;
    };

    struct ClipEvent {
        std::string name;
        float time = 0; // 0..1
    };

    struct Clip {
        std::string name;
        float length = 1; // seconds
        bool loops = true;
        std::vector<Track> tracks;
        std::vector<ClipEvent> events; // in order of time
    };

    struct Condition {
        int parameter;
        bool wanted;
    };

    struct State {
        int clip = -1;    // -1 shows nothing
        int trigger = -1; // indices into `parameters`
        int speed = -1;
        std::vector<Condition> conditions;
        bool finishes = false;
        float fade = 0.1f; // seconds
    };

    // States in order of priority.
    using Layer = std::vector<State>;

    // Finds a rig file by its stem.
    using Source = std::function<Json(const std::string& name)>;

    // Reads a rig and the families it extends. Throws std::runtime_error naming the file and the fault.
    static std::shared_ptr<const RigData> Load(const std::string& name, const Source& source);

    int FindBone(std::string_view name) const;      // -1 when there is none
    int FindParameter(std::string_view name) const; // likewise
    const Clip* FindClip(std::string_view name) const;

    // An entry of the file's "properties", which mean nothing to the engine. Empty when absent.
    std::string Property(std::string_view name) const;

    float scale = 1;
    std::vector<Bone> bones; // parents before their children
    std::vector<Clip> clips;
    std::vector<Layer> layers;
    std::vector<std::string> parameters;
    std::map<std::string, std::string, std::less<>> properties;
};

} // namespace Quorvale::Engine
