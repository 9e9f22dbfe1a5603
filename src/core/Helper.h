#pragma once

#include "core/Constants.h"
#include "core/MathHelper.h"
#include "core/Vector1i.h"
#include "core/Vector2i.h"
#include "engine/math/Bounds.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Quorvale::Engine {
class Behaviour;
class GameObject;
} // namespace Quorvale::Engine

namespace Quorvale::Helper {

// Makes a fresh scene object and answers the behaviour that runs it, as the pools' factories do.
using SceneTemplate = std::function<Engine::Behaviour*()>;

// Negative positions belong to the chunk and the chunklet below them.
constexpr Vector1i WorldToChunkPosition(Vector2i cell)
{
    return Vector1i(cell.x - MathHelper::Mod(cell.x, Constants::ChunkSizeX));
}

inline Vector1i WorldToChunkPosition(Vector2 position)
{
    return WorldToChunkPosition(Vector2i(MathHelper::Floor(position.x), 0));
}

constexpr Vector2i WorldToChunkletPosition(Vector2i cell)
{
    return {WorldToChunkPosition(cell).x, cell.y - MathHelper::Mod(cell.y, Constants::ChunkletSizeY)};
}

constexpr Vector2i WorldToInChunkPos(Vector2i cell)
{
    return {cell.x - WorldToChunkPosition(cell).x, cell.y};
}

inline Vector2 ToV2(Vector2i cell)
{
    return cell.ToVector2();
}

inline Vector2i ToV2i(Vector2 position)
{
    return Vector2i(position);
}

constexpr Vector2i ToV2i(Vector1i key)
{
    return {key.x, 0};
}

constexpr bool GetBit(std::uint8_t bits, int position)
{
    return (bits & (1u << (position & 31))) != 0;
}

constexpr void SetBit(std::uint8_t& bits, int position, bool value)
{
    const unsigned mask = 1u << (position & 31);
    bits = static_cast<std::uint8_t>(value ? bits | mask : bits & ~mask);
}

// Boxes that only touch at their sides do not meet; one standing on the other does.
inline bool IntersectsWithoutSideBorders(const Bounds& a, const Bounds& b)
{
    return a.Min().x < b.Max().x && a.Max().x > b.Min().x && a.Min().y <= b.Max().y && a.Max().y >= b.Min().y;
}

// Screen density: 1 at 160 dots per inch. The two conversions give whole numbers.
float GetScaleFactor();
float DpToPixels(float dp);
float PixelsToDp(float pixels);

// Trims the text and drops its double quotes.
std::string FixArgsParam(std::string_view text);

// 32 random lower-case hexadecimal digits.
std::string CreatePlayerId();

// The template's new object, or null without a template. Under a parent it sits at the parent's origin, unturned and
// unscaled. The name is not given to it.
Engine::GameObject* AddChild(Engine::GameObject* parent, const SceneTemplate& source, std::string_view name);

} // namespace Quorvale::Helper
