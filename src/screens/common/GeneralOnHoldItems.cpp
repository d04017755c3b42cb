/*
 * Shows an item's details while its picture is held, and builds the stat and effect rows that such
 * panels list. AttachItemPreview ties a picture to an item and a preview panel. A press starts a
 * timer, the hold callbacks add to it, and Show fills and raises the panel once the delay is
 * reached; the release empties and hides it. Rows are tracked by handles in activeStatRows, so
 * whoever fills a container must also clear it through ClearItemRows before filling it again.
 */
#include "screens/common/GeneralOnHoldItems.h"

#include "items/ItemRows.h"
#include "platform/scene/ModalLayer.h"
#include "platform/services/Log.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/PointerHandler.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "screens/common/Palette.h"
#include "screens/common/PlayerWords.h"

namespace hellhand {

using platform::Anchor;
using platform::Node;
using platform::NodeHandle;
using platform::TextAlign;
namespace ui = platform::ui;

namespace {

constexpr float kRowHeight = 68;
constexpr float kValueWidth = 200;

Node* RowContainerOf(Node& panel) {
    return panel.FindDescendant(kItemRowContainer);
}

}  // namespace

Node& BuildItemRowContainer(Node& parent) {
    Node& rows = parent.AddChild(kItemRowContainer);
    auto& layout = rows.AddComponent<platform::LayoutGroup>(platform::LayoutGroup::Kind::Vertical);
    layout.spacing = 6;
    layout.controlChildWidth = true;
    layout.childAlignment = 0;
    // The height follows the rows, so the size a caller sets is only a starting value.
    layout.fitContent = true;
    // The fixed last element: rows are inserted before it.
    rows.AddChild(kItemRowsEnd).SetSize(10, 4);
    return rows;
}

Node& BuildItemPreviewPanel(Node& parent, const char* name) {
    Node& dim = parent.AddChild(name);
    dim.Stretch();
    auto& shade = dim.AddComponent<platform::Image>(palette::kBlack.WithAlpha(0.6f));
    shade.raycastTarget = false;  // the hold goes on; the press stays on the picture
    // On top while it shows: Escape or Back closes the preview, not the
    // screen under it (the held press still ends on its picture).
    platform::NodeHandle self = dim.Handle();
    dim.AddComponent<platform::ModalLayer>().OnBack([self] {
        if (Node* n = self.Get()) n->SetActive(false);
    });
    // The card grows with its rows: a name, the rows, and a margin.
    Node& card = ui::Panel(dim, std::string(name) + "Card", palette::kCoal, 36, true);
    card.SetAnchor(Anchor::Center).SetSize(900, 300);
    if (auto* img = card.GetComponent<platform::Image>()) img->raycastTarget = false;
    auto& stack = card.AddComponent<platform::LayoutGroup>(platform::LayoutGroup::Kind::Vertical);
    stack.padding = {40, 40, 36, 44};
    stack.spacing = 20;
    stack.controlChildWidth = true;
    stack.fitContent = true;
    ui::Label(card, kItemPreviewNameTxt, "", ui::size::kHeading, TextAlign::Center, palette::kGold,
              true)
        .SetSize(820, 80);
    Node& rows = BuildItemRowContainer(card);
    rows.SetSize(820, 10);
    dim.SetActive(false);
    return dim;
}

std::vector<NodeHandle> FillItemRows(Node& rowContainer, const Item& item,
                                     const std::function<void(int)>& onStatRowPress) {
    std::vector<NodeHandle> made;
    for (const ItemRow& r : ItemRows(item)) {
        // A new child lands after the fixed element and is then moved to that element's index.
        // With two rows and the fixed element the count is 3 and end is 2: the new row arrives at
        // 3, moves to 2, and the fixed element is last again. This keeps the rows in the order
        // ItemRows gives them.
        const int end = rowContainer.ChildCount() - 1;  // the fixed element
        Node& row = r.isEffect ? ui::Label(rowContainer, "EffectRow", r.label, ui::size::kSmall,
                                           TextAlign::TopLeft, palette::kEmber)
                               : rowContainer.AddChild("StatRow");
        row.SetSize(800, kRowHeight);
        if (r.isEffect) {
            row.GetComponent<platform::Text>()->fitHeight = true;  // the effect text may take lines
        } else {
            ui::Label(row, "ValueTxt", r.value, ui::size::kBody, TextAlign::Left, palette::kGold,
                      true)
                .SetAnchor(Anchor::StretchLeft)
                .SetPosition(8, 0)
                .SetSize(kValueWidth, 0);
            // The value column ends at 8 + 200 = 208 and the label starts at 216.
            ui::Label(row, "LabelTxt", StoredTitle(r.label), ui::size::kBody, TextAlign::Left,
                      palette::kBone)
                .Stretch(kValueWidth + 16, 0, 8, 0);
            if (onStatRowPress) {
                auto& handler = row.AddComponent<platform::PointerHandler>();
                // The index and the callback are copied into the handler, since the loop's row and
                // the caller's reference may be gone when the press comes.
                const int index = r.statIndex;
                handler.OnUp([onStatRowPress, index] { onStatRowPress(index); });
            }
        }
        // In a container that was empty, end is -1 and the row stays where it was added.
        if (end >= 0) row.SetSiblingIndex(end);
        made.push_back(row.Handle());
    }
    return made;
}

// Handles whose node is already gone are skipped, and the list ends empty, so a repeated call does
// nothing.
void ClearItemRows(std::vector<NodeHandle>& rows) {
    for (NodeHandle& h : rows)
        if (Node* n = h.Get()) platform::Destroy(n);
    rows.clear();
}

void GeneralOnHoldItems::OnPointerDown() {
    held_ = 0;
    pressed_ = true;
    shownThisPress_ = false;
    // With a delay of zero or less the preview opens on the press itself, and OnPointerHold then
    // stays out of it.
    if (showAfter <= 0) Show();
}

void GeneralOnHoldItems::OnPointerHold(float dt) {
    // Once shown, the rows are not rebuilt on each hold callback, and a preview closed by Back
    // stays closed until the next press. With showAfter at 0.5 and steps of 0.25, the second
    // callback opens it.
    if (!pressed_ || shownThisPress_ || showAfter <= 0) return;
    held_ += dt;
    if (held_ >= showAfter) Show();
}

void GeneralOnHoldItems::Show() {
    Node* panel = itemPreviewPanel.Get();
    // Leaving before shownThisPress_ is set means a timed hold tries again at its next callback.
    if (!panel || !item) return;
    shownThisPress_ = true;
    // A press that arrives before the last release (two fingers) starts clean.
    ClearItemRows(activeStatRows);
    panel->SetActive(true);
    panel->SetAsLastSibling();
    if (Node* name = panel->FindDescendant(kItemPreviewNameTxt))
        ui::SetText(name, StoredTitle(item->name));
    if (Node* rows = RowContainerOf(*panel)) {
        // No press callback is given, so the preview's stat rows get no pointer handler.
        activeStatRows = FillItemRows(*rows, *item);
    } else {
        platform::Log::Error("item preview: the panel has no \"" + std::string(kItemRowContainer) +
                             "\"");
    }
}

// Also runs for a press too short to show anything; clearing an empty list and hiding a hidden
// panel change nothing.
void GeneralOnHoldItems::OnPointerUp() {
    pressed_ = false;
    ClearItemRows(activeStatRows);
    if (Node* panel = itemPreviewPanel.Get()) panel->SetActive(false);
}

void GeneralOnHoldItems::OnDestroy() {
    // The rows hang below the preview panel, not below this picture, so they would outlive it if
    // they were not removed here.
    ClearItemRows(activeStatRows);
}

// Several pictures can share one panel, because each Show writes the name and rows anew.
GeneralOnHoldItems& AttachItemPreview(Node& picture, Item::Ptr item, Node& previewPanel) {
    auto& preview = picture.AddComponent<GeneralOnHoldItems>();
    preview.item = std::move(item);
    preview.itemPreviewPanel = previewPanel.Handle();
    return preview;
}

}  // namespace hellhand
