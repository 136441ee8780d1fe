/*
 * Writes doubles with a decimal comma and reads them back, through to_chars and from_chars so the
 * C locale plays no part. Writing formats with a point and swaps it for a comma; reading trims
 * blanks, drops one plus, turns either separator into a point and needs from_chars to use every
 * character.
 */
#include "app/model/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdio>

std::string decimal_text(double value) {
  char buf[64];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value);
  std::string s(buf, r.ptr);
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

std::string fixed_text(double value, int decimals) {
  if (!std::isfinite(value)) return decimal_text(value);
  char buf[400];  // the widest double in fixed notation has 309 digits
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  // A value too wide for the buffer falls back to the shortest form.
  if (r.ec != std::errc()) return decimal_text(value);
  std::string s(buf, r.ptr);
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

bool read_decimal(const std::string& text, double& value) {
  size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return false;
  size_t end = text.find_last_not_of(" \t") + 1;
  std::string s = text.substr(begin, end - begin);
  // from_chars takes no leading plus sign; a number a student types may have one.
  if (s[0] == '+') s.erase(0, 1);
  // A lone "+" or "++1" fails here.
  if (s.empty() || s[0] == '+') return false;
  int separators = 0;
  for (char& c : s)
    if (c == ',' || c == '.') {
      c = '.';
      separators++;
    }
  if (separators > 1) return false;
  double v = 0;
  const std::from_chars_result r = std::from_chars(s.data(), s.data() + s.size(), v);
  // Trailing text ("1,5x") fails on r.ptr; "inf" and "nan", which from_chars accepts, fail on
  // isfinite.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}
