/*
 * Stores copied text in a mutex-guarded string and, while SDL video is up, hands it to the system
 * clipboard too; reads then come from the system alone.
 */
#include "engine/input/Clipboard.h"

#include <SDL2/SDL.h>

#include <mutex>

#include "engine/scene/Diagnostics.h"

namespace qm::clipboard {

namespace {

struct LocalClipboard {
  std::mutex mutex;
  std::string text;
};

LocalClipboard& Local() {
  static LocalClipboard clipboard;
  return clipboard;
}

}  // namespace

void SetText(const std::string& text) {
  {
    // The inner block releases the lock before SDL is called.
    std::lock_guard lock(Local().mutex);
    Local().text = text;
  }
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) != 0)
    EngineWarning(std::string("Clipboard: ") + SDL_GetError());
}

std::string Text() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    char* text = SDL_GetClipboardText();
    // SDL allocates the returned text, so it is copied before SDL_free releases it.
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
  }
  std::lock_guard lock(Local().mutex);
  return Local().text;
}

}  // namespace qm::clipboard
