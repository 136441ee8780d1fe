// The SVG driver's formatting: numbers, colours, texts made valid XML,
// fonts as SVG attributes, and base64 for embedded images (declared in
// caplot/detail/svg_format.h).
#include <caplot/detail/svg_format.h>

#include <FL/Fl.H>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace ca_svg {


// A coordinate or length as SVG text: at most three decimals, no trailing
// zeros, a decimal point whatever the process's locale (std::to_chars
// knows no locale). Values beyond a million pixels are pinned there and a
// NaN becomes 0, so that odd input never produces a number SVG cannot read.
std::string num(double v) {
  if (!(v == v)) v = 0;
  v = std::max(-1e6, std::min(1e6, v));
  char buf[32];
  char* end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3).ptr;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  *end = 0;
  return std::strcmp(buf, "-0") == 0 ? "0" : buf;
}

void hex_color(std::string& out, uchar r, uchar g, uchar b) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", r, g, b);
  out += buf;
}

// Appends a code point as UTF-8.
namespace {

void utf8(std::string& out, unsigned c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | c >> 6);
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | c >> 12);
    out += char(0x80 | (c >> 6 & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | c >> 18);
    out += char(0x80 | (c >> 12 & 0x3F));
    out += char(0x80 | (c >> 6 & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

}  // namespace

// Appends n bytes of a toolkit text as XML character data, or as the
// value of a double-quoted attribute (`attribute`: a quote is escaped
// too). The toolkit reads its texts as UTF-8 and shows a byte that is not
// part of a valid sequence as the Latin-1 character of that value; the
// same is written here, so the document is always well-formed UTF-8.
// Characters XML cannot hold (control characters) are dropped.
void xml_text(std::string& out, const char* s, size_t n, bool attribute) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  for (size_t i = 0; i < n;) {
    const unsigned c = p[i];
    if (c >= 0x80) {
      // A sequence's length from its lead byte, then its continuation
      // bytes; overlong forms, surrogates and values past U+10FFFF are
      // not valid sequences.
      int need = c >= 0xF0 && c <= 0xF4 ? 3 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xC2 && c <= 0xDF ? 1 : -1;
      unsigned v = c & (need == 3 ? 0x07 : need == 2 ? 0x0F : 0x1F);
      bool ok = need > 0 && i + size_t(need) < n;
      for (int k = 1; ok && k <= need; ++k) {
        if ((p[i + k] & 0xC0) != 0x80)
          ok = false;
        else
          v = v << 6 | (p[i + k] & 0x3F);
      }
      if (ok && ((need == 2 && v < 0x800) || (need == 3 && (v < 0x10000 || v > 0x10FFFF)) ||
                 (v >= 0xD800 && v <= 0xDFFF) || v == 0xFFFE || v == 0xFFFF))
        ok = false;
      if (ok) {
        out.append(s + i, size_t(need + 1));
        i += need + 1;
        continue;
      }
      utf8(out, c < 0xA0 ? 0xFFFD : c);  // C1 controls have no Latin-1 glyph
      ++i;
      continue;
    }
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"' && attribute)
      out += "&quot;";
    else if (c >= 0x20 || c == '\t')
      out += char(c);
    ++i;
  }
}

// Appends a value for a double-quoted XML attribute (a font's name, which
// a program chooses), made valid as texts are.
void xml_attribute(std::string& out, const std::string& s) { xml_text(out, s.data(), s.size(), true); }

namespace {

// The families the toolkit gives its built-in fonts, and the generic SVG
// family each stands for: fontconfig's generic names on X11 systems, the
// fonts it picks for them on Windows. A drawing names the generic family,
// so that it looks alike wherever it is shown.
struct Generic_Family {
  const char* toolkit;
  const char* svg;
};
const Generic_Family GENERIC_FAMILIES[] = {
#ifdef _WIN32
    {"Microsoft Sans Serif", "sans-serif"},
    {"Times New Roman", "serif"},
    {"Courier New", "monospace"},
    {"Terminal", "monospace"},
#else
    {"sans", "sans-serif"},
    {"mono", "monospace"},
    {"screen", "monospace"},
#endif
};

}  // namespace

// The font attributes of a toolkit font. The toolkit names its fonts with
// a leading style letter (' ' plain, 'B' bold, 'I' italic, 'P' both) and a
// family; its built-in families become SVG's generic ones.
std::string font_attributes(Fl_Font face, int size) {
  const char* name = Fl::get_font(face);
  std::string family = name && *name ? name + 1 : "sans-serif";
  const char style = name && *name ? name[0] : ' ';
  for (const Generic_Family& g : GENERIC_FAMILIES)
    if (family == g.toolkit) family = g.svg;
  std::string out = " font-family=\"";
  xml_attribute(out, family);
  out += "\" font-size=\"" + std::to_string(size) + "\"";
  if (style == 'B' || style == 'P') out += " font-weight=\"bold\"";
  if (style == 'I' || style == 'P') out += " font-style=\"italic\"";
  return out;
}

std::string base64(const std::vector<unsigned char>& in) {
  static const char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((in.size() + 2) / 3 * 4);
  for (size_t i = 0; i < in.size(); i += 3) {
    const unsigned v = unsigned(in[i]) << 16 | (i + 1 < in.size() ? unsigned(in[i + 1]) << 8 : 0) |
                       (i + 2 < in.size() ? in[i + 2] : 0);
    out += table[v >> 18 & 63];
    out += table[v >> 12 & 63];
    out += i + 1 < in.size() ? table[v >> 6 & 63] : '=';
    out += i + 2 < in.size() ? table[v & 63] : '=';
  }
  return out;
}

}  // namespace ca_svg
