/*
 * Holds a widget's string, counts its changes and works out the room it takes. SetText raises the
 * revision that Measure puts in its cache key, and WidgetStep writes the measured height back to
 * the node when fitHeight is on.
 */
#include "platform/widgets/Text.h"

#include <cmath>
#include <functional>
#include <unordered_map>

#include "platform/scene/Node.h"
#include "platform/text/RichText.h"
#include "platform/text/TextMeasurer.h"

namespace hellhand::platform {

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ++revision_;
}

Vec2 Text::Measure(float width) const {
    // Measuring lays the text out; keep the last answer per text and width.
    struct Key {
        std::uint64_t id, revision;
        float width, size;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& k) const {
            return std::hash<std::uint64_t>()(k.id * 31 + k.revision) ^ std::hash<float>()(k.width);
        }
    };
    static std::unordered_map<Key, Vec2, Hash> cache;
    // Bold and line spacing are folded into the size number: bold 40 at spacing 1 gives 1040.001.
    Key key{Id(), Revision(), width, fontSize + (bold ? 1000.f : 0.f) + lineSpacing * 0.001f};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto runs = ParseRichText(GetText(), color, fontSize, bold, richText);
    Vec2 size = Measurer().Measure(runs, fontSize, width, wrap, lineSpacing);
    // Clearing also drops entries of older revisions, which no lookup asks for again.
    if (cache.size() > 4096) cache.clear();
    cache[key] = size;
    return size;
}

void Text::WidgetStep(float) {
    if (fitHeight) GetNode().SetHeight(std::ceil(Measure(GetNode().Width()).y));
}

}  // namespace hellhand::platform
