#pragma once
// The notice players see while their progress cannot be saved ("Progress
// cannot be saved: the disk is full"): a strip across the top of every scene,
// drawn above everything, that takes no taps and no keys. It shows while the
// preferences store refuses writes and goes once a write gets through.
namespace hellhand {

inline constexpr const char* kSaveNoticeCanvas = "SaveNoticeCanvas";
inline constexpr const char* kSaveNoticeText = "SaveNoticeTxt";

// Keeps the notice on whatever scene is open from now on (calling it again
// does nothing).
void InstallSaveNotice();
// Shows, updates or hides the notice on the active scene to match the store
// (the installed hook runs it at the start of every frame).
void RefreshSaveNotice();

}  // namespace hellhand
