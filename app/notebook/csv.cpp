#include "app/notebook/csv.h"

#include "app/notebook/decimal.h"

#include <charconv>
#include <cmath>

const char CSV_BOM[] = "\xEF\xBB\xBF";
const char CSV_HEADER[] =
    "sessão;borrifada;gota;campo;densidade (g/cm³);tensão (V);distância (mm);sentido;tempo (s);velocidade (mm/s)";

namespace {

const int FIELDS = 10;
// Longer than any row this program writes by far; a longer line is damage.
const size_t LONGEST_LINE = 2000;

bool read_count(const std::string& text, int& value) {
  int v = 0;
  const std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v < 1) return false;
  value = v;
  return true;
}

// A session as the program writes it, "AAAA-MM-DD hh:mm:ss"; any other
// text in its place was not written by the program.
bool valid_session(const std::string& s) {
  static const char FORM[] = "0000-00-00 00:00:00";
  if (s.size() != sizeof FORM - 1) return false;
  for (size_t i = 0; i < s.size(); i++)
    if (FORM[i] == '0' ? !(s[i] >= '0' && s[i] <= '9') : s[i] != FORM[i]) return false;
  return true;
}

}  // namespace

std::string formula_safe(const std::string& text) {
  static const std::string FORMULA_STARTS = "=+-@\t\r";
  if (!text.empty() && FORMULA_STARTS.find(text[0]) != std::string::npos) return "'" + text;
  return text;
}

std::string csv_line(const Measurement& m) {
  // The program's own sessions begin with a digit; one from elsewhere might
  // be a formula.
  std::string s = formula_safe(m.session);
  s += ';' + std::to_string(m.spray);
  s += ';' + std::to_string(m.drop);
  s += ';';
  s += field_name(m.field);
  s += ';' + decimal_text(m.density);
  s += ';' + decimal_text(m.voltage);
  s += ';' + decimal_text(m.distance);
  s += ';';
  s += direction_name(m.direction);
  s += ';' + decimal_text(m.time);
  s += ';' + decimal_text(m.velocity());
  s += '\n';
  return s;
}

std::string csv_document(const std::vector<Measurement>& rows) {
  std::string s = std::string(CSV_BOM) + CSV_HEADER + "\n";
  for (const Measurement& m : rows) s += csv_line(m);
  return s;
}

bool read_csv_line(const std::string& text, Measurement& row) {
  if (text.size() > LONGEST_LINE) return false;
  std::string line = text;
  if (!line.empty() && line.back() == '\r') line.pop_back();

  std::string f[FIELDS];
  int n = 0;
  size_t start = 0;
  for (;;) {
    const size_t end = line.find(';', start);
    if (n == FIELDS) return false;
    f[n++] = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (n != FIELDS) return false;

  Measurement m;
  double velocity;
  if (!valid_session(f[0]) || !read_count(f[1], m.spray) || !read_count(f[2], m.drop) ||
      !field_from_name(f[3], m.field) || !read_decimal(f[4], m.density) || !read_decimal(f[5], m.voltage) ||
      !read_distance(f[6], m.distance) || !direction_from_name(f[7], m.direction) || !read_decimal(f[8], m.time) ||
      !read_decimal(f[9], velocity))
    return false;
  m.session = f[0];
  if (!(m.time > 0)) return false;
  // The velocity is derived from the fields before it; a line whose last
  // number was cut or altered does not agree with them.
  const double v = m.velocity();
  if (!(std::fabs(velocity - v) <= 1e-9 * std::fabs(v))) return false;
  row = m;
  return true;
}

Csv_Contents read_csv(const std::string& contents) {
  Csv_Contents c;
  size_t start = 0;
  // The byte-order mark is optional when reading.
  if (contents.compare(0, 3, CSV_BOM) == 0) start = 3;
  c.ends_with_newline = contents.size() <= start || contents.back() == '\n';
  while (start < contents.size()) {
    size_t end = contents.find('\n', start);
    if (end == std::string::npos) end = contents.size();
    const std::string line = contents.substr(start, end - start);
    start = end + 1;

    Measurement m;
    if (line.empty() || line == "\r" || line == CSV_HEADER || line == std::string(CSV_HEADER) + "\r") continue;
    if (read_csv_line(line, m))
      c.rows.push_back(m);
    else
      c.damaged.push_back(line);
  }
  return c;
}
