#include "platform/jpeg_decode.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// A progressive picture may be sent in many scans, each a pass over the whole
// picture; the game's have a handful.
constexpr int kMaxScans = 200;
// What libjpeg may hold for one picture beyond its output rows (the coefficients of
// a progressive picture).
constexpr long kMaxDecoderMemory = 128L << 20;

// libjpeg's default error handler exits the process; this one jumps back to the
// caller with the library's message. A warning that the data is damaged or cut
// short (the library would go on with made-up pixels) jumps back as well.
struct ErrorManager {
  jpeg_error_mgr Base;
  jpeg_progress_mgr Progress;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->Message);
  std::longjmp(err->Jump, 1);
}

// Warnings that mean the picture is not all there.
bool DamagedData(int code) {
  switch (code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_MUST_RESYNC:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_EXTRANEOUS_DATA:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
      return true;
    default:
      return false;
  }
}

// Level -1 is a warning; the others are trace messages. Nothing is printed.
void OnMessage(j_common_ptr cinfo, int level) {
  if (level == -1 && DamagedData(cinfo->err->msg_code)) OnError(cinfo);
}

void OnProgress(j_common_ptr cinfo) {
  if (cinfo->is_decompressor &&
      reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::snprintf(err->Message, sizeof err->Message, "more than %d scans", kMaxScans);
    std::longjmp(err->Jump, 1);
  }
}

void InstallErrors(ErrorManager& err) {
  jpeg_std_error(&err.Base);
  err.Base.error_exit = OnError;
  err.Base.emit_message = OnMessage;
  err.Message[0] = '\0';
  err.Progress = {};
  err.Progress.progress_monitor = OnProgress;
}

// Huffman-coded data spends at least one bit on every block of every component (its
// first DC code), so data shorter than that cannot hold the picture it claims. (An
// arithmetic-coded picture can be smaller; it is held to the picture size alone.)
bool DataCanHoldPicture(const jpeg_decompress_struct& cinfo, size_t size) {
  if (cinfo.arith_code) return true;
  uint64_t blocks = 0;
  for (int c = 0; c < cinfo.num_components; ++c)
    blocks += uint64_t(cinfo.comp_info[c].width_in_blocks) * cinfo.comp_info[c].height_in_blocks;
  return uint64_t(size) * 8 >= blocks;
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
  cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
  cinfo.progress = &err.Progress;
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  if (!PictureSizeAllowed(cinfo.image_width, cinfo.image_height)) {
    *why = "bad picture size";
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  if (!DataCanHoldPicture(cinfo, size)) {
    *why = "the data is too short for the picture's size";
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
  out->Reshape(static_cast<int32_t>(cinfo.output_width), static_cast<int32_t>(cinfo.output_height), 24);
  out->Palette.clear();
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
  Bitmap out;
  DecodeJpegInto(data, out);
  return out;
}

void DecodeJpegInto(std::span<const uint8_t> data, Bitmap& out) {
  if (data.empty()) throw JpegError("JPEG: no data");
  ErrorManager err;
  InstallErrors(err);
  const char* why = nullptr;
  if (!Decode(data.data(), data.size(), &out, err, &why))
    throw JpegError(std::string("JPEG: ") + (why ? why : err.Message));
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
