#pragma once

#include "engine/math/Vector2.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvale::Engine {

// Values for shaders, by uniform name. A name that was never set reads as zero.
class ShaderValues {
public:
    ShaderValues() = default;
    ShaderValues(const ShaderValues& other) : _entries(other._entries) {}
    ShaderValues& operator=(const ShaderValues& other)
    {
        _entries = other._entries;
        _stamp = NextStamp();
        return *this;
    }
    ~ShaderValues() = default;

    void SetFloat(std::string_view name, float value) { SetVector(name, {value, 0, 0, 0}); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetVector(std::string_view name, Vector4 value) { SetVectorArray(name, {&value, 1}); }
    // The first write fixes the length: a longer one is cut, a shorter one leaves the tail as it was.
    void SetVectorArray(std::string_view name, std::span<const Vector4> values);

    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    Vector4 GetVector(std::string_view name) const;
    std::span<const Vector4> GetVectorArray(std::string_view name) const;

    // Another for every set of values, and after every write to one, so that a reader can tell that they are as it
    // last read them. Never 0.
    uint64_t Stamp() const { return _stamp; }

private:
    static uint64_t NextStamp();

    struct Entry {
        std::string name;
        std::vector<Vector4> values;
    };
    std::vector<Entry> _entries;
    uint64_t _stamp = NextStamp();
};

// What a shader gets for the uniforms that its material does not set. Main thread only.
ShaderValues& ShaderGlobals();

} // namespace Quorvale::Engine
