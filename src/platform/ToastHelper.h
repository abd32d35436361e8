#pragma once

#include <string>
#include <vector>

// The platform's short notice near the bottom of the screen. Notices queue: each shows for its
// duration (2 short, 3 long) and fades, then the next one appears.
class ToastHelper {
 public:
  static void ShowToast(const std::string& toastMsg, int duration);
  // The last notices shown, oldest first (for the automation driver).
  static std::vector<std::string> Recent();
};
