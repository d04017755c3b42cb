// The gallery: every picture set of the generated art, by topic, in a
// scrolling list. Tabs at the top switch the topic.
#include <string>
#include <vector>

#include "gameart/GameArt.h"
#include "platform/art/Resources.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Ui.h"

namespace hellhand::gameart {

using namespace platform;

namespace {

// One titled grid on a page. The tile size covers the picture part; room for a caption is added
// later. Captions pair with pictures by position, and that count runs on from path through the
// sets in morePaths.
struct Section {
    std::string title;
    std::string path;
    int columns;
    float tileW, tileH;
    std::vector<std::string> captions = {};   // optional, per picture
    std::vector<std::string> morePaths = {};  // further sets shown in the same grid
};

// The tab text doubles as a key: the button for "Cards" is a node named "CardsTab", and
// GalleryMain finds it again by that name. Tab texts therefore have to differ from page to page.
struct Page {
    std::string tab;
    std::vector<Section> sections;
};

// Captions for the pictures of an enemy set, by picture index: 0 is Cold, 4 is Physical. The order
// has to follow the index the figures are drawn with, or the tiles get the wrong names.
std::vector<std::string> Elements() {
    return {"Cold", "Fire", "Lightning", "Poison", "Physical"};
}

// Builds the page list afresh on each call. BuildGallery calls it to make the tab buttons and
// GalleryMain::Start to fill its own copy, so both calls must give the same tabs in the same
// order. The tile sizes keep the proportions of the drawn pictures: a card of 250 by 350 is shown
// at 150 by 210.
std::vector<Page> Pages() {
    std::vector<Page> pages;
    pages.push_back(
        {"Cards", {{"Deck", "Deck", 6, 150, 210, {}}, {"Card back", "CardBack", 6, 150, 210, {}}}});
    pages.push_back({"Items",
                     {{"Rings", "Items/Rings", 6, 150, 150, {}},
                      {"Necklaces", "Items/Necklaces", 6, 150, 150, {}},
                      {"Bracelets", "Items/Bracelets", 6, 150, 150, {}},
                      {"Legendaries", "Items/Legendaries", 6, 150, 150, {}},
                      {"Charms", "Items/Charms", 6, 150, 150, {}},
                      {"Empty slots",
                       "Items/EmptyItems",
                       6,
                       150,
                       150,
                       {"Ring", "Charm", "Necklace", "Bracelet"}}}});
    pages.push_back({"Potions",
                     {{"Potions, elixirs and flasks", "Potions", 6, 150, 150, {}},
                      {"Retaliation, second stage", "Potions/Stage2", 6, 150, 150, {}},
                      {"Dungeon keys",
                       "Keys",
                       6,
                       150,
                       150,
                       {"Trash", "Short", "Normal", "Long", "Boss", "Endless"}},
                      {"Icons",
                       "UI/Icons",
                       6,
                       150,
                       150,
                       {"Gold", "Soul", "Shard", "Heart", "Toxicity", "Sword", "Shield", "Lock",
                        "Star", "Skull", "Close", "Check"}}}});
    Page foes{"Foes", {}};
    Page bosses{"Bosses", {}};
    // Enemy sets are found by path prefix instead of being listed, so a newly registered one shows
    // up here without an edit. Sections keep the order in which Paths returns them.
    for (const std::string& p : Resources::Paths()) {
        if (p.rfind("Enemies/", 0) != 0) continue;
        // "Enemies/" is 8 characters long, so "Enemies/Boss3" leaves "Boss3".
        std::string name = p.substr(8);
        Section s{name, p, 5, 180, 240, Elements()};
        if (name.rfind("Boss", 0) == 0) {
            static const char* names[] = {"King Minos", "Vhesoria",   "Cerberus",
                                          "Condreos",   "Thrargreth", "Radella",
                                          "Hreidar",    "Nhuk'vyr",   "Lucifer"};
            // The number follows the 4 letters of "Boss". "Boss3" gives 3, which picks names[2]
            // and the title "Floor 3 boss: Cerberus".
            int n = std::atoi(name.c_str() + 4);
            // A number outside 1 to 9, or the 0 that atoi gives for text without digits, leaves
            // the plain set name as the title and keeps the index inside the table.
            if (n >= 1 && n <= 9)
                s.title = std::string("Floor ") + std::to_string(n) + " boss: " + names[n - 1];
            bosses.sections.push_back(s);
        } else {
            foes.sections.push_back(s);
        }
    }
    pages.push_back(foes);
    pages.push_back(bosses);
    // The portraits are two sets in one grid. The pictures of morePaths come after those of path,
    // so with one picture in each set the second caption lands on Lucifer.
    pages.push_back({"World",
                     {{"Portraits",
                       "Portraits/Virgil",
                       3,
                       300,
                       400,
                       {"Virgil", "Lucifer"},
                       {"Portraits/Lucifer"}},
                      {"Floors",
                       "UI/Floors",
                       3,
                       300,
                       300,
                       {"Limbo", "Lust", "Gluttony", "Greed", "Anger", "Heresy", "Violence",
                        "Fraud", "Treachery"}},
                      {"Duel backdrop", "GameBg/1", 2, 405, 720, {}}}});
    return pages;
}

// Replaces what the scroll content holds with one page: for each section an optional heading, then
// a grid with a tile per picture.
void FillPage(Node& content, const Page& page) {
    // Going from the last child down keeps the remaining indices valid even if Destroy detaches a
    // child at once.
    for (int i = content.ChildCount() - 1; i >= 0; --i) Destroy(content.Child(i));
    for (const Section& s : page.sections) {
        std::vector<Picture> pictures = Resources::LoadAll(s.path);
        for (const auto& more : s.morePaths)
            for (const auto& p : Resources::LoadAll(more)) pictures.push_back(p);
        int count = static_cast<int>(pictures.size());
        // A set without pictures is left out before its heading is made, so no title stands over
        // an empty grid.
        if (count <= 0) continue;
        if (!s.title.empty()) {
            Node& h = ui::Label(content, s.title + " Title", s.title, ui::size::kHeading,
                                TextAlign::BottomLeft, ui::color::kGold, true);
            h.SetSize(0, 96);
        }
        Node& grid = content.AddChild(s.path + " Grid");
        auto& lg = grid.AddComponent<LayoutGroup>(LayoutGroup::Kind::Grid);
        bool captions = !s.captions.empty();
        // With captions a cell grows by a strip of 54 below the picture: an enemy tile of 180 by
        // 240 gets a cell of 180 by 294. The grid has one cell size, so a single caption makes
        // room in every tile of the section.
        float cellH = s.tileH + (captions ? 54 : 0);
        lg.cellSize = {s.tileW, cellH};
        lg.gridSpacing = {14, 14};
        lg.columns = s.columns;
        lg.childAlignment = 0;
        lg.padding = {0, 0, 6, 10};
        lg.fitContent = true;
        grid.SetSize(0, 100);
        for (int i = 0; i < count; ++i) {
            Node& tile = ui::Panel(grid, s.path + " " + std::to_string(i), ui::color::kAsh, 18);
            tile.GetComponent<Image>()->shadow = 0;  // tiles sit flat on the page
            Node& pic = ui::Picture(tile, "Picture", pictures[static_cast<size_t>(i)]);
            // The bottom margin is the caption strip or the plain border of 8. The caption below
            // starts at 6 and is 44 high, so it ends at 50, under the picture's edge at 54.
            pic.Stretch(8, captions ? 54 : 8, 8, 8);
            // The list may be shorter than the set; the pictures past its end get a tile with an
            // empty strip.
            if (captions && i < static_cast<int>(s.captions.size()))
                ui::Label(tile, "Caption", s.captions[static_cast<size_t>(i)], 28,
                          TextAlign::Center, ui::color::kBone)
                    .SetAnchor(Anchor::StretchBottom)
                    .SetPosition(0, 6)
                    .SetSize(-8, 44);
        }
    }
}

// Runs the built scene: it binds the tabs to pages and swaps the content when one is chosen. Nodes
// are looked up by name, so renaming one in BuildGallery means renaming it here.
class GalleryMain : public Behaviour {
  public:
    void Start() override {
        Scene* s = Engine::Get().ActiveScene();
        content_ = s->Find("Scroll View/Viewport/Content")
                       ? s->Find("Scroll View/Viewport/Content")->Handle()
                       : s->Find("Content")->Handle();
        scroll_ = s->Find("Scroll View")->Handle();
        pages_ = Pages();
        // The index i ties together page, button and key. The keys count up from Num1, so Cards is
        // on 1 and World, the sixth page, on 6; this relies on the number keys being consecutive
        // in Key.
        for (size_t i = 0; i < pages_.size(); ++i) {
            Node* tab = s->Find(pages_[i].tab + "Tab");
            if (!tab) continue;
            tab->GetComponent<Button>()->OnClick([this, i] { Show(i); });
            tab->GetComponent<Button>()->BindKey(
                static_cast<Key>(static_cast<int>(Key::Num1) + static_cast<int>(i)));
        }
        // The scene is built with an empty list and an empty PageTxt, so the first page has to be
        // shown here, after pages_ and the handles are set.
        Show(0);
    }

  private:
    void Show(size_t i) {
        if (!content_) return;
        FillPage(*content_, pages_[i]);
        // The new page may be shorter than the old one, so it starts from the top and not from the
        // old scroll position.
        if (scroll_) scroll_->GetComponent<ScrollView>()->ScrollToTop();
        Scene* s = Engine::Get().ActiveScene();
        // Recolours every tab, not just the new one, which also clears the highlight of the page
        // shown before.
        for (size_t k = 0; k < pages_.size(); ++k) {
            Node* tab = s->Find(pages_[k].tab + "Tab");
            if (!tab) continue;
            auto* img = tab->GetComponent<Image>();
            img->color = k == i ? Color::Hex(0xA52422) : Color::Hex(0x35242A);
            img->gradientBottom = k == i ? Color::Hex(0x5C0E10) : Color::Hex(0x1E1316);
        }
        if (Node* t = s->Find("PageTxt")) ui::SetText(t, pages_[i].tab);
    }
    std::vector<Page> pages_;
    NodeHandle content_, scroll_;
};

// Lays out the fixed parts: header, tab row and an empty scroll view. The page content comes later
// from GalleryMain.
void BuildGallery(Scene& scene) {
    Node& canvas = scene.AddCanvas("MainCanvas");
    ui::Backdrop(canvas);
    Node& header = ui::Panel(canvas, "Header", ui::color::kCoal, 0, false);
    header.SetAnchor(Anchor::StretchTop).SetSize(0, 330);
    header.GetComponent<Image>()->shape = Shape::Rect;
    header.GetComponent<Image>()->color = Color::Hex(0x1E0E10);
    header.GetComponent<Image>()->gradientBottom = Color::Hex(0x12090A);
    header.GetComponent<Image>()->shadow = 0;
    Node& edge = header.AddChild("Edge");
    edge.SetAnchor(Anchor::StretchBottom).SetSize(0, 3);
    edge.AddComponent<Image>(ui::color::kGold.WithAlpha(0.6f));
    ui::Label(header, "TitleTxt", "Gallery", ui::size::kTitle, TextAlign::Left, ui::color::kGold,
              true)
        .SetAnchor(Anchor::TopLeft)
        .SetPosition(48, -40)
        .SetSize(600, 110);
    ui::Label(header, "PageTxt", "", ui::size::kHeading, TextAlign::Right, ui::color::kBone, false)
        .SetAnchor(Anchor::TopRight)
        .SetPosition(-48, -50)
        .SetSize(420, 90);
    ui::Label(header, "SubtitleTxt", "Every picture of Hellhand, drawn by code", ui::size::kSmall,
              TextAlign::Left, ui::color::kDim)
        .SetAnchor(Anchor::TopLeft)
        .SetPosition(50, -146)
        .SetSize(900, 50);
    Node& tabs = header.AddChild("Tabs");
    tabs.SetAnchor(Anchor::StretchBottom).SetPosition(0, 26).SetSize(-60, 100);
    // Six tabs of 158 with five gaps of 12 take 1008 units; a further page needs narrower buttons
    // or a wider row.
    auto& tl = tabs.AddComponent<LayoutGroup>(LayoutGroup::Kind::Horizontal);
    tl.spacing = 12;
    tl.controlChildHeight = true;
    for (const auto& p : Pages()) {
        Node& b = ui::MakeButton(tabs, p.tab + "Tab", p.tab, ui::ButtonStyle::Secondary);
        b.SetSize(158, 100);
        b.GetComponent<Image>()->cornerRadius = 22;
        b.Find("Text")->GetComponent<Text>()->fontSize = 32;
        b.Find("Text")->GetComponent<Text>()->color = ui::color::kBone;
    }
    Node& sv = ui::MakeScrollView(canvas, "Scroll View");
    // The top margin of 350 clears the header, which is 330 high, by 20.
    sv.Stretch(44, 24, 44, 350);
    auto* lg = sv.Find("Viewport/Content")->GetComponent<LayoutGroup>();
    lg->spacing = 8;
    lg->padding = {0, 0, 0, 40};
    canvas.AddComponent<GalleryMain>();
}

}  // namespace

void RegisterGallery() {
    // The pictures go first because Pages reads the registered paths to find the foes and bosses.
    RegisterGamePictures();
    Engine::Get().RegisterScene("Gallery", BuildGallery);
}

}  // namespace hellhand::gameart
