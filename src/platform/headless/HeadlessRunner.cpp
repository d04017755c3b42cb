#include "platform/headless/HeadlessRunner.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/headless/Screenshot.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/FrameWatch.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"

namespace hellhand::platform {

// Joins message pieces (GCC 12 warns wrongly about chains of string + literal).
static std::string Msg(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (auto p : parts) out.append(p);
    return out;
}

HeadlessRunner::HeadlessRunner(float ft) : frameTime(ft) {
    Engine::Get().Reset();
    // A frame that never comes back fails the run with its name instead of
    // stalling it (the driver starts its own watch first).
    frame_watch::StartIfIdle(kFrameLimitSeconds, frame_watch::OnHang::Exit);
}

HeadlessRunner::~HeadlessRunner() {
    Engine::Get().Reset();
}

// Loads at once and runs one frame, so the scene has been through a first update before the caller
// looks at it.
bool HeadlessRunner::Load(std::string_view scene) {
    if (!Engine::Get().LoadSceneNow(scene)) return Fail(Msg({"no scene named '", scene, "'"}));
    Frame();
    return true;
}

void HeadlessRunner::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

void HeadlessRunner::Wait(float seconds) {
    // Whole frames; a partial last frame rounds up so the wait is never short
    // (a hair over a whole number of frames is float noise, not a frame).
    int n = static_cast<int>(std::ceil(seconds / frameTime - 1e-3f));
    Frames(n);
}

// Returns false so that callers can record the message and leave in one statement.
bool HeadlessRunner::Fail(std::string message) {
    error_ = std::move(message);
    return false;
}

// Builds an event at the node's centre that also names the node as its target.
static InputEvent Targeted(InputEvent::Type type, Node& node) {
    InputEvent e;
    e.type = type;
    e.pointerId = 0;
    e.position = node.WorldBounds().Center();
    e.target = node.Handle();
    return e;
}

// A player could press it: it shows and no modal layer lies over it.
bool HeadlessRunner::CanReach(const Node& node) {
    if (!node.ActiveInHierarchy()) return Fail(Msg({"'", node.Name(), "' is not visible"}));
    if (!Engine::Get().Reachable(node)) {
        Node* top = Engine::Get().TopLayer();
        return Fail(
            Msg({"'", node.Name(), "' is under the modal layer '", top ? top->Name() : "", "'"}));
    }
    return true;
}

bool HeadlessRunner::Down(Node& node) {
    if (!CanReach(node)) return false;
    Engine::Get().PostInput(Targeted(InputEvent::Type::PointerDown, node));
    Frame();
    return true;
}

// A plain query: unlike CanReach it records no error and does not look at modal layers.
bool CanPress(const Node* node) {
    auto* b = node ? node->GetComponent<Button>() : nullptr;
    return b && b->interactable && node->ActiveInHierarchy();
}

// Queues press and release without running a frame; they wait until the caller runs one.
void PostTap(Node& node) {
    for (auto type : {InputEvent::Type::PointerDown, InputEvent::Type::PointerUp})
        Engine::Get().PostInput(Targeted(type, node));
}

// Makes no reach check, since the press may have hidden the node or opened a layer over it and the
// release must still be sent.
bool HeadlessRunner::Up(Node& node) {
    Engine::Get().PostInput(Targeted(InputEvent::Type::PointerUp, node));
    Frame();
    return true;
}

bool HeadlessRunner::Press(Node& node) {
    NodeHandle h = node.Handle();
    if (!Down(node)) return false;
    // The press itself may have taken the node away (its handler changed the
    // scene): then there is nothing left to release.
    if (!h) return true;
    return Up(*h);
}

bool HeadlessRunner::Press(std::string_view name) {
    Node* n = Find(name);
    if (!n) return Fail(Msg({"no node named '", name, "'"}));
    return Press(*n);
}

bool HeadlessRunner::Hold(std::string_view name, float seconds) {
    Node* n = Find(name);
    if (!n) return Fail(Msg({"no node named '", name, "'"}));
    // The node may be destroyed while frames run, so it is tracked by handle and not by pointer.
    NodeHandle h = n->Handle();
    if (!Down(*n)) return false;
    // Holding 0.5 seconds at 0.1 per frame is one frame in Down and four here.
    Wait(seconds - frameTime);  // the press frame counts as held time
    if (!h) return true;        // the hold itself removed the node; nothing to release
    return Up(*h);
}

bool HeadlessRunner::RightClick(Node& node) {
    if (!CanReach(node)) return false;
    // A mouse clicks where it is: it comes over the node first.
    InputEvent move;
    move.type = InputEvent::Type::PointerMove;
    move.position = node.WorldBounds().Center();
    // Posted ahead of the clicks, so the pointer position is up to date when they are handled.
    Engine::Get().PostInput(move);
    for (InputEvent::Type t : {InputEvent::Type::PointerDown, InputEvent::Type::PointerUp}) {
        InputEvent e = Targeted(t, node);
        e.secondary = true;
        Engine::Get().PostInput(e);
    }
    Frame();
    return true;
}

void HeadlessRunner::Hover(const Node* node) {
    // The mouse itself moves (no target): what lies on top there is hovered.
    InputEvent e;
    e.type = InputEvent::Type::PointerMove;
    e.pointerId = 0;
    // Null moves the mouse far off the screen, so that nothing is hovered.
    e.position = node ? node->WorldBounds().Center() : Vec2{-100000, -100000};
    Engine::Get().PostInput(e);
    Frame();
}

// Replays a whole edit: press to focus, enter the text, then Return. The text is only posted once
// the field has the focus.
bool HeadlessRunner::Type(std::string_view name, std::string_view text) {
    Node* n = Find(name);
    if (!n) return Fail(Msg({"no node named '", name, "'"}));
    auto* f = n->GetComponent<InputField>();
    if (!f) return Fail(Msg({"'", name, "' is not an input field"}));
    if (!n->ActiveInHierarchy()) return Fail(Msg({"'", name, "' is not visible"}));
    if (!Press(*n)) return false;
    if (!f->IsFocused()) return Fail(Msg({"'", name, "' did not take the focus (disabled?)"}));
    InputEvent e;
    e.type = InputEvent::Type::TextInput;
    e.text = std::string(text);
    Engine::Get().PostInput(e);
    InputEvent ret;
    ret.type = InputEvent::Type::KeyDown;
    ret.key = Key::Return;
    Engine::Get().PostInput(ret);
    Frame();
    return true;
}

void HeadlessRunner::KeyPress(Key key, bool held, bool shift) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = key;
    e.repeat = held;
    e.shift = shift;
    Engine::Get().PostInput(e);
    Frame();
}

// The node's own components come first. The search through its children is last and serves nodes
// such as buttons, whose label is a child.
std::string ShownText(const Node& node) {
    if (auto* f = node.GetComponent<InputField>()) return f->GetText();
    if (auto* t = node.GetComponent<Text>()) return t->GetText();
    if (auto* d = node.GetComponent<Dropdown>()) return d->SelectedText();
    if (auto* t = node.GetComponentInChildren<Text>()) return t->GetText();
    return {};
}

// A missing node and an empty text both give an empty string; IsVisible tells a hidden or missing
// node apart.
std::string HeadlessRunner::TextOf(std::string_view name) const {
    Node* n = Find(name);
    return n ? ShownText(*n) : std::string();
}

bool HeadlessRunner::IsVisible(std::string_view name) const {
    Node* n = Find(name);
    return n && n->ActiveInHierarchy();
}

namespace {

// Where the canvas lies in the window the runner pretends (Engine's screen size).
struct WindowMap {
    CanvasPlacement place;
    float canvasHeight = kCanvasHeight;
    // A node's bounds in window pixels, x and y from the top-left corner.
    nlohmann::ordered_json Rect(const Node& n) const {
        const platform::Rect b = n.WorldBounds();
        const Vec2 topLeft = place.ToWindow({b.x, b.y + b.h}, canvasHeight);
        return nlohmann::ordered_json::array({std::lround(topLeft.x), std::lround(topLeft.y),
                                              std::lround(b.w * place.scale),
                                              std::lround(b.h * place.scale)});
    }
};

}  // namespace

static nlohmann::ordered_json DumpNode(const Node& n, const WindowMap& window) {
    nlohmann::ordered_json j;
    j["name"] = n.Name();
    j["active"] = n.Active();
    j["rect"] = window.Rect(n);
    if (!n.Active()) return j;  // hidden: its subtree is not part of what shows
    if (auto* t = n.GetComponent<Text>()) j["text"] = t->GetText();
    if (auto* f = n.GetComponent<InputField>()) j["text"] = f->GetText();
    if (auto* s = n.GetComponent<Selectable>()) j["enabled"] = s->interactable;
    if (auto* tg = n.GetComponent<Toggle>()) j["isOn"] = tg->IsOn();
    if (auto* d = n.GetComponent<Dropdown>()) j["value"] = d->Value();
    auto kids = nlohmann::ordered_json::array();
    for (const auto& c : n.Children())
        if (!c->IsDestroyed()) kids.push_back(DumpNode(*c, window));
    if (!kids.empty()) j["children"] = std::move(kids);
    return j;
}

static WindowMap MapOfWindow() {
    const Engine& engine = Engine::Get();
    const Scene* s = engine.ActiveScene();
    const Vec2 canvas = s ? s->CanvasSize() : CanvasSizeFor(Orientation::Portrait);
    return {PlaceCanvas(canvas, engine.ScreenWidth(), engine.ScreenHeight()), canvas.y};
}

std::array<long, 4> HeadlessRunner::WindowRect(const Node& n) const {
    const nlohmann::ordered_json r = MapOfWindow().Rect(n);
    return {r[0].get<long>(), r[1].get<long>(), r[2].get<long>(), r[3].get<long>()};
}

std::string HeadlessRunner::DumpJson() const {
    nlohmann::ordered_json j;
    const Engine& engine = Engine::Get();
    Scene* s = engine.ActiveScene();
    j["scene"] = s ? s->Name() : "";
    // Rectangles are in the pixels of the window the run pretends to have.
    const Vec2 canvas = s ? s->CanvasSize() : CanvasSizeFor(Orientation::Portrait);
    j["window"] = {engine.ScreenWidth(), engine.ScreenHeight()};
    j["canvas"] = {std::lround(canvas.x), std::lround(canvas.y)};
    const WindowMap window = MapOfWindow();
    auto roots = nlohmann::ordered_json::array();
    if (s)
        for (const auto& c : s->Root().Children())
            if (!c->IsDestroyed()) roots.push_back(DumpNode(*c, window));
    j["nodes"] = std::move(roots);
    return j.dump(2);
}

bool HeadlessRunner::Screenshot(const std::string& path, int width, int height) {
    if (!RenderActiveSceneToPng(path, width, height))
        return Fail(Msg({"could not write the screenshot ", path}));
    return true;
}

}  // namespace hellhand::platform
