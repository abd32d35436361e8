#pragma once

namespace qm {

// A short buzz of the device. Desktops have no vibrator: the call only logs "Vibrate".
class Vibration {
 public:
  static void Vibrate();
  // Calls so far in this process, for tests and the automation driver.
  static int count();
};

}  // namespace qm
