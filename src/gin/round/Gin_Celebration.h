#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

// A burst of stars around its node for the user's match win; it removes itself when done.
class Gin_Celebration : public qm::Component {
 public:
  int count = 28;
  float seconds = 1.4f;
  float reach = 420;
  std::string picture = "UI/star";

  // Fields: "count", "seconds", "reach", "picture".
  void Configure(const qm::Json& fields);
  void OnStart() override;

 private:
  qm::Sequence Burst();
  void Launch(int index);
};
