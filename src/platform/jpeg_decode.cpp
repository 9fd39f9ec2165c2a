#include "platform/jpeg_decode.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <jpeglib.h>

namespace {

constexpr JDIMENSION kMaxSide = 16384;
constexpr uint64_t kMaxPixels = 64u << 20;

// libjpeg's default error handler exits the process; this one jumps back to the
// caller with the library's message.
struct ErrorManager {
  jpeg_error_mgr Base;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->Message);
  std::longjmp(err->Jump, 1);
}

void OnMessage(j_common_ptr) {}  // warnings of damaged data are not printed

void InstallErrors(ErrorManager& err) {
  jpeg_std_error(&err.Base);
  err.Base.error_exit = OnError;
  err.Base.output_message = OnMessage;
  err.Message[0] = '\0';
}

// The decoding itself, kept apart from any C++ object whose life a jump could cut.
// Returns false with the reason in err.Message (or in `why`).
bool Decode(const uint8_t* data, size_t size, Bitmap* out, ErrorManager& err, const char** why) {
  jpeg_decompress_struct cinfo;
  cinfo.err = &err.Base;
  if (setjmp(err.Jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  if (cinfo.image_width == 0 || cinfo.image_height == 0 || cinfo.image_width > kMaxSide ||
      cinfo.image_height > kMaxSide ||
      uint64_t(cinfo.image_width) * cinfo.image_height > kMaxPixels) {
    *why = "bad picture size";
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  cinfo.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&cinfo);
  if (cinfo.output_components != 3) {
    *why = "unsupported colour layout";
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  out->Width = static_cast<int32_t>(cinfo.output_width);
  out->Height = static_cast<int32_t>(cinfo.output_height);
  out->BitsPerPixel = 24;
  out->Palette.clear();
  out->Pixels.assign(out->Stride() * static_cast<size_t>(out->Height), 0);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out->Row(static_cast<int32_t>(cinfo.output_scanline));
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

bool Encode(const Bitmap* bmp, int quality, unsigned char** buf, unsigned long* size, ErrorManager& err) {
  jpeg_compress_struct cinfo;
  cinfo.err = &err.Base;
  if (setjmp(err.Jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, buf, size);
  cinfo.image_width = static_cast<JDIMENSION>(bmp->Width);
  cinfo.image_height = static_cast<JDIMENSION>(bmp->Height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(bmp->Row(static_cast<int32_t>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

bool IsJpegData(std::span<const uint8_t> data) {
  return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

Bitmap DecodeJpeg(std::span<const uint8_t> data) {
  if (data.empty()) throw JpegError("JPEG: no data");
  Bitmap out;
  ErrorManager err;
  InstallErrors(err);
  const char* why = nullptr;
  if (!Decode(data.data(), data.size(), &out, err, &why))
    throw JpegError(std::string("JPEG: ") + (why ? why : err.Message));
  return out;
}

std::vector<uint8_t> EncodeJpeg(const Bitmap& bmp, int quality) {
  if (bmp.BitsPerPixel != 24 || bmp.Empty()) throw JpegError("JPEG: only 24-bit pictures are encoded");
  ErrorManager err;
  InstallErrors(err);
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  bool ok = Encode(&bmp, quality, &buf, &size, err);
  std::vector<uint8_t> out;
  if (ok) out.assign(buf, buf + size);
  std::free(buf);
  if (!ok) throw JpegError(std::string("JPEG: ") + err.Message);
  return out;
}
