/*
 * Turns a composed frame into pixels with one draw call. initialise runs once with the window's
 * context current: it loads GL entry points, builds the program and both textures, and leaves the
 * program, the vertex array and the cell texture's unit bound. upload and draw rely on that bound
 * state: upload stores a frame's cells, rows and ink, and draw sets the uniforms from them.
 */
#include "console/window/renderer.h"

#include <GL/glew.h>

#include <vector>

#include "console/window/font.h"

namespace zelkor::console::window {

namespace {

// A triangle that covers the whole window, made from the vertex number alone.
constexpr const char* kVertexShader = R"(#version 330 core
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Each pixel: its cell (code, attributes), then the glyph's texel for that code. The glyph
// texture holds the 256 glyphs one below the other, 8 texels wide.
constexpr const char* kFragmentShader = R"(#version 330 core
uniform usampler2D cells;
uniform sampler2D glyphs;
uniform float ink;
uniform vec2 frame_size;
uniform vec2 window_size;
out vec4 colour;
void main() {
  vec2 p = floor(gl_FragCoord.xy * frame_size / window_size);
  int x = int(p.x);
  int y = int(frame_size.y) - 1 - int(p.y);
  uvec2 cell = texelFetch(cells, ivec2(x / 8, y / 16), 0).rg;
  float lit = texelFetch(glyphs, ivec2(x % 8, int(cell.r) * 16 + y % 16), 0).r;
  if ((cell.g & 1u) != 0u) lit = 1.0 - lit;
  colour = vec4(vec3(ink * lit), 1.0);
}
)";

bool compile(GLenum kind, const char* source, GLuint& shader, std::string& error) {
  shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return true;
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  error = std::string("shader does not compile: ") + log;
  return false;
}

bool vertex_arrays_loaded() {
  return glGenVertexArrays != nullptr && glBindVertexArray != nullptr;
}

}  // namespace

bool Renderer::initialise(std::string& error) {
  // Only the entry points of what the context reports: that spares GLEW some thousand
  // look-ups, about 8 ms of the start-up. A context whose extension list leaves out the
  // vertex arrays (a core feature taken from an extension in GLEW) gets every entry point.
  glewExperimental = GL_FALSE;
  GLenum glew = glewInit();
  if (glew == GLEW_OK && !vertex_arrays_loaded()) {
    glewExperimental = GL_TRUE;
    glew = glewInit();
  }
  if (glew != GLEW_OK) {
    error = std::string("GLEW: ") + reinterpret_cast<const char*>(glewGetErrorString(glew));
    return false;
  }
  if (!GLEW_VERSION_3_3 || !vertex_arrays_loaded()) {
    error = "OpenGL 3.3 is not available";
    return false;
  }
  // glewInit may leave a harmless GL_INVALID_ENUM behind on core profiles.
  while (glGetError() != GL_NO_ERROR) {
  }

  GLuint vertex = 0;
  GLuint fragment = 0;
  if (!compile(GL_VERTEX_SHADER, kVertexShader, vertex, error) ||
      !compile(GL_FRAGMENT_SHADER, kFragmentShader, fragment, error)) {
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  GLint linked = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    error = "shader program does not link";
    return false;
  }
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  glUseProgram(program_);
  // The sampler cells reads unit 0 and glyphs reads unit 1, which are the units the textures are
  // bound to below.
  glUniform1i(glGetUniformLocation(program_, "cells"), 0);
  glUniform1i(glGetUniformLocation(program_, "glyphs"), 1);
  ink_location_ = glGetUniformLocation(program_, "ink");
  frame_size_location_ = glGetUniformLocation(program_, "frame_size");
  window_size_location_ = glGetUniformLocation(program_, "window_size");

  // A core profile draws only with a vertex array bound, even though the vertex shader reads no
  // attributes.
  glGenVertexArrays(1, &vertex_array_);
  glBindVertexArray(vertex_array_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

  // The glyphs, one texel per pixel: 0 for paper, 255 for ink.
  std::vector<std::uint8_t> texels(static_cast<std::size_t>(256 * kGlyphHeight * kGlyphWidth));
  for (int code = 0; code < 256; ++code) {
    for (int y = 0; y < kGlyphHeight; ++y) {
      for (int x = 0; x < kGlyphWidth; ++x) {
        // Glyph c fills the texture rows from c*kGlyphHeight on, so one narrow strip holds all 256
        // glyphs stacked, which is how the fragment shader indexes them.
        texels[static_cast<std::size_t>((code * kGlyphHeight + y) * kGlyphWidth + x)] =
            glyph_pixel(static_cast<std::uint8_t>(code), x, y) ? 255 : 0;
      }
    }
  }
  glActiveTexture(GL_TEXTURE1);
  glGenTextures(1, &glyph_texture_);
  glBindTexture(GL_TEXTURE_2D, glyph_texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kGlyphWidth, 256 * kGlyphHeight, 0, GL_RED,
               GL_UNSIGNED_BYTE, texels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  // Unit 0 is left active, so upload's glBindTexture binds the cell texture to unit 0 and never
  // disturbs the glyph texture on unit 1.
  glActiveTexture(GL_TEXTURE0);
  glGenTextures(1, &cell_texture_);
  glBindTexture(GL_TEXTURE_2D, cell_texture_);
  // Storage for kMaxRows rows is allocated once, with no data; each upload fills only the frame's
  // own rows.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8UI, Frame::kColumns, Frame::kMaxRows, 0, GL_RG_INTEGER,
               GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  // The glGetError check after this first upload catches any error from the whole setup since the
  // drain above.
  upload(Frame{});
  if (const GLenum gl_error = glGetError(); gl_error != GL_NO_ERROR) {
    error = "OpenGL error " + std::to_string(gl_error) + " while setting up";
    return false;
  }
  return true;
}

void Renderer::upload(const Frame& frame) {
  glBindTexture(GL_TEXTURE_2D, cell_texture_);
  // Rows below frame.rows keep older cells, but draw sizes the frame to rows_ rows, so the shader
  // looks only at the rows uploaded here.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, Frame::kColumns, frame.rows, GL_RG_INTEGER,
                  GL_UNSIGNED_BYTE, frame.cells.data());
  rows_ = frame.rows;
  // Ink 0..255 becomes 0..1; for example, 204 gives 0.8. The shader multiplies the lit texel by
  // it, after inverting the texel when attribute bit 0 is set.
  ink_ = static_cast<float>(frame.ink) / 255.0f;
}

void Renderer::draw(int window_width, int window_height) {
  glViewport(0, 0, window_width, window_height);
  glUniform1f(ink_location_, ink_);
  // Window pixels scale to frame pixels by frame_size / window_size. For a 640 by 400 frame in a
  // 1280 by 800 window, fragment (101.5, 51.5) lands on frame pixel (50, 25), which the shader
  // flips to row 374.
  glUniform2f(frame_size_location_, static_cast<float>(Frame::kColumns * Frame::kCellWidth),
              static_cast<float>(rows_ * Frame::kCellHeight));
  glUniform2f(window_size_location_, static_cast<float>(window_width),
              static_cast<float>(window_height));
  // Vertices 0, 1 and 2 become the corners (-1,-1), (3,-1) and (-1,3), a triangle whose clipped
  // part is exactly the window.
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace zelkor::console::window
