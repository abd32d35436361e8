#pragma once

#include <string>
#include <vector>

// The pages of the How to play screen, one per game, readable offline.
struct HowToPlayPage {
  std::string name;   // "straight", "ginrummy", "oklahoma", "hazari": the tab's command
  std::string title;  // the tab's label
  std::string text;   // the rules, line by line
  // Small card pictures where a picture says it faster, with a caption under each group.
  struct Example {
    std::vector<std::string> cards;
    std::string caption;
  };
  std::vector<Example> examples;
};

const std::vector<HowToPlayPage>& HowToPlayPages();
// The page of that name, or the first page for an unknown name.
const HowToPlayPage& HowToPlayPageNamed(const std::string& name);
