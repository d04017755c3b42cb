#pragma once
// The scaffold every screen's controller stands on. A controller derives from
// ScreenController, which finds the screen's nodes by name (or slash path)
// below the screen's own node and says in an error line which one the layout
// lacks, so that a node renamed in a layout fails the screen's tests. The
// helpers put what the rules return on those nodes; each accepts a missing
// node (its lookup already said so) and then does nothing. A node kept past
// the frame it was found in is kept as a NodeHandle (Keep), which reads empty
// once the node is gone.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "screens/common/FindOnScreen.h"
#include "screens/common/SceneNames.h"

namespace hellhand {

// ---- what a screen does to its nodes

void SetActive(platform::Node* n, bool on);
// The node's button takes presses or not.
void SetInteractable(platform::Node* n, bool on);
void SetInteractable(platform::Button* b, bool on);
// The same, its caption ("Text" child) dimmed while it takes none.
void SetEnabled(platform::Node* n, bool on);
void OnClick(platform::Node* n, std::function<void()> fn);
void OnClick(platform::Button* b, std::function<void()> fn);
// The node's own text, or its "Text" child's (a button's caption).
void SetText(platform::Node* n, std::string text);
// The first text at or below the node (a panel's label, a chip's amount).
void SetLabel(platform::Node* n, std::string text);
void SetTextColor(platform::Node* n, platform::Color c);
void SetPicture(platform::Node* n, const std::optional<platform::Picture>& picture);
// How much of the node's image is filled, 0 to 1 (NaN, a maximum of 0: none).
void SetFill(platform::Node* image, float amount);
// A bar's (ui::MakeBar) fill: its "Fill" child's.
void SetBarFill(platform::Node* bar, float amount);
// The node's component T, or nothing.
template <class T>
T* ComponentOf(const platform::Node* n) {
    return n ? n->GetComponent<T>() : nullptr;
}

// The same for a kept node (nothing once it is gone).
inline void SetActive(const platform::NodeHandle& h, bool on) {
    SetActive(h.Get(), on);
}
inline void SetInteractable(const platform::NodeHandle& h, bool on) {
    SetInteractable(h.Get(), on);
}
inline void SetText(const platform::NodeHandle& h, std::string text) {
    SetText(h.Get(), std::move(text));
}
inline void SetFill(const platform::NodeHandle& h, float amount) {
    SetFill(h.Get(), amount);
}
template <class T>
T* ComponentOf(const platform::NodeHandle& h) {
    return ComponentOf<T>(h.Get());
}
// Shows the panel with its "Pop" animation, if it has one.
void Pop(platform::Node* panel);
void DestroyChildren(platform::Node* n);

// ---- the base of every screen controller

enum class ScreenKind { Screen, Overlay };

class ScreenController : public platform::Behaviour {
  protected:
    // `name` is the scene's or the overlay's (scenes::k...): it opens the
    // error line of a missing node, "StoryMenu: the screen has no \"X\"". A
    // screen looks below its own node; FindScope::Scene looks in its whole
    // scene (a screen whose nodes stand on several canvases).
    explicit ScreenController(std::string name, ScreenKind kind = ScreenKind::Screen,
                              FindScope scope = FindScope::Below);

    // The node named `name` (T = Node) or its component T.
    template <class T = platform::Node>
    T* Find(std::string_view name) const {
        return FindOnScreen<T>(GetNode(), scope_, name, who_);
    }
    // Below `root` (a row, a tile, a panel): a name anywhere below it, or a
    // slash path. Nothing, and nothing said, without a root.
    template <class T = platform::Node>
    T* FindIn(const platform::Node* root, std::string_view name) const {
        platform::Node* n = FindBelow(root, name);
        if constexpr (std::is_same_v<T, platform::Node>)
            return n;
        else
            return n ? n->GetComponent<T>() : nullptr;
    }
    // A node the controller keeps across frames.
    platform::NodeHandle Keep(std::string_view name) const;

  private:
    platform::Node* FindBelow(const platform::Node* root, std::string_view name) const;
    std::string name_, who_;
    FindScope scope_;
};

}  // namespace hellhand
