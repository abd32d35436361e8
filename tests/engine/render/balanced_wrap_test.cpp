// Wrapped text that balances its lines keeps as many lines as its box gives it, and no line
// (the last above all) is left with a word or two while the others are full.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <string>
#include <vector>

#include "engine/render/Fonts.h"

namespace qm {
namespace balanced_wrap_test {
namespace {

constexpr int kPixelSize = 23;  // the alert's message
constexpr int kBoxWidth = 500;

// The ink width of each line of the text wrapped at this width, as the cache draws it.
std::vector<int> LineWidths(TTF_Font* font, const std::string& text, int width) {
  SDL_Surface* drawn =
      TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, width);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(drawn);
  std::vector<int> widths;
  const int lineSkip = TTF_FontLineSkip(font);
  for (int top = 0; top + lineSkip <= argb->h; top += lineSkip) {
    int left = argb->w, right = -1;
    for (int y = top; y < top + lineSkip; ++y) {
      const auto* row = static_cast<const uint32_t*>(argb->pixels) + y * argb->pitch / 4;
      for (int x = 0; x < argb->w; ++x)
        if (row[x] >> 24) left = std::min(left, x), right = std::max(right, x);
    }
    widths.push_back(right >= left ? right - left + 1 : 0);
  }
  SDL_FreeSurface(argb);
  return widths;
}

TEST(BalancedWrap, LinesKeepTheirCountAndComeOutAboutEven) {
  FontCache fonts;
  TextCache texts(nullptr, fonts);
  TTF_Font* font = fonts.Get(false, kPixelSize);
  ASSERT_NE(font, nullptr);
  const std::string cases[] = {
      "Get free spinner by watching reward video ads.",  // "ads." stood alone
      "Please sign in with google play services for access leaderboard.",
      "There is no card in stack and the winner was not determined for this round ..",
      "Leave the table? The boot is lost.",  // one line stays one line, as wide as it is
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    const TextCache::Key key{text, false, kPixelSize, 0, kBoxWidth, 1};
    const int balanced = texts.BalancedWrapWidth(key);
    EXPECT_LE(balanced, kBoxWidth);
    EXPECT_EQ(texts.BalancedWrapWidth(key), balanced);
    const std::vector<int> plain = LineWidths(font, text, kBoxWidth);
    const std::vector<int> lines = LineWidths(font, text, balanced);
    ASSERT_EQ(lines.size(), plain.size());
    if (lines.size() == 1) continue;
    EXPECT_GT(LineWidths(font, text, balanced - 1).size(), lines.size()) << "the narrowest";
    const int widest = *std::max_element(lines.begin(), lines.end());
    for (int width : lines) EXPECT_GE(width, widest / 2) << "a line about as long as the rest";
  }
}

}  // namespace
}  // namespace balanced_wrap_test
}  // namespace qm
