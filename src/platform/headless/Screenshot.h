#pragma once
// Offscreen software rendering of the active scene (the SDL backend does the
// drawing; no window is needed).
#include <memory>
#include <string>

#include "platform/geometry/Math.h"

namespace hellhand::platform {

// Renders the active scene as it would show in a window of width x height
// pixels and writes a PNG. False (and an error line) on failure.
bool RenderActiveSceneToPng(const std::string& path, int width, int height);

// A software renderer that stays alive between frames (its caches too):
// what the benchmarks and repeated screenshots use.
class OffscreenRenderer {
  public:
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer();
    bool Ok() const;
    // Draws the active scene (only what changed since the last frame, unless
    // `everything`); false without a scene.
    bool RenderFrame(bool everything = false);
    // Always draw everything: the yardstick for drawing only what moved.
    void SetAlwaysFull(bool on);
    // Share of the canvas the last frame drew again (1: all of it).
    float LastDrawnShare() const;
    // The pixels of the last frame, row after row (ARGB, pitch in bytes).
    const void* Pixels(int& pitch) const;
    // Whether the last RenderFrame drew something different from the one before.
    bool Changed() const { return changed_; }
    bool SavePng(const std::string& path) const;
    // The colour of a pixel of the last frame (x right, y down from the top-left).
    Color PixelAt(int x, int y) const;
    // Textures rasterised so far (texts, shapes, pictures): grows only when
    // something new or changed is drawn.
    size_t Rasterised() const;
    // Bytes of the textures the renderer keeps (bounded by the window's size).
    size_t CacheBytes() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool changed_ = false;
};

}  // namespace hellhand::platform
