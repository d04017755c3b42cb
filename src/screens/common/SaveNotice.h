#pragma once
// The notice players see while their progress cannot be saved ("Progress
// cannot be saved: the disk is full"): a strip across the top of every scene,
// drawn above everything, that takes no taps and no keys. It shows while the
// preferences store refuses writes and goes once a write gets through.
namespace hellhand {

inline constexpr const char* kSaveNoticeCanvas = "SaveNoticeCanvas";
inline constexpr const char* kSaveNoticeText = "SaveNoticeTxt";
// When a store file or a save text could not be read and was kept aside,
// a panel over the screen says where the old copy is, once, until the player
// closes it (OK, Return or Escape).
inline constexpr const char* kKeptAsideCanvas = "KeptAsideCanvas";
inline constexpr const char* kKeptAsidePanel = "KeptAsidePanel";
inline constexpr const char* kKeptAsideText = "KeptAsideTxt";
inline constexpr const char* kKeptAsideOkBtn = "KeptAsideOkBtn";

// Keeps the notice on whatever scene is open from now on (calling it again
// does nothing).
void InstallSaveNotice();
// Shows, updates or hides the notice (and the panel of copies kept aside) on
// the active scene to match the store (the installed hook runs it at the
// start of every frame).
void RefreshSaveNotice();

}  // namespace hellhand
