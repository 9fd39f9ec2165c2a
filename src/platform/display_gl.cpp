// The display on SDL2 and OpenGL 3.3 core (through libepoxy).
//
// The picture is a 320×240 RGBA8 texture attached to a framebuffer object. Its row 0
// is the picture's top row, so surface rows and read-back rows need no flipping; the
// present pass flips it for the window.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/display.h"
#include "platform/log.h"
#include "platform/video.h"

namespace {

constexpr int32_t kQuadsPerDraw = 8193;  // 4 × 8193 vertices still fit 16-bit indices

const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aOp;
out vec2 vUV;
out vec4 vColor;
flat out float vOp;
void main() {
  gl_Position = vec4(aPos.x / 160.0 - 1.0, aPos.y / 120.0 - 1.0, 0.0, 1.0);
  vUV = aUV;
  vColor = aColor;
  vOp = aOp;
}
)";

const char* kSpriteFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
flat in float vOp;
uniform sampler2D uTex;
uniform bool uAlphaTextures;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTex, vUV);
  // Without alpha textures black texels are keyed out.
  if (!uAlphaTextures && all(lessThan(t.rgb, vec3(0.5 / 255.0)))) discard;
  vec3 rgb = vOp > 0.5 ? min(t.rgb + vColor.rgb, vec3(1.0)) : t.rgb * vColor.rgb;
  float a = uAlphaTextures ? t.a * vColor.a : vColor.a;
  fragColor = vec4(rgb, a);
}
)";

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
  uint8_t Op, Pad[3];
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
  void Blit(const TSurface& surface, int32_t srcX, int32_t srcY, int32_t w, int32_t h, int32_t x,
            int32_t y) override;
  void BlendPixels(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* argb) override;
  std::vector<uint32_t> ReadPicture() override;
  void Finish() override { glFinish(); }
  int32_t LastDrawCalls() const override { return lastDrawCalls_; }
  void* NativeWindow() override { return window_; }
  void SetPresentOverlay(std::function<void()> draw) override { overlay_ = std::move(draw); }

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
  int32_t Draw(std::span<const TRenderQuad> quads, bool alphaTextures);
  void ReleaseTexture(TTexture* tex);

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GLuint pictureTex_ = 0, pictureFbo_ = 0;
  GLuint spriteProgram_ = 0, presentProgram_ = 0;
  GLint alphaTexturesLoc_ = -1;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, emptyVao_ = 0;
  GLuint samplers_[2] = {};  // point, linear
  GLuint whiteTex_ = 0, scratchTex_ = 0;
  GLint maxTextureSize_ = 0;
  std::vector<Vertex> vertices_;
  std::unordered_set<TTexture*> live_;
  std::vector<TTexture*> released_;  // destroyed during the frame; deleted when it ends
  int32_t lastDrawCalls_ = 0;
  std::function<void()> overlay_;
};

GlDisplay::~GlDisplay() {
  if (context_) {
    for (TTexture* t : released_) ReleaseTexture(t);
    for (TTexture* t : live_) ReleaseTexture(t);
    GLuint textures[] = {pictureTex_, whiteTex_, scratchTex_};
    glDeleteTextures(3, textures);
    glDeleteFramebuffers(1, &pictureFbo_);
    glDeleteSamplers(2, samplers_);
    GLuint buffers[] = {vbo_, ibo_};
    glDeleteBuffers(2, buffers);
    GLuint arrays[] = {vao_, emptyVao_};
    glDeleteVertexArrays(2, arrays);
    glDeleteProgram(spriteProgram_);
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
  ApplySyncAndCursor(options);
}

bool GlDisplay::InitGl(std::string* error) {
  spriteProgram_ = CompileProgram(kSpriteVertex, kSpriteFragment, error);
  presentProgram_ = CompileProgram(kPresentVertex, kPresentFragment, error);
  if (!spriteProgram_ || !presentProgram_) return false;
  glUseProgram(presentProgram_);
  glUniform1i(glGetUniformLocation(presentProgram_, "uTex"), 0);
  glUseProgram(spriteProgram_);
  glUniform1i(glGetUniformLocation(spriteProgram_, "uTex"), 0);
  alphaTexturesLoc_ = glGetUniformLocation(spriteProgram_, "uAlphaTextures");
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);

  // The picture.
  glGenTextures(1, &pictureTex_);
  glBindTexture(GL_TEXTURE_2D, pictureTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, PictureWidth, PictureHeight, 0, GL_BGRA,
               GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glGenFramebuffers(1, &pictureFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, pictureFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pictureTex_, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    if (error) *error = "the picture's framebuffer is incomplete";
    return false;
  }

  // What untextured quads sample.
  const uint32_t white = 0xFFFFFFFF;
  glGenTextures(1, &whiteTex_);
  glBindTexture(GL_TEXTURE_2D, whiteTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glGenTextures(1, &scratchTex_);
  glBindTexture(GL_TEXTURE_2D, scratchTex_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);

  glGenSamplers(2, samplers_);
  for (int i = 0; i < 2; ++i) {
    GLint filter = i ? GL_LINEAR : GL_NEAREST;
    glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, GL_REPEAT);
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
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, X)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, U)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, R)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, Op)));
  glGenVertexArrays(1, &emptyVao_);
  vertices_.reserve(static_cast<size_t>(kQuadsPerDraw) * 4);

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
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, dw, dh);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  const ViewportRect vp = PresentViewport(dw, dh);
  glViewport(vp.X, vp.Y, vp.Width, vp.Height);
  glDisable(GL_BLEND);
  glUseProgram(presentProgram_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, pictureTex_);
  // Whole multiples stay sharp; anything else is smoothed.
  const bool whole = vp.Width % PictureWidth == 0 && vp.Height % PictureHeight == 0;
  glBindSampler(0, samplers_[whole ? 0 : 1]);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  if (overlay_) {
    glViewport(0, 0, dw, dh);
    overlay_();
  }
  SDL_GL_SwapWindow(window_);
  BindPicture();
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
  if (!argb || w <= 0 || h <= 0 || w > maxTextureSize_ || h > maxTextureSize_) return;
  glBindTexture(GL_TEXTURE_2D, scratchTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, argb);
  TTexture scratch{w, h, false, scratchTex_};
  TRenderQuad q;
  q.Texture = &scratch;
  const float l = static_cast<float>(x), t = static_cast<float>(y);
  const float r = l + static_cast<float>(w), b = t + static_cast<float>(h);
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

int32_t GlDisplay::Draw(std::span<const TRenderQuad> quads, bool alphaTextures) {
  glUseProgram(spriteProgram_);
  glUniform1i(alphaTexturesLoc_, alphaTextures ? 1 : 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_BLEND);
  int32_t calls = 0;
  GLuint boundTexture = 0, boundSampler = 0;
  int boundBlend = -1;
  for (size_t base = 0; base < quads.size(); base += kQuadsPerDraw) {
    const auto chunk = quads.subspan(base, std::min<size_t>(kQuadsPerDraw, quads.size() - base));
    vertices_.clear();
    for (const TRenderQuad& q : chunk) {
      const uint8_t r = (q.Color >> 16) & 0xFF, g = (q.Color >> 8) & 0xFF, b = q.Color & 0xFF,
                    a = q.Color >> 24;
      for (int i = 0; i < 4; ++i)
        vertices_.push_back({q.X[i], q.Y[i], q.U[i], q.V[i], r, g, b, a, q.ColorOp, {}});
    }
    glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(Vertex), vertices_.data(), GL_STREAM_DRAW);
    // Runs of quads with one texture, blend and filter go in one call.
    size_t start = 0;
    while (start < chunk.size()) {
      const TRenderQuad& first = chunk[start];
      size_t end = start + 1;
      while (end < chunk.size() && chunk[end].Texture == first.Texture &&
             chunk[end].SrcBlend == first.SrcBlend && chunk[end].DestBlend == first.DestBlend &&
             chunk[end].Bilinear == first.Bilinear)
        ++end;
      const GLuint texture = first.Texture ? first.Texture->Handle : whiteTex_;
      const GLuint sampler = samplers_[first.Bilinear == 1 ? 1 : 0];
      const int blend = first.SrcBlend * 8 + first.DestBlend;
      if (calls == 0 || texture != boundTexture) glBindTexture(GL_TEXTURE_2D, boundTexture = texture);
      if (calls == 0 || sampler != boundSampler) glBindSampler(0, boundSampler = sampler);
      if (calls == 0 || blend != boundBlend) {
        glBlendFunc(GlFactor(first.SrcBlend), GlFactor(first.DestBlend));
        boundBlend = blend;
      }
      // The vertex range lets the driver touch only this run's vertices.
      glDrawRangeElements(GL_TRIANGLES, static_cast<GLuint>(start * 4), static_cast<GLuint>(end * 4 - 1),
                          static_cast<GLsizei>((end - start) * 6), GL_UNSIGNED_SHORT,
                          reinterpret_cast<void*>(start * 6 * sizeof(uint16_t)));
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

TTexture* GlDisplay::CreateTexture(int32_t w, int32_t h, const uint32_t* argb, bool premultiplied) {
  if (!argb || w <= 0 || h <= 0 || w > maxTextureSize_ || h > maxTextureSize_) return nullptr;
  for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
  }
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // Premultiplied pictures keep colour only.
  glTexImage2D(GL_TEXTURE_2D, 0, premultiplied ? GL_RGB8 : GL_RGBA8, w, h, 0, GL_BGRA,
               GL_UNSIGNED_INT_8_8_8_8_REV, argb);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &name);
    return nullptr;
  }
  TTexture* tex = new TTexture{w, h, premultiplied, name};
  live_.insert(tex);
  return tex;
}

void GlDisplay::DestroyTexture(TTexture* tex) {
  // Quads of the current frame may still use it: it goes when the frame ends.
  if (!tex || live_.erase(tex) == 0) return;
  released_.push_back(tex);
}

void GlDisplay::ReleaseTexture(TTexture* tex) {
  glDeleteTextures(1, &tex->Handle);
  delete tex;
}

}  // namespace

std::unique_ptr<TDDDD> CreateDisplay(const DisplayOptions& options, std::string* error) {
  auto display = std::make_unique<GlDisplay>();
  if (!display->Open(options, error)) return nullptr;
  return display;
}
