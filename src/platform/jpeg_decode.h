// JPEG pictures through libjpeg-turbo. Damaged data never stops the program: every
// libjpeg error becomes a JpegError.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/bitmap.h"

class JpegError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// True when the data starts like a JPEG file (the start-of-image marker).
bool IsJpegData(std::span<const uint8_t> data);

// Decodes a JPEG picture (colour or grey) into a 24-bit bitmap. Raises JpegError for
// a picture larger than the game loads (kMaxPictureSide), data too short for the
// size it claims, and data that is damaged or ends early (nothing is made up).
Bitmap DecodeJpeg(std::span<const uint8_t> data);
// The same into `out`, reusing its memory (out unspecified when it raises).
void DecodeJpegInto(std::span<const uint8_t> data, Bitmap& out);

// Encodes a 24-bit bitmap as a baseline JPEG file of the given quality (1 to 100);
// the fixture data builder writes its ".jpg" pictures with it. Raises JpegError.
std::vector<uint8_t> EncodeJpeg(const Bitmap& bmp, int quality = 90);
