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
  // Where the notices stand, in canvas points from the top: near the bottom edge unless a
  // screen keeps that for itself (a table's hand); ResetPlace goes back to it.
  static void SetPlace(float y);
  static void ResetPlace();
  static float place();
};
