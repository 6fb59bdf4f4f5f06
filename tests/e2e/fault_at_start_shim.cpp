// Preloaded into the real program: the renderer's first call into GLEW faults, as a
// graphics driver that crashes while the window is being set up.
#include <cstdint>

extern "C" __attribute__((no_sanitize("address", "undefined"))) unsigned glewInit() {
  volatile std::uintptr_t address = 8;
  *reinterpret_cast<volatile int*>(address) = 1;
  return 0;
}
