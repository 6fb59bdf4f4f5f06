#pragma once

// Exhausted memory: a reserve given back so that the box can still be shown.

namespace zelkor::console {

namespace detail {
// Sets the reserve aside once (run_program_thread does, before the program).
void keep_memory_reserve();
}  // namespace detail

// Any thread: the "Critical Error #7" box with "Out of memory", then the process ends with
// status 0 (on the program thread by parking it, so every file is closed first).
[[noreturn]] void out_of_memory();

}  // namespace zelkor::console
