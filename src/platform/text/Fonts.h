#pragma once
// The one font cache of the engine: every face at every size is opened once
// and kept for the process. The renderer's texts, the text measurer and the
// generated art all draw from it. Fonts are found on the machine at run time
// (next to the program, then the system's DejaVu folders), never shipped.
#include <SDL_ttf.h>

namespace hellhand::platform {

enum class FontFace {
    Sans,                // DejaVu Sans: the texts of every screen
    SansBold,            // its bold (Sans when the bold file is missing)
    SerifBold,           // the art's card ranks and numerals
    SerifCondensedBold,  // the art's "10"
};

class Fonts {
  public:
    // SDL_ttf started and DejaVu Sans found: screen texts can be drawn and
    // measured. Logs once why not.
    static bool Available();
    // The face at a size (TTF's point size, which is its pixel size here);
    // nullptr when it cannot be opened (logged; a miss is remembered).
    static TTF_Font* Get(FontFace face, int size);
    // Faces open now (for tests and memory figures).
    static int OpenCount();
    // Closes the least recently used faces beyond `keep`. Only between
    // frames: no pointer from Get may be in use.
    static void Trim(int keep);
};

}  // namespace hellhand::platform
