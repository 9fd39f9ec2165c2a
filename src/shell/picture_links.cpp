/*
 * Wraps a TAlpha32 as the frame loop's sprite renderer and publishes it through the global
 * Alpha32.
 */
#include "shell/picture_links.h"

#include "media/alpha32.h"
#include "platform/display.h"
#include "state/game_state.h"

TAlpha32Renderer::TAlpha32Renderer(IRenderBackend* backend, ITextureDevice* device)
    : alpha_(std::make_unique<TAlpha32>(backend, device)) {
  Alpha32 = alpha_.get();
}

TAlpha32Renderer::~TAlpha32Renderer() {
  // Cleared only if still this object's, so a renderer made later keeps its place.
  if (Alpha32 == alpha_.get()) Alpha32 = nullptr;
}

void TAlpha32Renderer::Flush() { alpha_->Flush(); }
void TAlpha32Renderer::Clear() { alpha_->Clear(); }

std::unique_ptr<ISpriteRenderer> RendererOn(TDDDD& display) {
  return std::make_unique<TAlpha32Renderer>(&display.RenderBackend(), &display.TextureDevice());
}
