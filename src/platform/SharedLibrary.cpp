#include "platform/SharedLibrary.h"

#include <dlfcn.h>

#include "platform/Log.h"

namespace qm {

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::string& name, std::string& error) {
  // RTLD_LOCAL: its symbols serve only the calls bound through it, never the app's own names.
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    error = reason ? reason : name + ": cannot be opened";
    return nullptr;
  }
  return std::unique_ptr<SharedLibrary>(new SharedLibrary(name, handle));
}

void* SharedLibrary::Find(const char* symbol, std::string& error) const {
  dlerror();
  void* address = dlsym(handle_, symbol);
  if (!address) error = name_ + " has no " + symbol;
  return address;
}

void NoteLibraryLoaded(const std::string& name) {
  Log::Info(name + " loaded on first use");
}

}  // namespace qm
