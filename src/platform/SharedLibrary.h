#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace qm {

// A system library opened when something first needs it instead of by the loader at start, so a
// run that never needs it (headless, offline, silent) never maps it nor the libraries it pulls
// in. It is never closed: threads and exit handlers it set up may still run its code.
class SharedLibrary {
 public:
  // Null, with the reason in `error`, when the library cannot be opened.
  static std::unique_ptr<SharedLibrary> Open(const std::string& name, std::string& error);

  // Points `function` at the exported `symbol`; false, with the reason in `error`, when the
  // library has no such symbol (an older release, say).
  template <typename Function>
  bool Bind(Function*& function, const char* symbol, std::string& error) const {
    function = reinterpret_cast<Function*>(Find(symbol, error));
    return function != nullptr;
  }

  const std::string& name() const { return name_; }

 private:
  SharedLibrary(std::string name, void* handle) : name_(std::move(name)), handle_(handle) {}
  void* Find(const char* symbol, std::string& error) const;

  std::string name_;
  void* handle_;
};

// Says once per process that `name` was opened (the first run that needs it shows when).
void NoteLibraryLoaded(const std::string& name);

// The table of functions `Api` lists, from library `name`, filled by `bind(library, api, error)`
// the first time it is asked for under that name; later calls get the same table, or the same
// reason it could not be made (null, reason in `error`). Tables live as long as the process, so
// clients torn down at exit may still call through them.
template <typename Api, typename Bind>
const Api* LoadLibraryOnce(const std::string& name, std::string& error, Bind bind) {
  struct Outcome {
    std::unique_ptr<SharedLibrary> library;
    std::unique_ptr<Api> api;
    std::string error;
  };
  static std::mutex mutex;
  static auto* outcomes = new std::map<std::string, Outcome>;
  std::lock_guard lock(mutex);
  auto [it, fresh] = outcomes->try_emplace(name);
  Outcome& outcome = it->second;
  if (fresh) {
    outcome.library = SharedLibrary::Open(name, outcome.error);
    auto api = std::make_unique<Api>();
    if (outcome.library && bind(*outcome.library, *api, outcome.error)) {
      outcome.api = std::move(api);
      NoteLibraryLoaded(name);
    }
  }
  if (!outcome.api) error = outcome.error;
  return outcome.api.get();
}

}  // namespace qm
