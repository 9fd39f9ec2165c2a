// The display on SDL2 and OpenGL 3.3 core (through libepoxy).
//
// The picture is a 320×240 RGBA8 texture attached to a framebuffer object. Its row 0
// is the picture's top row, so surface rows and read-back rows need no flipping; the
// present pass flips it for the window. On a software renderer the finished picture
// is read back and scaled on the CPU into the window's own surface instead (see
// ChoosePresentPath).
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/log.h"
#include "platform/video.h"
#include "platform/window_manager.h"

namespace {

constexpr int32_t kQuadsPerDraw = 8193;  // 4 × 8193 vertices still fit 16-bit indices

// Every texture lives in a rectangle of a shared page (a 1024 × 1024 texture of the
// atlas), framed by a one-texel border that repeats its opposite edges; a quad names
// its rectangle in its vertices, so a run of quads with one blend, filter and colour
// operation on one page is one draw whatever its textures. A quad that stays within
// its texture has its page coordinates made per corner; one that reaches outside has
// its texel coordinates wrapped per pixel within the texture as a repeating texture
// does (point sampling then samples the texel's centre). The sampler reads the
// rectangle (and, filtering linearly at its edges, the border: the wrapped texels).
//
// Mesa's software renderer runs every line of a fragment shader for every pixel,
// branches included, so the choices that hold for a whole draw are made when the
// program is compiled: the filter, black texels keyed out or not, the colour
// operation (modulate or add), and whether the draw's quads reach outside their
// texture at all (most do not, and need no wrap).
// The colour is the quad's own (flat): the value interpolation of four equal corners
// gave, for less work.
const char* kSpriteVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in uvec4 aRect;
out vec2 vUV;
flat out vec4 vColor;
flat out vec4 vRect;
uniform vec2 uAtlasScale;
void main() {
  gl_Position = vec4(aPos.x / 160.0 - 1.0, aPos.y / 120.0 - 1.0, 0.0, 1.0);
#ifdef WRAP
  vUV = aUV;
#else
  vUV = (aUV * vec2(aRect.zw) + vec2(aRect.xy)) * uAtlasScale;
#endif
  vColor = aColor;
  vRect = vec4(aRect);
}
)";

// vUV: page coordinates, or with WRAP texture coordinates (1.0 the texture's side);
// vRect: the texture's rectangle in its page (x, y, width, height). WRAP, LINEAR,
// KEY_BLACK and ADD are defined per program.
const char* kSpriteFragment = R"(
in vec2 vUV;
flat in vec4 vColor;
flat in vec4 vRect;
uniform sampler2D uAtlas;
uniform vec2 uAtlasScale;
out vec4 fragColor;
void main() {
#ifdef WRAP
  vec2 size = vRect.zw;
  vec2 c = vUV * size;
  c -= size * floor(c / size);
#ifndef LINEAR
  c = floor(c) + 0.5;
#endif
  vec4 t = textureLod(uAtlas, (c + vRect.xy) * uAtlasScale, 0.0);
#else
  vec4 t = textureLod(uAtlas, vUV, 0.0);
#endif
#ifdef KEY_BLACK
  // Without alpha textures black texels are keyed out.
  if (all(lessThan(t.rgb, vec3(0.5 / 255.0)))) discard;
  float alpha = vColor.a;
#else
  float alpha = t.a * vColor.a;
#endif
#ifdef ADD
  vec3 rgb = min(t.rgb + vColor.rgb, vec3(1.0));
#else
  vec3 rgb = t.rgb * vColor.rgb;
#endif
  fragColor = vec4(rgb, alpha);
}
)";

// The sprite programs by what they are compiled for (bits of the index).
constexpr int kProgramWrap = 1, kProgramLinear = 2, kProgramKeyBlack = 4, kProgramAdd = 8, kSpritePrograms = 16;

const char* kPresentVertex = R"(#version 330 core
out vec2 vUV;
void main() {
  vec2 p = vec2((gl_VertexID & 1) == 0 ? -1.0 : 1.0, (gl_VertexID & 2) == 0 ? -1.0 : 1.0);
  gl_Position = vec4(p, 0.0, 1.0);
  vUV = vec2((p.x + 1.0) / 2.0, (1.0 - p.y) / 2.0);  // picture row 0 at the top
}
)";

const char* kPresentFragment = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uTex, vUV).rgb, 1.0); }
)";

struct Vertex {
  float X, Y, U, V;
  uint8_t R, G, B, A;
  uint16_t RectX, RectY, RectW, RectH;
};

// The side of an atlas page. The driver keeps a whole page in memory however little
// of it is used, so pages are small and hold only the smaller textures: one larger
// than half a page (the sheets) gets a texture of its own, of its own size. Pages are
// made as they are needed and deleted once empty; no page is ever copied.
constexpr int32_t kAtlasSide = 1024;
constexpr int32_t kMaxAtlasPages = 256;
// The vertex buffer holds this many full chunks before it is orphaned.
constexpr size_t kVertexBufferChunks = 1;

// A texture of the display: where its texels are.
struct GlTexture final : TTexture {
  GLuint Own = 0;  // 0: a page of the atlas; else a texture of its own
  int32_t Layer = 0, AtlasX = 0, AtlasY = 0;  // the page (layer) and the place in it
};

// Places rectangles in the layers (pages) of the atlas: shelves of similar heights, each
// filled from the left; freed spans of a shelf are reused, and a layer whose
// rectangles are all free starts over.
class AtlasSpace {
 public:
  // A place for w × h texels, or false when every layer is full.
  bool Place(int32_t w, int32_t h, int32_t layers, int32_t& layer, int32_t& x, int32_t& y) {
    if (layers_.size() < static_cast<size_t>(layers)) layers_.resize(static_cast<size_t>(layers));
    for (layer = 0; layer < layers; ++layer) {
      Layer& l = layers_[static_cast<size_t>(layer)];
      for (Shelf& s : l.Shelves) {
        if (s.Height < h || s.Height > h * 2 + 8) continue;
        for (size_t i = 0; i < s.Free.size(); ++i) {
          auto& [fx, fw] = s.Free[i];
          if (fw < w) continue;
          x = fx, y = s.Y;
          fx += w, fw -= w;
          if (fw == 0) s.Free.erase(s.Free.begin() + static_cast<std::ptrdiff_t>(i));
          ++l.Live;
          return true;
        }
        if (kAtlasSide - s.Cursor >= w) {
          x = s.Cursor, y = s.Y;
          s.Cursor += w;
          ++l.Live;
          return true;
        }
      }
      if (kAtlasSide - l.Bottom >= h) {
        l.Shelves.push_back({l.Bottom, h, w, {}});
        x = 0, y = l.Bottom;
        l.Bottom += h;
        ++l.Live;
        return true;
      }
    }
    return false;
  }
  // True when the layer holds nothing any more.
  bool Free(int32_t layer, int32_t x, int32_t y, int32_t w) {
    Layer& l = layers_[static_cast<size_t>(layer)];
    if (--l.Live == 0) {
      l = Layer{};
      return true;
    }
    for (Shelf& s : l.Shelves)
      if (s.Y == y) s.Free.push_back({x, w});
    return false;
  }

 private:
  struct Shelf {
    int32_t Y, Height, Cursor;
    std::vector<std::pair<int32_t, int32_t>> Free;  // (x, width)
  };
  struct Layer {
    std::vector<Shelf> Shelves;
    int32_t Bottom = 0;
    int32_t Live = 0;
  };
  std::vector<Layer> layers_;
};

GLenum GlFactor(uint8_t f) {
  switch (f) {
    case bfZero: return GL_ZERO;
    case bfOne: return GL_ONE;
    case bfSrcColor: return GL_SRC_COLOR;
    case bfInvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case bfSrcAlpha: return GL_SRC_ALPHA;
    case bfInvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case bfDestColor: return GL_DST_COLOR;
    case bfInvDestColor: return GL_ONE_MINUS_DST_COLOR;
    default: return GL_ONE;
  }
}

GLuint CompileProgram(const char* vs, const char* fs, std::string* error) {
  auto stage = [&](GLenum kind, const char* src) -> GLuint {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      glGetShaderInfoLog(s, sizeof log, nullptr, log);
      if (error) *error = std::string("shader: ") + log;
      glDeleteShader(s);
      return 0;
    }
    return s;
  };
  GLuint v = stage(GL_VERTEX_SHADER, vs);
  if (!v) return 0;
  GLuint f = stage(GL_FRAGMENT_SHADER, fs);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string("shader link: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

class GlDisplay final : public TDDDD, public IRenderBackend, public ITextureDevice {
 public:
  ~GlDisplay() override;
  bool Open(const DisplayOptions& options, std::string* error);

  // TDDDD
  void SetMode(const DisplayOptions& options) override;
  IRenderBackend& RenderBackend() override { return *this; }
  ITextureDevice& TextureDevice() override { return *this; }
  void ClearPicture(uint32_t rgb) override;
  void Present() override;
  void PresentAgain() override;
  void Blit(const TSurface& surface, int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x,
            int32_t y) override;
  void BlendPixels(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* argb) override;
  std::vector<uint32_t> ReadPicture() override;
  void Finish() override { glFinish(); }
  int32_t LastDrawCalls() const override { return lastDrawCalls_; }
  void* NativeWindow() override { return window_; }
  void SetPresentOverlay(std::function<void()> draw, std::function<bool()> shown) override {
    overlay_ = std::move(draw);
    overlayShown_ = std::move(shown);
  }
  std::string RendererName() const override { return renderer_; }

  // IRenderBackend
  void DrawQuads(std::span<const TRenderQuad> quads, bool alphaTextures) override;
  void FrameEnded() override;

  // ITextureDevice
  TTexture* CreateTexture(int32_t w, int32_t h, const uint32_t* argb, bool premultiplied) override;
  void DestroyTexture(TTexture* tex) override;

 private:
  bool InitGl(std::string* error);
  void ApplySyncAndCursor(const DisplayOptions& options);
  void BindPicture();
  bool OverlayDue() const { return overlay_ && (!overlayShown_ || overlayShown_()); }
  // PresentAgain in the display's own context.
  void ShowKeptPicture();
  // Shows the kept picture (shownTex_) with OpenGL, and the overlay over it.
  void ShowOnGl(bool overlay);
  // Draws the kept picture over the viewport (OpenGL's, counted from the bottom),
  // smoothed unless it is a whole multiple.
  void DrawPictureScaled(const ViewportRect& vp);
  // Shows the picture through the window's surface: the one in `readFrom` (a
  // framebuffer), read back first, or with 0 the one read back last. False when the
  // window has no surface that takes it (then OpenGL shows it from now on).
  bool ShowOnCpu(GLuint readFrom);
  int32_t Draw(std::span<const TRenderQuad> quads, bool alphaTextures);
  void ReleaseTexture(TTexture* tex);
  // Makes room for w × h texels in the atlas, adding layers when it is full.
  bool PlaceInAtlas(int32_t w, int32_t h, GlTexture& tex);
  // The page's texture, made when the page is first used.
  GLuint Page(int32_t layer);
  GLuint TextureOf(const GlTexture& tex) { return tex.Own ? tex.Own : pages_[static_cast<size_t>(tex.Layer)]; }
  void Upload(const GlTexture& tex, int32_t x, int32_t y, int32_t w, int32_t h, int32_t rowLength,
              const uint32_t* argb);

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GLuint pictureTex_ = 0, pictureFbo_ = 0;
  // What the last present showed: read back on the CPU's present (readBack_), copied
  // here on OpenGL's, for showing it again.
  GLuint shownTex_ = 0, shownFbo_ = 0;
  enum class Kept : uint8_t { Nothing, OnCpu, OnGl } kept_ = Kept::Nothing;
  struct SpriteProgram {
    GLuint Program = 0;
    GLint ScaleLoc = -1;
  };
  SpriteProgram sprites_[kSpritePrograms];
  GLuint presentProgram_ = 0;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, emptyVao_ = 0;
  // Point and linear, clamped to the edge: the atlas's pages and the picture (whose
  // smoothed edges would otherwise take in the opposite edge's pixels).
  GLuint samplers_[2] = {};
  std::vector<GLuint> pages_;  // by layer; 0 while the page is not made
  AtlasSpace atlasSpace_;
  uint32_t nextHandle_ = 1;
  // What untextured quads sample (one white texel) and where text blocks go.
  GlTexture* white_ = nullptr;
  GlTexture* textBlock_ = nullptr;
  GLint maxTextureSize_ = 0;
  bool windowOpaque_ = false;  // the window has no alpha channel
  std::vector<Vertex> vertices_;
  std::vector<uint8_t> programs_;  // the program of each quad of a chunk
  size_t vertexCursor_ = 0;  // bytes of the vertex buffer used since it was orphaned
  std::unordered_set<TTexture*> live_;
  std::vector<TTexture*> released_;  // destroyed during the frame; deleted when it ends
  int32_t lastDrawCalls_ = 0;
  std::function<void()> overlay_;
  std::function<bool()> overlayShown_;
  std::string renderer_;
  bool cpuPresentFailed_ = false;
  std::vector<uint32_t> readBack_;  // the picture, for the CPU's present
  PictureScaler scaler_;
};

GlDisplay::~GlDisplay() {
  if (context_) {
    for (TTexture* t : released_) ReleaseTexture(t);
    for (TTexture* t : live_) ReleaseTexture(t);
    delete white_;
    delete textBlock_;
    glDeleteTextures(static_cast<GLsizei>(pages_.size()), pages_.data());
    GLuint textures[] = {pictureTex_, shownTex_};
    glDeleteTextures(2, textures);
    GLuint framebuffers[] = {pictureFbo_, shownFbo_};
    glDeleteFramebuffers(2, framebuffers);
    glDeleteSamplers(2, samplers_);
    GLuint buffers[] = {vbo_, ibo_};
    glDeleteBuffers(2, buffers);
    GLuint arrays[] = {vao_, emptyVao_};
    glDeleteVertexArrays(2, arrays);
    for (const SpriteProgram& p : sprites_) glDeleteProgram(p.Program);
    glDeleteProgram(presentProgram_);
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
}

bool GlDisplay::Open(const DisplayOptions& options, std::string* error) {
  auto fail = [&](std::string what) {
    if (error) *error = what + ": " + SDL_GetError();
    return false;
  };
  // The video system and the OpenGL library stay loaded until the process ends:
  // unloading Mesa's driver while its allocations live on would only lose track of
  // them, and a later display needs it again.
  static std::string videoError;
  static const bool videoReady = video::Start(&videoError) && SDL_GL_LoadLibrary(nullptr) == 0;
  if (!videoReady) {
    if (!videoError.empty()) {
      if (error) *error = videoError;
      return false;
    }
    return fail("video");
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL;
  int w = PictureWidth, h = PictureHeight;
  if (options.WindowMode == 0) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  } else if (options.WindowMode == 2) {
    w *= 2;
    h *= 2;
  }
  window_ = SDL_CreateWindow("Kirameth", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) return fail("window");
  wm::KeepFixedSize(window_, options.WindowMode != 0);
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return fail("OpenGL 3.3 core context");
  if (epoxy_gl_version() < 33) {
    if (error) *error = "OpenGL 3.3 is not available";
    return false;
  }
  ApplySyncAndCursor(options);
  return InitGl(error);
}

void GlDisplay::ApplySyncAndCursor(const DisplayOptions& options) {
  if (SDL_GL_SetSwapInterval(options.Vsync ? 1 : 0) != 0 && options.Vsync)
    logging::Once("display-vsync", std::string("display: no vertical sync: ") + SDL_GetError());
  SDL_ShowCursor(options.WindowMode == 0 ? SDL_DISABLE : SDL_ENABLE);
}

void GlDisplay::SetMode(const DisplayOptions& options) {
  if (options.WindowMode == 0) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    const int scale = options.WindowMode == 2 ? 2 : 1;
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, PictureWidth * scale, PictureHeight * scale);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  wm::KeepFixedSize(window_, options.WindowMode != 0);
  ApplySyncAndCursor(options);
}

bool GlDisplay::InitGl(std::string* error) {
  for (int key = 0; key < kSpritePrograms; ++key) {
    std::string defines = "#version 330 core\n";
    if (key & kProgramWrap) defines += "#define WRAP\n";
    if (key & kProgramLinear) defines += "#define LINEAR\n";
    if (key & kProgramKeyBlack) defines += "#define KEY_BLACK\n";
    if (key & kProgramAdd) defines += "#define ADD\n";
    SpriteProgram& p = sprites_[key];
    p.Program = CompileProgram((defines + kSpriteVertex).c_str(), (defines + kSpriteFragment).c_str(), error);
    if (!p.Program) return false;
    glUseProgram(p.Program);
    glUniform1i(glGetUniformLocation(p.Program, "uAtlas"), 0);
    p.ScaleLoc = glGetUniformLocation(p.Program, "uAtlasScale");
  }
  presentProgram_ = CompileProgram(kPresentVertex, kPresentFragment, error);
  if (!presentProgram_) return false;
  glUseProgram(presentProgram_);
  glUniform1i(glGetUniformLocation(presentProgram_, "uTex"), 0);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
  if (const GLubyte* name = glGetString(GL_RENDERER)) renderer_ = reinterpret_cast<const char*>(name);
  // Whether the window keeps an alpha channel (a copy of the picture would carry the
  // picture's alpha into it, which a compositor may show as see-through).
  GLint windowAlpha = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                        &windowAlpha);
  windowOpaque_ = glGetError() == GL_NO_ERROR && windowAlpha == 0;

  // The picture, and its copy as last shown.
  for (auto [tex, fbo] : {std::pair{&shownTex_, &shownFbo_}, std::pair{&pictureTex_, &pictureFbo_}}) {
    glGenTextures(1, tex);
    glBindTexture(GL_TEXTURE_2D, *tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, PictureWidth, PictureHeight, 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glGenFramebuffers(1, fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, *fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, *tex, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      if (error) *error = "the picture's framebuffer is incomplete";
      return false;
    }
  }

  const uint32_t white = 0xFFFFFFFF;
  white_ = static_cast<GlTexture*>(CreateTexture(1, 1, &white, false));
  live_.erase(white_);
  textBlock_ = new GlTexture;
  textBlock_->Width = PictureWidth;
  textBlock_->Height = PictureHeight;
  if (!white_ || !PlaceInAtlas(PictureWidth + 2, PictureHeight + 2, *textBlock_)) {
    if (error) *error = "the texture atlas has no room";
    return false;
  }

  glGenSamplers(2, samplers_);
  for (int i = 0; i < 2; ++i) {
    GLint filter = i ? GL_LINEAR : GL_NEAREST;
    glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }

  // Quads as two triangles of a fan: 0 1 2, 0 2 3.
  std::vector<uint16_t> indices(static_cast<size_t>(kQuadsPerDraw) * 6);
  for (int32_t q = 0; q < kQuadsPerDraw; ++q) {
    const uint16_t b = static_cast<uint16_t>(q * 4);
    const uint16_t idx[6] = {b, uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3)};
    std::copy(idx, idx + 6, indices.begin() + q * 6);
  }
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint16_t), indices.data(), GL_STATIC_DRAW);
  // One vertex buffer for the display's life; it is orphaned only when full.
  glBufferData(GL_ARRAY_BUFFER, kVertexBufferChunks * kQuadsPerDraw * 4 * sizeof(Vertex), nullptr,
               GL_STREAM_DRAW);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, X)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, U)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, R)));
  glEnableVertexAttribArray(3);
  glVertexAttribIPointer(3, 4, GL_UNSIGNED_SHORT, stride, reinterpret_cast<void*>(offsetof(Vertex, RectX)));
  glGenVertexArrays(1, &emptyVao_);
  vertices_.resize(static_cast<size_t>(kQuadsPerDraw) * 4);
  programs_.resize(static_cast<size_t>(kQuadsPerDraw));

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DITHER);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  BindPicture();
  ClearPicture(0);
  if (GLenum e = glGetError(); e != GL_NO_ERROR) {
    if (error) *error = "OpenGL error " + std::to_string(e) + " while setting up";
    return false;
  }
  return true;
}

void GlDisplay::BindPicture() {
  glBindFramebuffer(GL_FRAMEBUFFER, pictureFbo_);
  glViewport(0, 0, PictureWidth, PictureHeight);
}

void GlDisplay::ClearPicture(uint32_t rgb) {
  glClearColor(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

void GlDisplay::Present() {
  const bool overlay = OverlayDue();
  if (!cpuPresentFailed_ && ChoosePresentPath(renderer_, overlay) == PresentPath::Cpu && ShowOnCpu(pictureFbo_))
    return;
  // Kept as shown, for showing it again.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shownFbo_);
  glBlitFramebuffer(0, 0, PictureWidth, PictureHeight, 0, 0, PictureWidth, PictureHeight, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  kept_ = Kept::OnGl;
  ShowOnGl(overlay);
}

void GlDisplay::PresentAgain() {
  if (kept_ == Kept::Nothing) return;
  // Asked from a dialog's loop as well, whose own OpenGL context may be current then.
  SDL_Window* const otherWindow = SDL_GL_GetCurrentWindow();
  const SDL_GLContext other = SDL_GL_GetCurrentContext();
  if (other != context_) SDL_GL_MakeCurrent(window_, context_);
  ShowKeptPicture();
  if (other != nullptr && other != context_) SDL_GL_MakeCurrent(otherWindow, other);
}

void GlDisplay::ShowKeptPicture() {
  const bool overlay = OverlayDue();
  if (!cpuPresentFailed_ && ChoosePresentPath(renderer_, overlay) == PresentPath::Cpu &&
      ShowOnCpu(kept_ == Kept::OnGl ? shownFbo_ : 0))
    return;
  if (kept_ == Kept::OnCpu) {  // last shown through the window's surface
    glBindTexture(GL_TEXTURE_2D, shownTex_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, PictureWidth, PictureHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                    readBack_.data());
    kept_ = Kept::OnGl;
  }
  ShowOnGl(overlay);
}

void GlDisplay::ShowOnGl(bool overlay) {
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const ViewportRect vp = PresentViewport(dw, dh);
  if (vp.Width != dw || vp.Height != dh) {  // the bars beside the picture
    glViewport(0, 0, dw, dh);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // OpenGL counts the window's rows from the bottom.
  const ViewportRect gl{vp.X, dh - vp.Y - vp.Height, vp.Width, vp.Height};
  if (windowOpaque_ && vp.Width == PictureWidth && vp.Height == PictureHeight) {
    // One to one: the picture is copied upside down (its row 0 is the top), which the
    // driver does for less than it draws the textured quad.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, shownFbo_);
    glBlitFramebuffer(0, 0, PictureWidth, PictureHeight, gl.X, gl.Y + gl.Height, gl.X + gl.Width, gl.Y,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  } else {
    DrawPictureScaled(gl);
  }
  if (overlay) {
    glViewport(0, 0, dw, dh);
    overlay_();
  }
  SDL_GL_SwapWindow(window_);
  BindPicture();
}

// The render drivers SDL has, by name.
const std::vector<std::string>& RenderDrivers() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
      SDL_RendererInfo info{};
      if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name) out.emplace_back(info.name);
    }
    return out;
  }();
  return names;
}

bool GlDisplay::ShowOnCpu(GLuint readFrom) {
  auto fail = [this](const std::string& why) {
    logging::Once("display-surface", "display: the picture is shown through OpenGL: " + why);
    cpuPresentFailed_ = true;
    return false;
  };
  // Else SDL would make the window's surface a texture of a renderer of its own, with
  // its own OpenGL context on the window.
  if (const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION); SurfaceThroughRenderer(hint, RenderDrivers()))
    return fail(std::string("SDL_FRAMEBUFFER_ACCELERATION is ") + (hint ? hint : "not set"));
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return fail(std::string("the window has no surface: ") + SDL_GetError());
  const Uint32 format = surface->format->format;
  if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888)
    return fail(std::string("the window's surface is ") + SDL_GetPixelFormatName(format));
  if (readFrom != 0) {
    readBack_.resize(static_cast<size_t>(PictureWidth) * PictureHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFrom);
    glReadPixels(0, 0, PictureWidth, PictureHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, readBack_.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, pictureFbo_);
    kept_ = Kept::OnCpu;
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return fail(SDL_GetError());
  scaler_.Scale(readBack_.data(), static_cast<uint32_t*>(surface->pixels), surface->w, surface->h,
                surface->pitch / 4);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (SDL_UpdateWindowSurface(window_) != 0) return fail(std::string("the window's surface: ") + SDL_GetError());
  return true;
}

void GlDisplay::DrawPictureScaled(const ViewportRect& vp) {
  glViewport(vp.X, vp.Y, vp.Width, vp.Height);
  glDisable(GL_BLEND);
  glUseProgram(presentProgram_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shownTex_);
  // Whole multiples stay sharp; anything else is smoothed.
  const bool whole = vp.Width % PictureWidth == 0 && vp.Height % PictureHeight == 0;
  glBindSampler(0, samplers_[whole ? 0 : 1]);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void GlDisplay::Blit(const TSurface& surface, int32_t srcX, int32_t srcY, int32_t w, int32_t h,
                     int32_t x, int32_t y) {
  BlitArea a{srcX, srcY, x, y, w, h};
  if (surface.Empty() || !ClipBlit(a, surface.Width(), surface.Height(), PictureWidth, PictureHeight))
    return;
  glBindTexture(GL_TEXTURE_2D, pictureTex_);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, surface.Width());
  glTexSubImage2D(GL_TEXTURE_2D, 0, a.DstX, a.DstY, a.Width, a.Height, GL_BGRA,
                  GL_UNSIGNED_INT_8_8_8_8_REV, surface.Row(a.SrcY) + a.SrcX);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void GlDisplay::BlendPixels(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* argb) {
  if (!argb || w <= 0 || h <= 0) return;
  // Only the part on the picture is sent; it goes into the atlas's text block.
  BlitArea a{0, 0, x, y, w, h};
  if (!ClipBlit(a, w, h, PictureWidth, PictureHeight)) return;
  GlTexture block = *textBlock_;
  block.Width = a.Width;
  block.Height = a.Height;
  Upload(block, 0, 0, a.Width, a.Height, w, argb + static_cast<size_t>(a.SrcY) * w + a.SrcX);
  TRenderQuad q;
  q.Texture = &block;
  const float l = static_cast<float>(a.DstX), t = static_cast<float>(a.DstY);
  const float r = l + static_cast<float>(a.Width), b = t + static_cast<float>(a.Height);
  const float xs[4] = {l, r, r, l}, ys[4] = {t, t, b, b}, us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
  std::copy(xs, xs + 4, q.X);
  std::copy(ys, ys + 4, q.Y);
  std::copy(us, us + 4, q.U);
  std::copy(vs, vs + 4, q.V);
  q.Color = 0xFFFFFFFF;
  q.SrcBlend = bfSrcAlpha;
  q.DestBlend = bfInvSrcAlpha;
  Draw({&q, 1}, true);
}

std::vector<uint32_t> GlDisplay::ReadPicture() {
  std::vector<uint32_t> pixels(static_cast<size_t>(PictureWidth) * PictureHeight);
  glReadPixels(0, 0, PictureWidth, PictureHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
  for (uint32_t& p : pixels) p &= 0xFFFFFF;
  return pixels;
}

void GlDisplay::DrawQuads(std::span<const TRenderQuad> quads, bool alphaTextures) {
  lastDrawCalls_ = Draw(quads, alphaTextures);
}

// Whether a quad's texture coordinates leave the texture somewhere (and must wrap).
bool Wraps(const TRenderQuad& q) {
  for (int i = 0; i < 4; ++i)
    if (!(q.U[i] >= 0.0f && q.U[i] <= 1.0f && q.V[i] >= 0.0f && q.V[i] <= 1.0f)) return true;
  return false;
}

int32_t GlDisplay::Draw(std::span<const TRenderQuad> quads, bool alphaTextures) {
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_BLEND);
  int32_t calls = 0;
  GLuint boundTexture = 0, boundSampler = 0;
  int boundBlend = -1, boundProgram = -1;
  const int keyBlack = alphaTextures ? 0 : kProgramKeyBlack;
  for (size_t base = 0; base < quads.size(); base += kQuadsPerDraw) {
    const auto chunk = quads.subspan(base, std::min<size_t>(kQuadsPerDraw, quads.size() - base));
    Vertex* v = vertices_.data();
    for (size_t n = 0; n < chunk.size(); ++n) {
      const TRenderQuad& q = chunk[n];
      const GlTexture& t = q.Texture ? static_cast<const GlTexture&>(*q.Texture) : *white_;
      Vertex corner{};
      corner.R = (q.Color >> 16) & 0xFF, corner.G = (q.Color >> 8) & 0xFF, corner.B = q.Color & 0xFF;
      corner.A = static_cast<uint8_t>(q.Color >> 24);
      corner.RectX = static_cast<uint16_t>(t.AtlasX), corner.RectY = static_cast<uint16_t>(t.AtlasY);
      corner.RectW = static_cast<uint16_t>(t.Width), corner.RectH = static_cast<uint16_t>(t.Height);
      for (int i = 0; i < 4; ++i, ++v) {
        *v = corner;
        v->X = q.X[i], v->Y = q.Y[i], v->U = q.U[i], v->V = q.V[i];
      }
      programs_[n] = static_cast<uint8_t>((Wraps(q) ? kProgramWrap : 0) | (q.Bilinear == 1 ? kProgramLinear : 0) |
                                          (q.ColorOp != coModulate ? kProgramAdd : 0) | keyBlack);
    }
    const size_t bytes = chunk.size() * 4 * sizeof(Vertex);
    if (vertexCursor_ + bytes > kVertexBufferChunks * kQuadsPerDraw * 4 * sizeof(Vertex)) {
      glBufferData(GL_ARRAY_BUFFER, kVertexBufferChunks * kQuadsPerDraw * 4 * sizeof(Vertex), nullptr,
                   GL_STREAM_DRAW);
      vertexCursor_ = 0;
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vertexCursor_), static_cast<GLsizeiptr>(bytes),
                    vertices_.data());
    const GLint baseVertex = static_cast<GLint>(vertexCursor_ / sizeof(Vertex));
    vertexCursor_ += bytes;
    // Runs of quads with one blend, filter and program (and one array of textures) go
    // in one call.
    size_t start = 0;
    while (start < chunk.size()) {
      const TRenderQuad& first = chunk[start];
      auto textureOf = [this](const TRenderQuad& q) {
        return TextureOf(q.Texture ? static_cast<const GlTexture&>(*q.Texture) : *white_);
      };
      const GLuint texture = textureOf(first);
      const int program = programs_[start];
      size_t end = start + 1;
      while (end < chunk.size() && chunk[end].SrcBlend == first.SrcBlend &&
             chunk[end].DestBlend == first.DestBlend && programs_[end] == program && textureOf(chunk[end]) == texture)
        ++end;
      const GLuint sampler = samplers_[program & kProgramLinear ? 1 : 0];
      if (calls == 0 || sampler != boundSampler) glBindSampler(0, boundSampler = sampler);
      const int blend = first.SrcBlend * 8 + first.DestBlend;
      if (calls == 0 || texture != boundTexture || program != boundProgram) {
        if (program != boundProgram) glUseProgram(sprites_[program].Program);
        glBindTexture(GL_TEXTURE_2D, boundTexture = texture);
        const GlTexture& t = *static_cast<const GlTexture*>(first.Texture ? first.Texture : white_);
        const float w = t.Own ? static_cast<float>(t.Width + 2) : static_cast<float>(kAtlasSide);
        const float h = t.Own ? static_cast<float>(t.Height + 2) : static_cast<float>(kAtlasSide);
        glUniform2f(sprites_[program].ScaleLoc, 1.0f / w, 1.0f / h);
        boundProgram = program;
      }
      if (calls == 0 || blend != boundBlend) {
        glBlendFunc(GlFactor(first.SrcBlend), GlFactor(first.DestBlend));
        boundBlend = blend;
      }
      // The vertex range lets the driver touch only this run's vertices.
      glDrawRangeElementsBaseVertex(GL_TRIANGLES, static_cast<GLuint>(start * 4),
                                    static_cast<GLuint>(end * 4 - 1), static_cast<GLsizei>((end - start) * 6),
                                    GL_UNSIGNED_SHORT, reinterpret_cast<void*>(start * 6 * sizeof(uint16_t)),
                                    baseVertex);
      ++calls;
      start = end;
    }
  }
  return calls;
}

void GlDisplay::FrameEnded() {
  for (TTexture* t : released_) ReleaseTexture(t);
  released_.clear();
}

GLuint GlDisplay::Page(int32_t layer) {
  if (pages_.size() <= static_cast<size_t>(layer)) pages_.resize(static_cast<size_t>(layer) + 1);
  GLuint& page = pages_[static_cast<size_t>(layer)];
  if (page) return page;
  for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
  }
  glGenTextures(1, &page);
  glBindTexture(GL_TEXTURE_2D, page);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSide, kAtlasSide, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &page);
    page = 0;
  }
  return page;
}

bool GlDisplay::PlaceInAtlas(int32_t w, int32_t h, GlTexture& tex) {
  // w × h with the border; the texture's own texels start one in.
  // A page more only when those there have no room.
  const int32_t pages = static_cast<int32_t>(pages_.size());
  if (!atlasSpace_.Place(w, h, pages, tex.Layer, tex.AtlasX, tex.AtlasY) &&
      (pages >= kMaxAtlasPages || !atlasSpace_.Place(w, h, pages + 1, tex.Layer, tex.AtlasX, tex.AtlasY)))
    return false;
  if (!Page(tex.Layer)) {
    atlasSpace_.Free(tex.Layer, tex.AtlasX, tex.AtlasY, w);
    return false;
  }
  tex.AtlasX += 1;
  tex.AtlasY += 1;
  tex.Own = 0;
  return true;
}

void GlDisplay::Upload(const GlTexture& tex, int32_t x, int32_t y, int32_t w, int32_t h, int32_t rowLength,
                       const uint32_t* argb) {
  glBindTexture(GL_TEXTURE_2D, TextureOf(tex));
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
  glTexSubImage2D(GL_TEXTURE_2D, 0, tex.AtlasX + x, tex.AtlasY + y, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                  argb);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

TTexture* GlDisplay::CreateTexture(int32_t w, int32_t h, const uint32_t* argb, bool premultiplied) {
  if (!argb || w <= 0 || h <= 0 || w > maxTextureSize_ - 2 || h > maxTextureSize_ - 2) return nullptr;
  for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
  }
  auto tex = std::make_unique<GlTexture>();
  tex->Width = w;
  tex->Height = h;
  tex->Premultiplied = premultiplied;
  tex->Handle = nextHandle_++;
  const int32_t fw = w + 2, fh = h + 2;  // with the border
  if (fw > kAtlasSide / 2 || fh > kAtlasSide / 2 || !PlaceInAtlas(fw, fh, *tex)) {
    // Larger than half a page (two would not fit in one with their borders) or the
    // atlas is full: a texture of its own.
    glGenTextures(1, &tex->Own);
    glBindTexture(GL_TEXTURE_2D, tex->Own);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, fw, fh, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    tex->Layer = 0;
    tex->AtlasX = tex->AtlasY = 1;
  }
  // The texels framed by the wrapped rows and columns; premultiplied pictures keep
  // colour only: their texels are opaque.
  std::vector<uint32_t> framed(static_cast<size_t>(fw) * fh);
  const uint32_t alpha = premultiplied ? 0xFF000000u : 0u;
  for (int32_t y = -1; y <= h; ++y) {
    const uint32_t* src = argb + static_cast<size_t>((y + h) % h) * w;
    uint32_t* dst = framed.data() + static_cast<size_t>(y + 1) * fw;
    dst[0] = src[w - 1] | alpha;
    for (int32_t x = 0; x < w; ++x) dst[x + 1] = src[x] | alpha;
    dst[w + 1] = src[0] | alpha;
  }
  GlTexture frame = *tex;
  frame.AtlasX -= 1;
  frame.AtlasY -= 1;
  Upload(frame, 0, 0, fw, fh, fw, framed.data());
  if (glGetError() != GL_NO_ERROR) {
    ReleaseTexture(tex.release());
    return nullptr;
  }
  live_.insert(tex.get());
  return tex.release();
}

void GlDisplay::DestroyTexture(TTexture* tex) {
  // Quads of the current frame may still use it: it goes when the frame ends.
  if (!tex || live_.erase(tex) == 0) return;
  released_.push_back(tex);
}

void GlDisplay::ReleaseTexture(TTexture* tex) {
  auto* t = static_cast<GlTexture*>(tex);
  if (t->Own) {
    glDeleteTextures(1, &t->Own);
  } else if (atlasSpace_.Free(t->Layer, t->AtlasX - 1, t->AtlasY - 1, t->Width + 2)) {
    // An empty page gives its memory back.
    glDeleteTextures(1, &pages_[static_cast<size_t>(t->Layer)]);
    pages_[static_cast<size_t>(t->Layer)] = 0;
  }
  delete t;
}

}  // namespace

std::unique_ptr<TDDDD> CreateDisplay(const DisplayOptions& options, std::string* error) {
  auto display = std::make_unique<GlDisplay>();
  if (!display->Open(options, error)) return nullptr;
  return display;
}
