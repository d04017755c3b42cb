#include "gameart/GameArt.h"
#include "platform/art/Resources.h"
#include "platform/scene/Templates.h"
#include "platform/widgets/Image.h"

namespace hellhand::gameart {

using namespace platform;

void RegisterArtTemplates() {
    RegisterGamePictures();
    // One template per enemy and portrait picture set: the root fills its
    // parent, "MonsterImg" shows picture 0 of the set (screens pick the
    // element's picture by index).
    for (const std::string& path : Resources::Paths()) {
        bool enemy = path.rfind("Enemies/", 0) == 0, portrait = path.rfind("Portraits/", 0) == 0;
        if (!enemy && !portrait) continue;
        Templates::Register(path, [path](Node& root) {
            root.Stretch();
            Node& img = root.AddChild("MonsterImg");
            img.SetAnchor(Anchor::Center).SetSize(600, 800);
            auto& im = img.AddComponent<Image>();
            im.SetPicture(Resources::LoadPicture(path, 0));
            im.preserveAspect = true;
            im.shape = Shape::None;
            im.raycastTarget = false;
        });
    }
}

}  // namespace hellhand::gameart
