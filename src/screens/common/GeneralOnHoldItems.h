#pragma once
// The press-and-hold item preview: put on an item picture, a press shows the
// screen's item preview panel with the item's name and rows, the release
// hides it again. Screens that show items (the duel's reward, the dungeon's
// earned items, the character screen) make one per picture.
//
// The rows of every item panel come from FillItemRows, which inserts them
// just before the row container's fixed last element, so rows keep the
// order in which they are added.
#include <functional>
#include <vector>

#include "items/Item.h"
#include "platform/scene/Behaviour.h"

namespace hellhand {

// Names inside a preview panel built by BuildItemPreviewPanel.
inline constexpr const char* kItemPreviewNameTxt = "ItemPreviewNameTxt";
inline constexpr const char* kItemRowContainer = "ItemRows";
inline constexpr const char* kItemRowsEnd = "ItemRowsEnd";

// A hidden preview panel under `parent` (normally the screen's top layer):
// a dimmed full-screen node named `name` holding a card with the name text
// and the row container. Returns the panel (the dimmed node).
platform::Node& BuildItemPreviewPanel(platform::Node& parent,
                                      const char* name = "itemPreviewPanel");

// A row container ("ItemRows", a vertical list ending with "ItemRowsEnd")
// under `parent`, for screens that build their own item panels.
platform::Node& BuildItemRowContainer(platform::Node& parent);

// Adds the item's rows to `rowContainer` (before its last child) and returns
// them. A stat row whose press should do something gets `onStatRowPress`
// with the line's index; without it rows cannot be pressed.
std::vector<platform::NodeHandle> FillItemRows(
    platform::Node& rowContainer, const Item& item,
    const std::function<void(int statIndex)>& onStatRowPress = {});
// Removes the rows and empties the list.
void ClearItemRows(std::vector<platform::NodeHandle>& rows);

class GeneralOnHoldItems : public platform::Behaviour {
  public:
    GeneralOnHoldItems() { receivesPointer = true; }

    Item::Ptr item;
    platform::NodeHandle itemPreviewPanel;
    std::vector<platform::NodeHandle> activeStatRows;
    // Seconds a press must last before the preview shows; 0 (the default)
    // shows it at the press. A picture whose tap does something else (the
    // character screen's tiles and slots) waits a moment, so a tap does not
    // flash the preview.
    float showAfter = 0;
    // Whether the preview showed during the current or last press: a tap
    // handler that runs after the release can leave a look at the item alone.
    bool ShownThisPress() const { return shownThisPress_; }

    void OnPointerDown() override;
    void OnPointerHold(float dt) override;
    void OnPointerUp() override;
    void OnDestroy() override;

  private:
    void Show();
    float held_ = 0;
    bool pressed_ = false;
    bool shownThisPress_ = false;
};

// Puts a preview of `item` on `picture`, shown in `previewPanel` (a panel made
// by BuildItemPreviewPanel). Returns the component.
GeneralOnHoldItems& AttachItemPreview(platform::Node& picture, Item::Ptr item,
                                      platform::Node& previewPanel);

}  // namespace hellhand
