/* Preloaded by test_shutdown.py: renaming a saved game (".sav") into place takes 2 s, as on a
   slow disk or a synchronised folder, and the file named by QM_SLOW_MARK is made when such a
   rename begins, so the test knows a write is under way. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int IsSavedGame(const char* path) {
  const size_t length = strlen(path);
  return length > 4 && strcmp(path + length - 4, ".sav") == 0;
}

int rename(const char* from, const char* to) {
  if (to && IsSavedGame(to)) {
    const char* mark = getenv("QM_SLOW_MARK");
    if (mark) close(open(mark, O_CREAT | O_WRONLY, 0600));
    sleep(2);
  }
  int (*real)(const char*, const char*) =
      (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
  return real(from, to);
}
