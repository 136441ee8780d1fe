// Internal to the library (not installed): used by its sources only.
// PNG encoding in memory with libpng, for the saved figures (ca_save.cpp,
// where it is defined) and the images embedded in SVG (Ca_SvgDriver).
#ifndef CAPLOT_DETAIL_PNG_ENCODE_H
#define CAPLOT_DETAIL_PNG_ENCODE_H

#include <string>
#include <vector>

// Encodes w x h pixels of `channels` bytes each (3: RGB, 4: RGBA), rows top
// to bottom with no padding, as a PNG file in `out`. False, with the
// library's message in `error`, when it cannot.
bool ca_encode_png(const unsigned char* pixels, int w, int h, int channels, std::vector<unsigned char>& out,
                   std::string* error);

#endif
