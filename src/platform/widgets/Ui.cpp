/*
 * Builds the nodes of the house look: each builder adds a child to the given parent, attaches its
 * components, sets colours and a default size or stretch, and returns the child for further
 * placement. The compound widgets reuse Label for their texts and rely on fixed child names, which
 * SetText here and the widgets' own code look up. PortraitFrame differs: it changes an existing
 * canvas and attaches a component that makes or removes a shade when the orientation is arranged.
 */
#include "platform/widgets/Ui.h"

#include "platform/scene/Canvas.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Toggle.h"

namespace hellhand::platform::ui {

namespace {
// Scales the three colour channels and keeps alpha, so a gradient darkens without changing
// opacity: at f = 0.72 a channel of 0.5 becomes 0.36.
Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}
}  // namespace

Node& Panel(Node& parent, std::string name, Color c, float radius, bool goldEdge) {
    Node& n = parent.AddChild(std::move(name));
    auto& img = n.AddComponent<Image>(c);
    img.shape = Shape::Rounded;
    img.cornerRadius = radius;
    img.gradientBottom = Darker(c, 0.72f);
    img.shadow = 22;
    if (goldEdge) {
        img.outlineWidth = 3;
        img.outlineColor = color::kGold.WithAlpha(0.75f);
    }
    return n;
}

Node& Label(Node& parent, std::string name, std::string text, float size, TextAlign align, Color c,
            bool bold) {
    Node& n = parent.AddChild(std::move(name));
    auto& t = n.AddComponent<Text>(std::move(text), size);
    t.alignment = align;
    t.color = c;
    t.bold = bold;
    // A press on a label has to reach the widget it sits on, such as the button under its caption.
    t.raycastTarget = false;
    // Starting box only: size 40 gives 600 x 64. Callers that stretch or resize the label replace
    // it.
    n.SetSize(600, size * 1.6f);
    return n;
}

Node& Picture(Node& parent, std::string name, const platform::Picture& picture,
              bool preserveAspect) {
    Node& n = parent.AddChild(std::move(name));
    auto& img = n.AddComponent<Image>();
    img.SetPicture(picture);
    img.preserveAspect = preserveAspect;
    img.shape = Shape::None;
    return n;
}

Node& MakeButton(Node& parent, std::string name, std::string label, ButtonStyle style) {
    Node& n = parent.AddChild(std::move(name));
    n.SetSize(520, 132);
    auto& img = n.AddComponent<Image>();
    img.shape = Shape::Rounded;
    img.cornerRadius = 30;
    img.shadow = 18;
    // Bone suits Primary and Ghost; Secondary switches to gold below. The label is made after the
    // switch because it needs the final colour.
    Color textColor = color::kBone;
    switch (style) {
        case ButtonStyle::Primary:
            img.color = Color::Hex(0xA52422);
            img.gradientBottom = Color::Hex(0x5C0E10);
            img.outlineWidth = 3;
            img.outlineColor = Color::Hex(0xE7B567, 0.85f);
            break;
        case ButtonStyle::Secondary:
            img.color = Color::Hex(0x35242A);
            img.gradientBottom = Color::Hex(0x1E1316);
            img.outlineWidth = 3;
            img.outlineColor = color::kGold.WithAlpha(0.7f);
            textColor = color::kGold;
            break;
        case ButtonStyle::Ghost:
            img.color = Color(1, 1, 1, 0.04f);
            img.outlineWidth = 2;
            img.outlineColor = color::kDim.WithAlpha(0.8f);
            // Takes back the shadow set for all styles above, as this fill is almost transparent.
            img.shadow = 0;
            break;
    }
    n.AddComponent<Button>();
    Node& t = Label(n, "Text", std::move(label), size::kButton, TextAlign::Center, textColor, true);
    t.Stretch(20, 6, 20, 6);
    t.GetComponent<Text>()->shadow = true;
    // A long caption shrinks from 46 towards the default minFontSize of 24 instead of running out
    // of the button.
    t.GetComponent<Text>()->bestFit = true;
    return n;
}

Node& MakeToggle(Node& parent, std::string name, std::string label, bool isOn) {
    Node& n = parent.AddChild(std::move(name));
    n.SetSize(860, 110);
    auto& hit = n.AddComponent<Image>(Color(0, 0, 0, 0));  // the whole row is pressable
    hit.shape = Shape::None;
    auto& tg = n.AddComponent<Toggle>();
    // The starting state is not a change, so it goes in without notifying.
    tg.SetIsOnWithoutNotify(isOn);
    // The right margin of 200 keeps the text clear of the 150 wide track.
    Label(n, "Label", std::move(label), size::kBody, TextAlign::Left).Stretch(0, 0, 200, 0);
    Node& track = n.AddChild("Track");
    track.SetAnchor(Anchor::Right).SetPosition(-8, 0).SetSize(150, 76);
    auto& ti = track.AddComponent<Image>(tg.offColor);
    ti.shape = Shape::Rounded;
    // Half the height of 76, which makes the ends fully round.
    ti.cornerRadius = 38;
    ti.outlineWidth = 2;
    ti.outlineColor = color::kGold.WithAlpha(0.6f);
    // Track and knob let presses through to the row, whose clear image is the single press target.
    ti.raycastTarget = false;
    Node& knob = track.AddChild("Knob");
    knob.SetAnchor(Anchor::Left).SetSize(64, 64);
    auto& ki = knob.AddComponent<Image>(color::kBone);
    ki.shape = Shape::Circle;
    ki.shadow = 8;
    ki.raycastTarget = false;
    // Has to come after both Track and Knob exist; it puts them in the isOn state without waiting
    // for the first WidgetStep.
    tg.RefreshLook();
    return n;
}

Node& MakeDropdown(Node& parent, std::string name, std::vector<std::string> options) {
    Node& n = parent.AddChild(std::move(name));
    n.SetSize(600, 112);
    auto& img = n.AddComponent<Image>(color::kAsh);
    img.shape = Shape::Rounded;
    img.cornerRadius = 22;
    img.gradientBottom = Darker(color::kAsh, 0.75f);
    img.outlineWidth = 3;
    img.outlineColor = color::kGold.WithAlpha(0.65f);
    auto& dd = n.AddComponent<Dropdown>();
    // Filled before the label is made, since the label starts with SelectedText().
    dd.options = std::move(options);
    Label(n, "Label", dd.SelectedText(), size::kBody, TextAlign::Left).Stretch(36, 0, 100, 0);
    Label(n, "Arrow", "\xE2\x96\xBC", 34, TextAlign::Center, color::kGold)
        .SetAnchor(Anchor::StretchRight)
        .SetPosition(-20, 0)
        .SetSize(70, 0);
    return n;
}

Node& MakeInputField(Node& parent, std::string name, std::string placeholder) {
    Node& n = parent.AddChild(std::move(name));
    n.SetSize(700, 112);
    auto& img = n.AddComponent<Image>(Color::Hex(0x120B0D));
    img.shape = Shape::Rounded;
    img.cornerRadius = 22;
    img.outlineWidth = 3;
    img.outlineColor = color::kDim.WithAlpha(0.7f);
    n.AddComponent<InputField>();
    Node& ph = Label(n, "Placeholder", std::move(placeholder), size::kBody, TextAlign::Left,
                     color::kDim.WithAlpha(0.8f));
    // Same margins and alignment as the "Text" child below, so typed text begins where the
    // placeholder stood.
    ph.Stretch(34, 0, 30, 0);
    Label(n, "Text", "", size::kBody, TextAlign::Left, color::kBone).Stretch(34, 0, 30, 0);
    return n;
}

Node& MakeScrollView(Node& parent, std::string name, bool vertical) {
    Node& n = parent.AddChild(std::move(name));
    n.SetSize(900, 800);
    auto& sv = n.AddComponent<ScrollView>();
    // Scrolling runs along one axis only; the bar, the layout kind and the content's anchor below
    // all follow this same flag.
    sv.vertical = vertical;
    sv.horizontal = !vertical;
    Node& vp = n.AddChild("Viewport");
    vp.Stretch();
    // Cuts off rows outside the viewport. Content is added under this node for that reason, while
    // the bar is a child of the outer node and stays unclipped.
    vp.AddComponent<RectMask>();
    auto& vi = vp.AddComponent<Image>(Color(0, 0, 0, 0));  // catches drags between rows
    vi.shape = Shape::None;
    // A thin bar at the edge shows where in the list the view is.
    Node& bar = n.AddChild("Scrollbar");
    // On the stretched axis the size is relative to the parent: -16 makes the bar 16 units shorter
    // than the view, 784 at the default height of 800.
    if (vertical)
        bar.SetAnchor(Anchor::StretchRight).SetPosition(-2, 0).SetSize(8, -16);
    else
        bar.SetAnchor(Anchor::StretchBottom).SetPosition(0, 2).SetSize(-16, 8);
    auto& bi = bar.AddComponent<Image>(Color(1, 1, 1, 0.05f));
    bi.shape = Shape::Rounded;
    bi.cornerRadius = 4;
    bi.raycastTarget = false;
    auto& hi = bar.AddChild("Handle").AddComponent<Image>(color::kGold.WithAlpha(0.55f));
    hi.shape = Shape::Rounded;
    hi.cornerRadius = 4;
    hi.raycastTarget = false;
    // Starts hidden, as the content has no rows yet.
    bar.SetActive(false);
    Node& content = vp.AddChild("Content");
    auto& lg = content.AddComponent<LayoutGroup>(vertical ? LayoutGroup::Kind::Vertical
                                                          : LayoutGroup::Kind::Horizontal);
    lg.fitContent = true;
    // Across the scroll direction Content spans the viewport and passes that extent on to its
    // children; along it the length starts at 0 and fitContent grows it with them.
    if (vertical) {
        content.SetAnchor(Anchor::StretchTop).SetSize(0, 0);
        lg.controlChildWidth = true;
    } else {
        // With the pivot on the left edge, the first item stays in place while the content widens.
        content.SetAnchor(Anchor::StretchLeft).SetPivot({0, 0.5f}).SetSize(0, 0);
        lg.controlChildHeight = true;
    }
    return n;
}

Node& MakeBar(Node& parent, std::string name, Color fill, float amount) {
    Node& n = parent.AddChild(std::move(name));
    n.SetSize(700, 44);
    auto& track = n.AddComponent<Image>(Color::Hex(0x0A0607));
    track.shape = Shape::Rounded;
    track.cornerRadius = 22;
    track.outlineWidth = 2;
    track.outlineColor = color::kGold.WithAlpha(0.5f);
    Node& f = n.AddChild("Fill");
    // An inset of 5 on each side leaves 34 of the 44 units of height, so the radius of 17 below
    // keeps the ends round inside the track.
    f.Stretch(5, 5, 5, 5);
    auto& fi = f.AddComponent<Image>(fill);
    fi.shape = Shape::Rounded;
    fi.cornerRadius = 17;
    fi.gradientBottom = Darker(fill, 0.6f);
    fi.fillMethod = FillMethod::Horizontal;
    fi.fillOrigin = FillOrigin::Left;
    fi.SetFillAmount(amount);
    fi.raycastTarget = false;
    return n;
}

Node& Backdrop(Node& parent, std::string name) {
    Node& n = parent.AddChild(std::move(name));
    n.Stretch();
    auto& img = n.AddComponent<Image>(Color::Hex(0x2B0D0E));
    img.gradientBottom = Color::Hex(0x0A0607);
    img.bottomGlow = Color::Hex(0x9A3A14, 0.55f);  // embers below the screen
    img.raycastTarget = false;
    return n;
}

namespace {

// The shade round a portrait frame, made only while the scene is landscape
// (a portrait screen keeps exactly the nodes it was built with). The scene
// shows it while something shows on the frame; it takes the taps meant for
// the screen below.
class PortraitShadeMaker : public Component {
  public:
    // Brings the shade in line with the orientation. Portrait removes it, landscape reuses the
    // existing node or makes one, so repeated calls do not pile up shades, and the size is set
    // again on each landscape call.
    void OnArrange(Orientation o) override {
        Node& canvas = GetNode();
        Node* shade = canvas.FindChild("PortraitShade");
        if (o == Orientation::Portrait) {
            if (shade) Destroy(shade);
            return;
        }
        if (!shade) {
            shade = &canvas.AddChild("PortraitShade");
            // First among the siblings, it lies behind the canvas's other children and darkens the
            // screen below rather than the frame's own content.
            shade->SetAsFirstSibling();
            shade->AddComponent<Image>(Color(0, 0, 0, 0.72f)).shadow = 0;
            shade->SetActive(false);
        }
        // Over the whole screen, in the frame's units.
        const Scene* scene = canvas.GetScene();
        const Vec2 size = scene ? scene->CanvasSize() : CanvasSizeFor(o);
        // The frame is scaled to the screen's height, so screen sizes are divided by that scale.
        // For a 1920 x 1080 scene and a frame 1920 high, s is 0.5625 and the shade becomes about
        // 3413 x 1920.
        const float s = size.y / kCanvasHeight;
        shade->SetAnchor(Anchor::Center).SetPosition(0, 0).SetSize(size.x / s, size.y / s);
    }
};

}  // namespace

Node& PortraitFrame(Node& canvas) {
    if (auto* c = canvas.GetComponent<Canvas>()) c->staysPortrait = true;
    canvas.AddComponent<PortraitShadeMaker>();
    return canvas;
}

// The node's own Text wins over a child named "Text", so this works on labels, buttons and input
// fields alike. Toggles and drop-downs name their text "Label", so pass that child instead. A null
// node returns false.
bool SetText(Node* node, std::string text) {
    if (!node) return false;
    Text* t = node->GetComponent<Text>();
    if (!t)
        if (Node* c = node->FindChild("Text")) t = c->GetComponent<Text>();
    if (!t) return false;
    t->SetText(std::move(text));
    return true;
}

}  // namespace hellhand::platform::ui
