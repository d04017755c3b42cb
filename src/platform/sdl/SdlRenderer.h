#pragma once
// Draws a scene with an SDL_Renderer (a window's, or a software renderer on
// a surface for screenshots). Each frame a draw list is built from the tree;
// when it equals the last one nothing needs presenting. Text, drawn shapes
// and pictures are rasterised at their pixel size once and kept in a cache.
//
// Only what moved is drawn again: the list is compared with the last one
// command by command (each knows the graphic that made it), and only the
// rectangles where something appeared, went or changed are drawn again,
// clipped, over the last frame's pixels. Those are kept on the output itself
// when it keeps them (a surface), else in a target texture the size of the
// window that each frame is copied from.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/geometry/Math.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/DrawList.h"
#include "platform/services/SdlHandles.h"
#include "platform/text/RichText.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

namespace hellhand::platform::sdl {

class SdlRenderer {
  public:
    // keepsPixels: the output keeps its pixels between frames (a software
    // renderer on a surface), so no target texture is needed. surface: that
    // surface, which plain blended bands are then drawn into directly.
    explicit SdlRenderer(SDL_Renderer* renderer, bool keepsPixels = false,
                         SDL_Surface* surface = nullptr);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Builds the draw list for a window of w x h pixels. True when it differs
    // from the previous one (or the size changed).
    bool Prepare(const Scene& scene, int w, int h);
    // Clears and draws the prepared list (rasterising what is not cached).
    void Draw();
    // Forgets every texture (after the device lost them); the next frame rasterises anew.
    void DropTextures();
    // The next Draw draws everything (screenshots; a window that was exposed).
    void RedrawAll() { fullNext_ = true; }
    // The surface drawn into directly (a software window's, after a resize).
    void SetSurface(SDL_Surface* surface) {
        surface_ = surface && (surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                               surface->format->format == SDL_PIXELFORMAT_RGB888)
                       ? surface
                       : nullptr;
        fullNext_ = true;
    }
    // Only ever draw everything (the yardstick the benchmarks compare with).
    bool alwaysFull = false;
    // Share of the canvas's pixels the last Draw drew again (1: all).
    float LastDrawnShare() const { return drawnShare_; }
    size_t CommandCount() const { return cmds_.size(); }
    size_t CachedTextures() const { return cache_.size(); }
    size_t CacheBytes() const { return cacheBytes_; }
    size_t Rasterised() const { return rasterised_; }
    // The canvas rectangle inside the window (letterboxed) and its scale, for
    // a canvas of `canvas` units (the scene's: 1080 x 1920 or 1920 x 1080).
    static void CanvasPlacement(Vec2 canvas, int w, int h, float& scale, float& ox, float& oy);

    struct Recipe;

  private:
    // The screen's background (the topmost of the layers that open the draw
    // list and cover the whole canvas): what fills the window beside a
    // letterboxed canvas, blurred and dimmed.
    struct BackdropSource {
        bool set = false;
        bool picture = false;
        std::string path;
        int index = 0;
        SDL_Color top{}, bottom{}, glow{};  // a drawn shape's colours
        float radius = 0;
        SDL_Color tint{255, 255, 255, 255};
    };
    void NoteBackdrop(const Image& img, Color tint, const Affine& W, Vec2 size);
    void DrawBackdrop();
    void FindDirty();
    // Draws commands from..to, those `skip` marks left out, inside `region` when given.
    void DrawList(const SDL_Rect* region, size_t from, size_t to,
                  const std::uint8_t* skip = nullptr);
    bool BaseLayer(SDL_Texture* out, bool partial, bool composed = false);
    bool ComposeBase(SDL_Texture* out);
    void Repair(SDL_Texture* out, const std::vector<SDL_Rect>& rects,
                const std::vector<std::pair<SDL_Rect, int>>& lost, const std::vector<int>& ordOf,
                const std::vector<int>& belowOrd);
    static std::vector<SDL_Rect> Subtract(const std::vector<SDL_Rect>& from, const SDL_Rect& cut);
    void DrawOverBase(const SDL_Rect* region);
    bool BaseOnSurface() const;
    bool EnsureBase();
    bool BaseTarget(bool on, SDL_Texture* out);
    void KeepBase(const SDL_Rect* r);
    void CopyBase(const SDL_Rect* r);
    SurfacePtr baseSurf_;  // the base, where it is kept as pixels
    void NoteChanges();
    // Unchanged for kStillFrames frames drawn.
    bool Stable(const DrawCmd& c) const;
    static constexpr long long kStillFrames = 12;
    TexturePtr base_;  // the layers that stand still, composed
    int baseW_ = 0, baseH_ = 0;
    struct BaseEntry {
        DrawCmd cmd;
        SDL_Rect bounds;
        bool live;  // still drawn as the base holds it
    };
    std::vector<BaseEntry> baseCmds_;                 // what it holds, in drawing order
    std::unordered_map<std::uint64_t, int> baseOrd_;  // their places in it, by command id
    struct Hole {
        SDL_Rect r;
        int boundary;  // the base holds its entries up to this one here (-1: none)
    };
    std::vector<Hole> holes_;
    std::vector<std::uint8_t> baseSkip_;  // per hole, the commands it does not draw
    std::unordered_map<std::uint64_t, long long> changedAt_;  // by command id
    std::uint64_t baseBackdrop_ = 0;
    long long baseFrame_ = -1000;  // when it was composed
    bool keepsPixels_;
    // SDL's software renderer: modulated and turned copies are its slow paths,
    // so tinted and turned textures get copies of their own (a GPU does both as it draws).
    bool software_ = false;
    SDL_Surface* surface_ = nullptr;
    void BlendBand(const SDL_Rect& band, SDL_Color col);
    TexturePtr target_;
    int targetW_ = 0, targetH_ = 0;
    bool fullNext_ = true;
    std::vector<SDL_Rect> dirty_;
    float drawnShare_ = 1;
    std::uint64_t backdropKey_ = 0;
    void RasteriseAhead(bool full);
    void Visit(const Node& n, float alpha, const SDL_Rect* clip);
    void EmitImage(const Node& n, const Image& img, Color tint, float alpha, const SDL_Rect* clip);
    void EmitText(const Node& n, const platform::Text& t, float alpha, const SDL_Rect* clip);
    void EmitFocusRing(const Node& n, const SDL_Rect* clip);
    std::uint64_t ShapeKey(int kind, int w, int h, float rad, float outline, float blur, Color top,
                           Color bottom, Color glow);
    SDL_FPoint ToWindow(Vec2 canvas) const;
    SDL_Texture* Texture(std::uint64_t key);
    void Geometry(const DrawCmd& c, SDL_Texture* tex);
    void OpaqueParts(const DrawCmd& c, std::vector<SDL_Rect>& out) const;
    void Evict();
    void DropUnused();
    const Scene* scene_ = nullptr;  // the scene drawn last
    bool newScene_ = false;
    std::uint64_t backdropTex_ = 0;  // the backdrop's texture

    SDL_Renderer* r_;
    const Node* focus_ = nullptr;  // the keyboard focus, drawn with a ring
    SDL_Rect canvasClip_{};        // the canvas inside the window
    BackdropSource backdrop_;
    size_t leadingFull_ = 0;  // commands so far that each cover the whole canvas
    int w_ = 0, h_ = 0;
    float canvasW_ = kCanvasWidth, canvasH_ = kCanvasHeight;  // the scene's canvas, in units
    float scale_ = 1, ox_ = 0, oy_ = 0;
    std::vector<DrawCmd> cmds_, prev_;
    struct Entry {
        TexturePtr tex;
        long long lastUsed = 0;
        size_t bytes = 0;
        bool opaque = false;  // every pixel opaque: drawn without blending
        // Parts of it (tiles of kTile pixels) that are wholly transparent
        // (0), wholly opaque (1) or neither (2), as runs of one kind that are
        // drawn alone: transparent ones never, opaque ones without blending.
        struct Run {
            SDL_Rect r;
            bool opaque;
        };
        std::vector<Run> runs;
        bool scanned = false;   // runs worked out (an ARGB surface)
        bool readable = false;  // a software streaming texture: its pixels are read in place
        int w = 0, h = 0;
        std::shared_ptr<Recipe> recipe;  // to draw it again (turned) when needed
    };
    struct TurnPlacement {
        int x = 0, y = 0, w = 0, h = 0;  // the copy's box in the window
        float ox = 0, oy = 0, ux = 0, uy = 0, vx = 0, vy = 0;
        std::uint64_t key = 0;
    };
    static TurnPlacement PlaceTurned(const DrawCmd& c);
    bool DrawTurned(const DrawCmd& c);
    static std::uint64_t TintedKey(std::uint64_t key, SDL_Color tint);
    // Everything this frame's list draws stays cached, drawn this frame or not.
    void KeepListed();
    void DrawPart(const DrawCmd& c, SDL_Texture* tex);
    static constexpr int kTile = 16;
    // The ARGB pixels of a cached texture, to make copies from; given back with DoneWithSource.
    SDL_Surface* SourceOf(std::uint64_t key);
    void DoneWithSource();
    SDL_Texture* locked_ = nullptr;  // the texture SourceOf is reading in place
    SurfacePtr lockedView_;          // its pixels, seen as a surface
    // Keeps the pixels (the oldest kept go first) and gives them back to read.
    SDL_Surface* KeepSource(std::uint64_t key, SurfacePtr s);
    SDL_Texture* Tinted(std::uint64_t key, SDL_Color tint);
    // Pixels of textures that are drawn turned, to turn them from (a few, most recent).
    std::vector<std::pair<std::uint64_t, SurfacePtr>> sources_;
    const Entry* Lookup(std::uint64_t key);
    const Entry* Adopt(std::uint64_t key, std::shared_ptr<Recipe> rc, SurfacePtr pixels);
    const Entry* lastEntry_ = nullptr;
    std::unordered_map<std::uint64_t, Entry> cache_;
    std::unordered_map<std::uint64_t, std::shared_ptr<Recipe>> recipes_;
    long long frame_ = 0;
    size_t cacheBytes_ = 0;
    size_t rasterised_ = 0;
};

}  // namespace hellhand::platform::sdl
