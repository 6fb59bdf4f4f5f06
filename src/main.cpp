// The ZELKOR program: the game flow on its program thread, in a window of its own.
#include "console/window/windowed_process.h"
#include "game/flow.h"

int main(int argc, char** argv) {
  zelkor::console::window::run_windowed_process(argc, argv, zelkor::run_program);
}
