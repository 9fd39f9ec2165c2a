// A render back end that records what the sprite renderer hands over.
#pragma once

#include <vector>

#include "platform/render_backend.h"

class RecordingBackend : public IRenderBackend {
 public:
  struct Frame {
    std::vector<TRenderQuad> Quads;
    bool AlphaTextures = true;
  };

  void DrawQuads(std::span<const TRenderQuad> quads, bool alphaTextures) override {
    Frames.push_back({{quads.begin(), quads.end()}, alphaTextures});
  }
  void FrameEnded() override { ++FramesEnded; }

  // The quads of the last frame drawn (empty when none was).
  const std::vector<TRenderQuad>& LastQuads() const {
    static const std::vector<TRenderQuad> none;
    return Frames.empty() ? none : Frames.back().Quads;
  }

  std::vector<Frame> Frames;
  int FramesEnded = 0;
};
