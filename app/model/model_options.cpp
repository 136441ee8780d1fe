#include "app/model/model_options.h"

#include <charconv>
#include <cmath>

namespace {

const char VERSION[] = "v1";

// The switches, in the order the text writes them.
struct Switch {
  const char* word;
  bool Model_Options::*flag;
};
const Switch SWITCHES[] = {
    {"browniano", &Model_Options::brownian}, {"continuo", &Model_Options::continuous},
    {"empuxo", &Model_Options::buoyancy},    {"deslizamento", &Model_Options::slip},
    {"sutherland", &Model_Options::sutherland}, {"neutras", &Model_Options::neutral_drops},
    {"sem-e", &Model_Options::hide_e},
};

// The single numbers, in the order the text writes them (after the switches).
struct Number {
  const char* name;
  double Model_Options::*value;
};
const Number NUMBERS[] = {
    {"T", &Model_Options::temperature},
    {"p", &Model_Options::pressure},
    {"b", &Model_Options::slip_constant},
};

const char SEED[] = "semente";
const char XRAY[] = "raios-x";

// Same value, with not-a-number equal to itself: two option sets that were
// read from the same text compare equal.
bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

void append_number(std::string& s, double v) {
  char buf[32];  // the longest shortest form of a double has 24 characters
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v);
  s.append(buf, r.ptr);
}

// The whole of `text` as a finite double. from_chars takes neither a sign
// "+" nor blanks, and reads in the C locale whatever the process's locale.
bool read_number(const std::string& text, double& v) {
  const char* end = text.data() + text.size();
  const std::from_chars_result r = std::from_chars(text.data(), end, v, std::chars_format::general);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(v);
}

bool read_seed(const std::string& text, std::uint64_t& v) {
  const char* end = text.data() + text.size();
  const std::from_chars_result r = std::from_chars(text.data(), end, v);
  return !text.empty() && text[0] != '-' && r.ec == std::errc() && r.ptr == end;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Reads one word into `options`, noting in `seen` (one bit per kind of
// word) what has been read, so that a repeated word is refused.
bool read_word(const std::string& word, Model_Options& options, unsigned& seen) {
  unsigned bit = 1;
  for (const Switch& sw : SWITCHES) {
    if (word == sw.word) {
      if (seen & bit) return false;
      seen |= bit;
      options.*sw.flag = true;
      return true;
    }
    bit <<= 1;
  }
  const size_t equals = word.find('=');
  if (equals == std::string::npos) return false;
  const std::string name = word.substr(0, equals), value = word.substr(equals + 1);
  for (const Number& n : NUMBERS) {
    if (name == n.name) {
      if (seen & bit) return false;
      seen |= bit;
      return read_number(value, options.*n.value);
    }
    bit <<= 1;
  }
  if (name == SEED) {
    if (seen & bit) return false;
    seen |= bit;
    std::uint64_t seed = 0;
    if (!read_seed(value, seed)) return false;
    options.seed = seed;
    return true;
  }
  bit <<= 1;
  if (name == XRAY) {
    if (seen & bit) return false;
    seen |= bit;
    const size_t slash = value.find('/');
    return slash != std::string::npos && read_number(value.substr(0, slash), options.xray_one) &&
           read_number(value.substr(slash + 1), options.xray_two);
  }
  return false;
}

}  // namespace

bool Model_Options::operator==(const Model_Options& o) const {
  for (const Switch& sw : SWITCHES)
    if (this->*sw.flag != o.*sw.flag) return false;
  for (const Number& n : NUMBERS)
    if (!same(this->*n.value, o.*n.value)) return false;
  return seed == o.seed && same(xray_one, o.xray_one) && same(xray_two, o.xray_two);
}

bool is_clean_model(const Model_Options& options) {
  for (const Switch& sw : SWITCHES)
    if (options.*sw.flag) return false;
  return true;
}

bool valid_model_options(const Model_Options& o) {
  const auto probability = [](double p) { return std::isfinite(p) && p >= 0 && p <= 1; };
  return std::isfinite(o.temperature) && o.temperature > 0 && std::isfinite(o.pressure) && o.pressure > 0 &&
         std::isfinite(o.slip_constant) && o.slip_constant >= 0 && probability(o.xray_one) &&
         probability(o.xray_two) && o.xray_one + o.xray_two <= 1;
}

std::string model_options_text(const Model_Options& options) {
  const Model_Options defaults;
  std::string s = VERSION;
  const auto add = [&s](const char* word) {
    s += ' ';
    s += word;
  };
  for (const Switch& sw : SWITCHES)
    if (options.*sw.flag) add(sw.word);
  if (options.seed) {
    add(SEED);
    s += '=';
    s += std::to_string(*options.seed);
  }
  for (const Number& n : NUMBERS)
    if (!same(options.*n.value, defaults.*n.value)) {
      add(n.name);
      s += '=';
      append_number(s, options.*n.value);
    }
  if (!same(options.xray_one, defaults.xray_one) || !same(options.xray_two, defaults.xray_two)) {
    add(XRAY);
    s += '=';
    append_number(s, options.xray_one);
    s += '/';
    append_number(s, options.xray_two);
  }
  return s;
}

bool read_model_options(const std::string& text, Model_Options& options) {
  Model_Options read;
  unsigned seen = 0;
  bool ok = true;
  bool first = true;
  size_t i = 0;
  while (ok) {
    while (i < text.size() && is_blank(text[i])) i++;
    if (i == text.size()) break;
    const size_t start = i;
    while (i < text.size() && !is_blank(text[i])) i++;
    const std::string word = text.substr(start, i - start);
    if (first) {
      ok = word == VERSION;
      first = false;
    } else {
      ok = read_word(word, read, seen);
    }
  }
  // Blank text (no version either) is the clean model; a version alone too.
  ok = ok && valid_model_options(read);
  options = ok ? read : Model_Options();
  return ok;
}
