// The SVG driver's images: pixels of every kind the toolkit draws, embedded
// as PNG.
#include <caplot/Ca_SvgDriver.h>

#include <caplot/detail/png_encode.h>
#include <caplot/detail/svg_format.h>

#include <FL/Fl_Image.H>
#include <FL/Fl_Pixmap.H>
#include <FL/fl_draw.H>
#include <cstring>

using ca_svg::base64;

// --- Images ---------------------------------------------------------------------

// Pixels are drawn as pixels (no smoothing when the figure is enlarged).
void Ca_SvgDriver::image(const std::vector<uchar>& rgba, int w, int h, int x, int y, int dw, int dh) {
  if (w <= 0 || h <= 0 || hidden()) return;
  std::vector<unsigned char> png;
  if (!ca_encode_png(rgba.data(), w, h, 4, png, 0)) return;
  body_ += "<image x=\"" + std::to_string(0LL + x + ox_) + "\" y=\"" + std::to_string(0LL + y + oy_) + "\" width=\"" +
           std::to_string(dw) + "\" height=\"" + std::to_string(dh) +
           "\" preserveAspectRatio=\"none\" style=\"image-rendering:pixelated\" xlink:href=\"data:image/png;base64," +
           base64(png) + "\"/>\n";
}

namespace {

// Pixel i of a row of d-byte pixels as RGBA: 1 byte is grey, 2 grey and
// alpha, 3 RGB, 4 RGBA (alpha only when `alpha`, as the toolkit ignores
// the fourth byte of fl_draw_image's data).
void to_rgba(const uchar* p, int d, bool alpha, uchar* out) {
  if (d < 3) {
    out[0] = out[1] = out[2] = p[0];
    out[3] = alpha && d == 2 ? p[1] : 255;
  } else {
    out[0] = p[0];
    out[1] = p[1];
    out[2] = p[2];
    out[3] = alpha && d >= 4 ? p[3] : 255;
  }
}

}  // namespace

void Ca_SvgDriver::draw_image(const uchar* buf, int X, int Y, int W, int H, int D, int L) {
  if (!buf || W <= 0 || H <= 0 || D == 0) return;
  if (!L) L = W * D;
  const int d = std::abs(D) > 4 ? 4 : std::abs(D);
  std::vector<uchar> rgba(size_t(W) * H * 4);
  for (int j = 0; j < H; ++j)
    for (int i = 0; i < W; ++i) to_rgba(buf + long(j) * L + long(i) * D, d, false, &rgba[(size_t(j) * W + i) * 4]);
  image(rgba, W, H, X, Y, W, H);
}

void Ca_SvgDriver::draw_image_mono(const uchar* buf, int X, int Y, int W, int H, int D, int L) {
  if (!buf || W <= 0 || H <= 0 || D == 0) return;
  if (!L) L = W * D;
  std::vector<uchar> rgba(size_t(W) * H * 4);
  for (int j = 0; j < H; ++j)
    for (int i = 0; i < W; ++i) to_rgba(buf + long(j) * L + long(i) * D, 1, false, &rgba[(size_t(j) * W + i) * 4]);
  image(rgba, W, H, X, Y, W, H);
}

void Ca_SvgDriver::draw_image(Fl_Draw_Image_Cb cb, void* data, int X, int Y, int W, int H, int D) {
  if (!cb || W <= 0 || H <= 0 || D <= 0) return;
  std::vector<uchar> rows(size_t(W) * H * D);
  for (int j = 0; j < H; ++j) cb(data, 0, j, W, &rows[size_t(j) * W * D]);
  draw_image(rows.data(), X, Y, W, H, D, W * D);
}

void Ca_SvgDriver::draw_image_mono(Fl_Draw_Image_Cb cb, void* data, int X, int Y, int W, int H, int D) {
  if (!cb || W <= 0 || H <= 0 || D <= 0) return;
  std::vector<uchar> rows(size_t(W) * H * D);
  for (int j = 0; j < H; ++j) cb(data, 0, j, W, &rows[size_t(j) * W * D]);
  draw_image_mono(rows.data(), X, Y, W, H, D, W * D);
}

// The part of the image inside the box XP, YP, WP, HP, whose top-left
// corner shows the image's pixel (cx, cy).
void Ca_SvgDriver::rgb_image(Fl_RGB_Image* img, int XP, int YP, int WP, int HP, int cx, int cy) {
  if (!img || !img->data() || !img->data()[0] || img->d() <= 0) return;
  const int x0 = std::max(cx, 0), y0 = std::max(cy, 0);
  const int x1 = std::min(cx + WP, img->w()), y1 = std::min(cy + HP, img->h());
  if (x1 <= x0 || y1 <= y0) return;
  const int d = img->d() > 4 ? 4 : img->d();
  const int ld = img->ld() ? img->ld() : img->w() * img->d();
  const uchar* bits = reinterpret_cast<const uchar*>(img->data()[0]);
  const int w = x1 - x0, h = y1 - y0;
  std::vector<uchar> rgba(size_t(w) * h * 4);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      to_rgba(bits + long(y0 + j) * ld + long(x0 + i) * img->d(), d, true, &rgba[(size_t(j) * w + i) * 4]);
  image(rgba, w, h, XP + x0 - cx, YP + y0 - cy, w, h);
}

void Ca_SvgDriver::pixmap_image(Fl_Pixmap* pxm, int XP, int YP, int WP, int HP, int cx, int cy) {
  if (!pxm || pxm->w() <= 0 || pxm->h() <= 0) return;
  Fl_RGB_Image rgb(pxm, FL_WHITE);
  rgb_image(&rgb, XP, YP, WP, HP, cx, cy);
}

// The toolkit's entry points for images, named differently in each series.
#if CA_FLTK_1_4
void Ca_SvgDriver::draw_rgb(Fl_RGB_Image* img, int XP, int YP, int WP, int HP, int cx, int cy) {
  rgb_image(img, XP, YP, WP, HP, cx, cy);
}
void Ca_SvgDriver::draw_pixmap(Fl_Pixmap* pxm, int XP, int YP, int WP, int HP, int cx, int cy) {
  pixmap_image(pxm, XP, YP, WP, HP, cx, cy);
}
#else
void Ca_SvgDriver::draw(Fl_RGB_Image* img, int XP, int YP, int WP, int HP, int cx, int cy) {
  rgb_image(img, XP, YP, WP, HP, cx, cy);
}
void Ca_SvgDriver::draw(Fl_Pixmap* pxm, int XP, int YP, int WP, int HP, int cx, int cy) {
  pixmap_image(pxm, XP, YP, WP, HP, cx, cy);
}
#endif
