// SPDX-License-Identifier: MIT
#include "icon_drawing.h"

#include <cstdint>

namespace win32_layer {

namespace {

uint8_t Channel(uint32_t pixel, int shift) { return static_cast<uint8_t>(pixel >> shift); }

// Cairo keeps its pixels premultiplied by their alpha.
cairo_surface_t* SurfaceOf(const IconImage& image) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      const uint32_t pixel = image.pixels[static_cast<size_t>(y) * image.width + x];
      const uint32_t alpha = Channel(pixel, 24);
      const auto premultiplied = [&](int shift) {
        return (Channel(pixel, shift) * alpha + 127) / 255;
      };
      row[x] = alpha << 24 | premultiplied(16) << 16 | premultiplied(8) << 8 | premultiplied(0);
    }
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

}  // namespace

GdkPixbuf* PixbufOf(const IconView& icon) {
  const IconImage& image = *icon.image;
  GdkPixbuf* full = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, image.width, image.height);
  guchar* data = gdk_pixbuf_get_pixels(full);
  const int stride = gdk_pixbuf_get_rowstride(full);
  for (int y = 0; y < image.height; ++y) {
    guchar* row = data + static_cast<size_t>(y) * stride;
    for (int x = 0; x < image.width; ++x) {
      const uint32_t pixel = image.pixels[static_cast<size_t>(y) * image.width + x];
      row[4 * x] = Channel(pixel, 16);
      row[4 * x + 1] = Channel(pixel, 8);
      row[4 * x + 2] = Channel(pixel, 0);
      row[4 * x + 3] = Channel(pixel, 24);
    }
  }
  if (icon.width == image.width && icon.height == image.height) return full;
  GdkPixbuf* sized = gdk_pixbuf_scale_simple(full, icon.width, icon.height, GDK_INTERP_HYPER);
  g_object_unref(full);
  return sized;
}

void DrawIcon(cairo_t* cairo, const IconView& icon, int boxWidth, int boxHeight, bool centred,
              int scale) {
  const IconImage& image = *icon.image;
  if (image.width <= 0 || image.height <= 0) return;
  cairo_surface_t* surface = SurfaceOf(image);
  cairo_save(cairo);
  if (centred) cairo_translate(cairo, (boxWidth - icon.width) / 2, (boxHeight - icon.height) / 2);
  cairo_scale(cairo, static_cast<double>(icon.width) / image.width,
              static_cast<double>(icon.height) / image.height);
  cairo_set_source_surface(cairo, surface, 0, 0);
  // Each pixel of the image as whole device pixels where they divide
  // evenly (twice the scale, say), so that the picture stays sharp; the
  // smoothest filter otherwise.
  const bool whole = icon.width * scale % image.width == 0 &&
                     icon.height * scale % image.height == 0 && icon.width * scale >= image.width;
  cairo_pattern_set_filter(cairo_get_source(cairo),
                           whole ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BEST);
  cairo_paint(cairo);
  cairo_restore(cairo);
  cairo_surface_destroy(surface);
}

}  // namespace win32_layer
