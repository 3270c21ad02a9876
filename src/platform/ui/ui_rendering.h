#pragma once
// Draws the interface with the render service. InstallUiRendering, called once after both the
// UiSystem and the RenderSystem are in the world, makes a RendererUiPainter whose sprites load
// as texture assets of the world's asset database (the ".png" and ".jpg" kinds that
// RenderSystem::Install registers) through RenderSystem::TextureFor, sets it on the UiSystem
// and adds an overlay pass to the render system. Each frame that pass, run inside the render
// system's Present just before drawing, sets the UiSystem's screen size to the renderer's
// output size and draws every canvas, so the interface is in the frame it was laid out for
// whatever order the systems were added in; the UiSystem's own Present then draws nothing.
// With a renderer that draws no pixels (headless) the pass only lays out.
// A sprite that cannot be loaded is logged once and drawn as its shape or flat colour.

namespace sw {

class World;
class RendererUiPainter;

// Sets up interface drawing as above; returns the painter (owned by the overlay pass, alive
// as long as the render system), or null when the world lacks either system.
RendererUiPainter* InstallUiRendering(World& world);

}  // namespace sw
