// Pictures as the game meets them: a Windows bitmap or a JPEG told apart by content,
// and an 8-bit bitmap given the palette of a second one (the input split in two).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "media/images.h"
#include "media/utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  if (auto pic = DecodePicture(bytes)) {
    CopyToTexture(*pic);
    pic->ConvertTo32();
  }
  size_t half = size / 2;
  std::vector<uint8_t> colour(data, data + half);
  std::vector<uint8_t> palette(data + half, data + size);
  MergePaletteStreams(std::move(colour), palette);
  return 0;
}
