#include "lobby/rules/ProfileRules.h"

namespace qm {

namespace {

bool Allowed(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == '-';
}

}  // namespace

std::string FilterUserName(const std::string& text) {
  std::string kept;
  kept.reserve(text.size());
  // Every byte of a multi-byte character is outside the allowed ASCII set, so the whole
  // character goes.
  for (char c : text)
    if (Allowed(c)) kept.push_back(c);
  return kept;
}

std::string PercentText(const std::string& percentage) {
  return percentage + " %";
}

}  // namespace qm
