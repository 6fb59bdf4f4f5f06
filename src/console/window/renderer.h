#pragma once

// Draws frames with OpenGL 3.3 (core profile) through the entry points GLEW loads: one glyph
// texture made once, one small cell texture uploaded per changed frame, and one full-window
// triangle whose fragment shader looks up each pixel's cell and glyph, so a frame is a
// single draw call whatever it shows. Runs on Mesa's software renderer.

#include <string>

#include "console/window/frame.h"

namespace zelkor::console::window {

class Renderer {
 public:
  // Needs the window's GL context current. On failure returns false and says why.
  bool initialise(std::string& error);
  // Takes the cells, the rows and the ink of the frame.
  void upload(const Frame& frame);
  // Draws the last frame uploaded, scaled to the window's size.
  void draw(int window_width, int window_height);

 private:
  unsigned program_ = 0;
  unsigned vertex_array_ = 0;
  unsigned cell_texture_ = 0;
  unsigned glyph_texture_ = 0;
  int ink_location_ = -1;
  int frame_size_location_ = -1;
  int window_size_location_ = -1;
  int rows_ = 25;
  float ink_ = 0;
};

}  // namespace zelkor::console::window
