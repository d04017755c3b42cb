// Draws the game's desktop icon from its own card art: the card back with the
// ace of spades fanned over it. One large picture is composed, then averaged
// down to every size asked for, so small icons stay clean.
// Usage: hellhand-icons OUTDIR SIZE...  writes OUTDIR/SIZExSIZE/apps/hellhand.png
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "gameart/GameArt.h"
#include "platform/art/PictureSets.h"
#include "platform/services/SdlHandles.h"

namespace {

using hellhand::platform::SurfacePtr;
using hellhand::platform::art::DrawPicture;

// Side of the square master picture, and also the largest size the command line accepts, since
// Shrink works only downwards.
constexpr int kMaster = 1024;
// Counted from 0: hearts fill 0 to 12 and spades 13 to 25, so the last spade is 25.
constexpr int kAceOfSpades = 25;  // "Deck": hearts K..A, then spades K..A

// Premultiplied RGBA, row-major.
struct Picture {
    // Starts fully transparent, because the vector zero-fills its floats; PlaceTurned and Shrink
    // both accumulate onto that.
    int w = 0, h = 0;
    std::vector<float> px;
    Picture(int width, int height)
        : w(width), h(height), px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {}
    // Points at the four floats of one pixel, in the order R, G, B, A. There is no bounds check,
    // so callers must keep x and y inside the picture.
    float* At(int x, int y) {
        return &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
    }
};

// Expects 32-bit pixels with alpha in the top byte, then red, green and blue; the format isn't
// checked or converted. Colours are multiplied by alpha here so that later blending and averaging
// are plain weighted sums, in which transparent pixels add no colour.
Picture FromSurface(SDL_Surface* s) {
    Picture p(s->w, s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // The pitch is in bytes and may include padding, so the row is found through a byte
        // pointer before the cast to pixels.
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 c = row[x];
            const float a = static_cast<float>(c >> 24) / 255.0f;
            float* o = p.At(x, y);
            o[0] = static_cast<float>((c >> 16) & 255) / 255.0f * a;
            o[1] = static_cast<float>((c >> 8) & 255) / 255.0f * a;
            o[2] = static_cast<float>(c & 255) / 255.0f * a;
            o[3] = a;
        }
    }
    SDL_UnlockSurface(s);
    return p;
}

// Lays `card` over `dst` centred on (cx, cy), turned by `degrees` (clockwise
// on screen), sampling it bilinearly.
void PlaceTurned(Picture& dst, Picture& card, float cx, float cy, float degrees) {
    const float r = degrees * 3.14159265f / 180.0f, c = std::cos(r), s = std::sin(r);
    const float hw = card.w / 2.0f, hh = card.h / 2.0f;
    for (int y = 0; y < dst.h; ++y)
        for (int x = 0; x < dst.w; ++x) {
            // Back into the card's own pixels.
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            // Rotates backwards, from destination to card, so each destination pixel gets one
            // sample and the turn leaves no holes. The half pixels make whole values of u and v
            // fall on the centres of card pixels.
            const float u = c * dx + s * dy + hw - 0.5f, v = -s * dx + c * dy + hh - 0.5f;
            // The margin of one pixel keeps samples that straddle the border, which give the card
            // its soft edge.
            if (u < -1 || v < -1 || u > card.w || v > card.h) continue;
            const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
            const float fu = u - u0, fv = v - v0;
            float sample[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const int su = u0 + (k & 1), sv = v0 + (k >> 1);
                // Neighbours outside the card count as transparent. At u = -0.25, u0 is -1 and fu
                // is 0.75, so column 0 contributes three quarters and the edge fades out.
                if (su < 0 || sv < 0 || su >= card.w || sv >= card.h) continue;
                const float wgt = ((k & 1) ? fu : 1 - fu) * ((k >> 1) ? fv : 1 - fv);
                const float* p = card.At(su, sv);
                for (int ch = 0; ch < 4; ++ch) sample[ch] += p[ch] * wgt;
            }
            float* o = dst.At(x, y);
            // Premultiplied "over": what was there shows through by the share the sample leaves
            // uncovered, so later cards lie on top of earlier ones.
            for (int ch = 0; ch < 4; ++ch) o[ch] = sample[ch] + o[ch] * (1 - sample[3]);
        }
}

// Averages `src` down to size x size: each pixel is the mean of the area it covers.
Picture Shrink(Picture& src, int size) {
    // The width sets the ratio for rows as well, so src must be square, and size must not exceed
    // its side.
    const float ratio = static_cast<float>(src.w) / static_cast<float>(size);
    // Columns first, then rows.
    auto weights = [&](int i, std::vector<std::pair<int, float>>& out) {
        out.clear();
        const float a = i * ratio, b = (i + 1) * ratio;
        for (int k = static_cast<int>(a); k < src.w && k < b; ++k) {
            // The overlap of source pixel k with the span [a, b), as a share of the span. From
            // 1024 to 48 the ratio is 21.33: output pixel 0 takes pixels 0 to 20 whole and a third
            // of pixel 21, and output pixel 1 takes the other two thirds. The weights of a span
            // sum to 1, which preserves brightness.
            const float w = std::min<float>(b, k + 1) - std::max<float>(a, k);
            if (w > 0) out.push_back({k, w / ratio});
        }
    };
    // Holds the half-finished result, narrowed but still at full height. Two passes cost far less
    // than summing a whole square of source pixels for each output pixel.
    Picture wide(size, src.h);
    std::vector<std::pair<int, float>> ws;
    for (int x = 0; x < size; ++x) {
        weights(x, ws);
        for (int y = 0; y < src.h; ++y) {
            float* o = wide.At(x, y);
            for (auto [k, w] : ws)
                for (int ch = 0; ch < 4; ++ch) o[ch] += src.At(k, y)[ch] * w;
        }
    }
    Picture out(size, size);
    for (int y = 0; y < size; ++y) {
        weights(y, ws);
        for (int x = 0; x < size; ++x) {
            float* o = out.At(x, y);
            for (auto [k, w] : ws)
                for (int ch = 0; ch < 4; ++ch) o[ch] += wide.At(x, k)[ch] * w;
        }
    }
    return out;
}

// Returns false if the surface can't be created or the PNG can't be written. The target directory
// must already exist.
bool Save(Picture& p, const std::string& file) {
    const SurfacePtr owner(
        SDL_CreateRGBSurfaceWithFormat(0, p.w, p.h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Surface* s = owner.get();
    if (!s) return false;
    SDL_LockSurface(s);
    for (int y = 0; y < p.h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < p.w; ++x) {
            const float* c = p.At(x, y);
            const float a = std::clamp(c[3], 0.0f, 1.0f);
            auto byte = [&](float v) {
                // PNG stores straight alpha, so the multiplication done in FromSurface is undone:
                // 0.25 at alpha 0.5 becomes 0.5, stored as 128. A fully transparent pixel is
                // written as black to avoid dividing by zero.
                const float straight = a > 0 ? v / a : 0;
                return static_cast<Uint32>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255));
            };
            row[x] = (static_cast<Uint32>(std::lround(a * 255)) << 24) | (byte(c[0]) << 16) |
                     (byte(c[1]) << 8) | byte(c[2]);
        }
    }
    SDL_UnlockSurface(s);
    return IMG_SavePNG(s, file.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the DrawPicture calls, which look the pictures up by name.
    hellhand::gameart::RegisterGamePictures();
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTDIR SIZE...\n", argv[0]);
        return 2;
    }
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
        const std::string_view word = argv[i];
        int n = 0;
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
        // The whole word must be a number, so "48px" is refused because parsing stops at the p.
        // Sizes are all checked before anything is drawn or written, so one bad argument leaves no
        // partial set of icons.
        if (ec != std::errc() || end != word.data() + word.size() || n < 1 || n > kMaster) {
            std::fprintf(stderr, "hellhand-icons: a size is a whole number from 1 to %d, not %s\n",
                         kMaster, argv[i]);
            return 2;
        }
        sizes.push_back(n);
    }

    // Two cards 78% of the icon tall, the back tilted left and the ace right.
    const int cardH = kMaster * 78 / 100, cardW = cardH * 250 / 350;
    // Integer arithmetic makes the cards 570 x 798.
    const SurfacePtr back = DrawPicture("CardBack", 0, cardW, cardH);
    const SurfacePtr ace = DrawPicture("Deck", kAceOfSpades, cardW, cardH);
    if (!back || !ace) {
        std::fprintf(stderr, "hellhand-icons: the card art did not draw\n");
        return 1;
    }
    Picture backPic = FromSurface(back.get()), acePic = FromSurface(ace.get());
    Picture master(kMaster, kMaster);
    // Order matters: the second card covers the first where they overlap. Negative degrees lean a
    // card to the left, positive to the right.
    PlaceTurned(master, acePic, kMaster * 0.40f, kMaster * 0.52f, -13);
    PlaceTurned(master, backPic, kMaster * 0.60f, kMaster * 0.48f, 11);

    const std::string out = argv[1];
    for (int n : sizes) {
        const std::string dir = out + "/" + std::to_string(n) + "x" + std::to_string(n) + "/apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        // At full size the master is copied as it is.
        Picture icon = n == kMaster ? master : Shrink(master, n);
        // A directory that already exists is not an error. On failure the run stops with 1, and
        // icons written for earlier sizes stay on disk.
        if (ec || !Save(icon, dir + "/hellhand.png")) {
            std::fprintf(stderr, "hellhand-icons: cannot write %s/hellhand.png\n", dir.c_str());
            return 1;
        }
    }
    return 0;
}
