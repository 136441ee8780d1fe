/*
 * Converts imported bytes to UTF-8. to_utf8 recognises UTF-16 by its byte-order mark, keeps text
 * that passes valid_utf8 untouched, and otherwise reads every byte as Windows-1252. repaired_utf8
 * keeps valid sequences and reads only the stray bytes that way. sequence_at is the single
 * validator both paths share, and append_utf8 is the single encoder every path writes through.
 */
#include "app/notebook/text_encoding.h"

#include <cstdint>

namespace {

// Windows-1252's bytes 80 to 9F; the unassigned ones (81, 8D, 8F, 90, 9D)
// keep their own number.
const std::uint16_t WINDOWS_1252_HIGH[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Picks one to four bytes by the code point's range, for example U+00E7 gives C3 A7. The shown
// callers pass nothing above U+10FFFF and no surrogate.
void append_utf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

void append_1252(std::string& out, unsigned char b) {
  // Only bytes 80 to 9F go through the table. Every other byte is its own code point, so E7
  // becomes U+00E7.
  append_utf8(out, b >= 0x80 && b < 0xA0 ? WINDOWS_1252_HIGH[b - 0x80] : b);
}

// The length of the valid UTF-8 sequence at `i`, 0 when there is none.
size_t sequence_at(const std::string& s, size_t i) {
  const unsigned char b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) return 1;
  size_t n;
  std::uint32_t c;
  // C0 and C1 are refused as lead bytes because they could only begin overlong two-byte forms.
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
    c = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    c = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    c = b & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is invalid, and nothing past the end is read.
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; k++) {
    const unsigned char t = static_cast<unsigned char>(s[i + k]);
    if ((t & 0xC0) != 0x80) return 0;
    c = (c << 6) | (t & 0x3F);
  }
  // Rejects overlong three- and four-byte forms, values past U+10FFFF (an F4 lead can still reach
  // them) and encoded surrogates.
  if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return n;
}

std::string from_utf16(const std::string& bytes, bool big_endian) {
  std::string out;
  out.reserve(bytes.size());
  // A UTF-8 mark replaces the UTF-16 one, which the loop skips as unit 0.
  out += "\xEF\xBB\xBF";
  const size_t units = bytes.size() / 2;
  auto unit = [&](size_t k) -> std::uint32_t {
    const unsigned char a = static_cast<unsigned char>(bytes[2 * k]), b = static_cast<unsigned char>(bytes[2 * k + 1]);
    return big_endian ? (a << 8 | b) : (b << 8 | a);
  };
  for (size_t k = 1; k < units; k++) {  // unit 0 is the mark
    std::uint32_t c = unit(k);
    // A high surrogate followed by a low one combines. D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = U+1F600.
    if (c >= 0xD800 && c <= 0xDBFF && k + 1 < units && unit(k + 1) >= 0xDC00 && unit(k + 1) <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(k + 1) - 0xDC00);
      k++;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    append_utf8(out, c);
  }
  if (bytes.size() % 2) append_utf8(out, 0xFFFD);  // a last byte cut short
  return out;
}

}  // namespace

bool valid_utf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const size_t n = sequence_at(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string repaired_utf8(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (size_t i = 0; i < text.size();) {
    const size_t n = sequence_at(text, i);
    // A byte that starts no valid sequence is taken alone, and the scan resumes at the next byte,
    // so valid sequences after it are kept.
    if (n == 0) {
      append_1252(out, static_cast<unsigned char>(text[i]));
      i++;
    } else {
      out.append(text, i, n);
      i += n;
    }
  }
  return out;
}

Text_Encoding to_utf8(std::string& bytes) {
  // UTF-16 without a mark is not recognised and falls through to the UTF-8 and Windows-1252 tests.
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
    bytes = from_utf16(bytes, false);
    return TEXT_UTF16_LE;
  }
  if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') {
    bytes = from_utf16(bytes, true);
    return TEXT_UTF16_BE;
  }
  // A UTF-8 mark is itself valid UTF-8, so it stays in the text.
  if (valid_utf8(bytes)) return TEXT_UTF8;
  // Every byte as Windows-1252: a file in that encoding has no valid UTF-8
  // sequence of its own but by chance, and reading it whole one way keeps
  // its lines consistent.
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char b : bytes) append_1252(out, static_cast<unsigned char>(b));
  bytes.swap(out);
  return TEXT_WINDOWS_1252;
}

const char* encoding_name(Text_Encoding encoding) {
  switch (encoding) {
    case TEXT_UTF8: return "UTF-8";
    case TEXT_UTF16_LE:
    case TEXT_UTF16_BE: return "UTF-16";
    case TEXT_WINDOWS_1252: return "Windows-1252";
  }
  // Reached only for a value outside the enumeration.
  return "";
}
