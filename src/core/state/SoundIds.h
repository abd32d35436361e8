#pragma once

// Sound effect ids: indices into GS._Clips (id 1 has no sound).
enum SoundId : int {
  kSfxButton = 0,
  kSfxChips = 2,
  kSfxTurn = 3,
  kSfxCard = 4,
  kSfxPopupOpen = 5,
  kSfxPopupClose = 6,
};
