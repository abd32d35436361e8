/*
 * Each call runs a snippet of JavaScript against the page's Module.qmStorage, which holds the
 * flags and does the copying.
 */
#include "platform/web/PageStorage.h"

#include <emscripten.h>

namespace qm::web {

bool StorageChanged() {
  return EM_ASM_INT({ return Module.qmStorage.changed ? 1 : 0; }) != 0;
}

void BeginStorageFlush() {
  EM_ASM({ Module.qmStorage.flush(); });
}

bool StorageFlushing() {
  return EM_ASM_INT({ return Module.qmStorage.flushing ? 1 : 0; }) != 0;
}

}  // namespace qm::web
