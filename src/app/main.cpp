#include <cstdio>

// The app's entry; the full start-up lands with the runtime.
int main() {
  std::fprintf(stderr, "Quillmoor: the runtime is not built yet\n");
  return 1;
}
