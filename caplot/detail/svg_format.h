// Internal to the library (not installed): used by its sources only.
// What the SVG driver's parts (caplot/Ca_SvgDriver*.cpp) write its elements
// with: numbers, colours, texts made valid XML, fonts and base64.
#ifndef CAPLOT_DETAIL_SVG_FORMAT_H
#define CAPLOT_DETAIL_SVG_FORMAT_H

#include <FL/Enumerations.H>

#include <cstddef>
#include <string>
#include <vector>

namespace ca_svg {

// A coordinate or length as SVG text: at most three decimals, no trailing
// zeros, a decimal point whatever the locale; pinned within a million
// pixels, a NaN as 0.
std::string num(double v);

// Appends "#rrggbb".
void hex_color(std::string& out, uchar r, uchar g, uchar b);

// Appends n bytes of UTF-8 text made valid XML character data, or with
// `attribute`, valid in a double-quoted attribute.
void xml_text(std::string& out, const char* s, size_t n, bool attribute = false);

// Appends a value for a double-quoted XML attribute, made valid as texts are.
void xml_attribute(std::string& out, const std::string& s);

// The font attributes (family, size, weight, style) of a toolkit font.
std::string font_attributes(Fl_Font face, int size);

// The bytes in base64, for data: URLs.
std::string base64(const std::vector<unsigned char>& in);

}  // namespace ca_svg

#endif
