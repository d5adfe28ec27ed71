// PNG output of surfaces and pixel buffers, through stb_image_write.
#include <cstddef>
#include <string>
#include <vector>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
// Files are written by replaceFile alone.
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "platform/file_io.h"
#include "platform/surface.h"

namespace platform {

// Calling pixels() finishes drawing still queued for the surface, so the file shows everything
// drawn before this call.
bool writePng(const Surface& surface, const std::string& path, std::string* error) {
  return writePng(surface.pixels(), surface.width(), surface.height(), path, error);
}

bool writePng(const Pixel* pixels, int width, int height, const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot write " + path + ": " + why;
    return false;
  };
  // Must come before the casts below, where a negative size would turn into a huge unsigned one.
  if (!pixels || width < 1 || height < 1) return fail("no pixels to write");
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<unsigned char> rgb(count * 3);
  for (std::size_t i = 0; i < count; ++i) {
    // Each cast keeps the low 8 bits: 0x3090E0 gives 0x30, 0x90, 0xE0. The fourth byte, which GDI
    // keeps to itself, never reaches the file.
    rgb[i * 3 + 0] = static_cast<unsigned char>(pixels[i] >> 16);
    rgb[i * 3 + 1] = static_cast<unsigned char>(pixels[i] >> 8);
    rgb[i * 3 + 2] = static_cast<unsigned char>(pixels[i]);
  }
  // Made in memory and then put in place whole, as every file is.
  std::string png;
  // Captures nothing, so it converts to the plain function pointer the encoder takes; the string
  // travels through context instead.
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  // 3 bytes a pixel and width * 3 bytes a row, matching rgb, which has no padding between rows.
  if (!stbi_write_png_to_func(append, &png, width, height, 3, rgb.data(), width * 3)) {
    return fail("the picture could not be encoded");
  }
  return replaceFile(path, png, error);
}

}  // namespace platform
