#pragma once

#include "engine/base/Event.h"
#include "engine/graphics/Image.h"

#include <memory>

namespace Quorvale::Engine {

class Camera;
class GraphicsDevice;
class Material;
class QuadBatch;
class Texture;

// Draws a frame: each enabled camera in order of depth, then the overlay. Main thread only.
namespace Graphics {

// For the application.
void Start(std::unique_ptr<GraphicsDevice> device);
void Stop();
void DrawFrame();

GraphicsDevice& Device();

// Has what a material draws with made on the device before its first draw (GraphicsDevice::Prepare), in steps just
// before frames are drawn, so that a screen shown meanwhile goes on moving: its shader, its texture's decoding and its
// texture's upload are a step each, and a frame takes steps until they have cost it a few milliseconds. Nothing is
// made while the context is lost.
void Prepare(std::shared_ptr<const Material> material);
// The same for a texture drawn with the device's own shaders, as the interface's atlas is: its decoding and its upload,
// the decoding (or the inflating of its compressed file) in slices over frames, for a texture that nothing draws
// before it is made.
void Prepare(std::shared_ptr<Texture> texture);
// The steps still to come.
int PreparationsLeft();

// Raised after the cameras have drawn, with a batch in screen pixels: where the interface draws.
Event<QuadBatch&>& DrawingOverlay();

// Draws the frame once more and answers its pixels (`Screenshot().SavePng(file)`). Blank with the null device.
Image Screenshot();
// What one camera sees, enabled or not, in a picture of the given size. Blank with the null device.
Image RenderToImage(const Camera& camera, int width, int height);

} // namespace Graphics
} // namespace Quorvale::Engine
