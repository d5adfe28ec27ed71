// PNG input through stb_image, for PNG files only.
#include "testsupport/png_reader.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace testsupport {

bool readPng(const std::string& path, PngImage& out, std::string* error) {
  int width = 0;
  int height = 0;
  int channels = 0;
  // Asks for three channels whatever the file has, so grey is spread over all three and alpha is
  // dropped. channels receives the file's own count, which is not used.
  unsigned char* rgb = stbi_load(path.c_str(), &width, &height, &channels, 3);
  if (!rgb) {
    if (error) *error = "cannot read PNG file " + path + ": " + stbi_failure_reason();
    return false;
  }
  PngImage image;
  image.width = width;
  image.height = height;
  // Widened before multiplying, so the product is not made in int.
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  image.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The bytes 0x12, 0x34, 0x56 become the pixel 0x123456.
    image.pixels[i] = static_cast<platform::Pixel>(rgb[i * 3]) << 16 |
                      static_cast<platform::Pixel>(rgb[i * 3 + 1]) << 8 | rgb[i * 3 + 2];
  }
  // The buffer belongs to stb_image and is freed once its pixels are copied.
  stbi_image_free(rgb);
  out = std::move(image);
  return true;
}

}  // namespace testsupport
