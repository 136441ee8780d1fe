// Which copy of the program this is, among those a user runs at once: each
// copy holds one numbered slot for as long as it runs, the lowest free one,
// so the first copy started is copy 0, a second one started beside it copy
// 1, and a copy started after the first has ended takes its slot again. The
// windows of each copy stand apart by their number (window_layout.h).
//
// The system's calls for it are all here. POSIX: flock on the empty hidden
// files ".copia-N.lock" of the user's data folder (made once and left
// there), which also tells copies that share one notebook; Windows: the
// named mutexes "Local\tolvane-copia-N" of the user's session. The system
// releases a slot when its process ends, however it ends.
#ifndef APP_PLATFORM_COPY_SLOT_H
#define APP_PLATFORM_COPY_SLOT_H

#include <cstdint>
#include <string>

class Copy_Slot {
public:
  // The most slots looked at; a copy past them is numbered as the first.
  static const int MOST = 8;

  Copy_Slot();
  // Releases the slot.
  ~Copy_Slot();
  Copy_Slot(const Copy_Slot&) = delete;
  Copy_Slot& operator=(const Copy_Slot&) = delete;

  // Takes the lowest free slot, the files' in `folder` on POSIX (made when
  // missing; ignored on Windows), releasing any held before. Returns its
  // number, 0 to MOST - 1; -1 (holding none) when every slot is taken or
  // none could be tried (no folder).
  int take(const std::string& folder);
  void release();
  // The slot held, -1 for none.
  int number() const { return number_; }

private:
  static constexpr intptr_t NONE = -1;
  intptr_t handle_;  // a descriptor of the slot's file, or the mutex's HANDLE
  int number_;
};

#endif
