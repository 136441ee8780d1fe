#include "app/notebook/csv.h"

#include "app/model/decimal.h"

#include <charconv>
#include <cmath>
#include <iterator>

const char CSV_BOM[] = "\xEF\xBB\xBF";
// The titles of the column table below, in its order.
const char CSV_HEADER[] =
    "grupo;sessão;borrifada;gota;campo;densidade (g/cm³);tensão (V);distância (mm);sentido;tempo (s);pulsos;"
    "modelo;velocidade (mm/s)";

namespace {

// Longer than any row this program writes by far; a longer line is damage.
const size_t LONGEST_LINE = 2000;
// Longer than any group's name the program gives (it cuts them at 40).
const size_t LONGEST_GROUP = 64;

// A whole number of at least `least`, written as the program writes it.
bool read_whole(const std::string& text, int least, int& value) {
  int v = 0;
  const std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v < least) return false;
  value = v;
  return true;
}

bool read_count(const std::string& text, int& value) { return read_whole(text, 1, value); }

// A session as the program writes it, "AAAA-MM-DD hh:mm:ss"; any other
// text in its place was not written by the program.
bool valid_session(const std::string& s) {
  static const char FORM[] = "0000-00-00 00:00:00";
  if (s.size() != sizeof FORM - 1) return false;
  for (size_t i = 0; i < s.size(); i++)
    if (FORM[i] == '0' ? !(s[i] >= '0' && s[i] <= '9') : s[i] != FORM[i]) return false;
  return true;
}

// A group is empty (this computer's rows) or a short printable text
// without the separator.
bool valid_group(const std::string& s) {
  if (s.size() > LONGEST_GROUP) return false;
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F || c == ';') return false;
  return true;
}

// A line being read: the row, and the velocity it states, which must agree
// with the row's own once every column is read.
struct Parsed {
  Measurement row{};
  double velocity = NAN;
};

// One column of the file: its title in the header, whether every version
// wrote it, and how a row writes it and reads it back.
struct Column {
  const char* title;
  bool required;
  void (*write)(const Measurement&, std::string&);
  bool (*read)(const std::string&, Parsed&);
};

// The columns in the order this version writes them, which is that of
// CSV_HEADER.
const Column COLUMNS[] = {
    // A group is a file's name, which a spreadsheet might take for a
    // formula; the program's own sessions begin with a digit, but one from
    // elsewhere might too.
    {"grupo", false, [](const Measurement& m, std::string& s) { s += formula_safe(m.group); },
     [](const std::string& t, Parsed& p) {
       p.row.group = t;
       return valid_group(t);
     }},
    {"sessão", true, [](const Measurement& m, std::string& s) { s += formula_safe(m.session); },
     [](const std::string& t, Parsed& p) {
       p.row.session = t;
       return valid_session(t);
     }},
    {"borrifada", true, [](const Measurement& m, std::string& s) { s += std::to_string(m.spray); },
     [](const std::string& t, Parsed& p) { return read_count(t, p.row.spray); }},
    {"gota", true, [](const Measurement& m, std::string& s) { s += std::to_string(m.drop); },
     [](const std::string& t, Parsed& p) { return read_count(t, p.row.drop); }},
    {"campo", true, [](const Measurement& m, std::string& s) { s += field_name(m.field); },
     [](const std::string& t, Parsed& p) { return field_from_name(t, p.row.field); }},
    {"densidade (g/cm³)", true, [](const Measurement& m, std::string& s) { s += decimal_text(m.density); },
     [](const std::string& t, Parsed& p) { return read_decimal(t, p.row.density); }},
    {"tensão (V)", true, [](const Measurement& m, std::string& s) { s += decimal_text(m.voltage); },
     [](const std::string& t, Parsed& p) { return read_decimal(t, p.row.voltage); }},
    {"distância (mm)", true, [](const Measurement& m, std::string& s) { s += decimal_text(m.distance); },
     [](const std::string& t, Parsed& p) { return read_distance(t, p.row.distance); }},
    {"sentido", true, [](const Measurement& m, std::string& s) { s += direction_name(m.direction); },
     [](const std::string& t, Parsed& p) { return direction_from_name(t, p.row.direction); }},
    {"tempo (s)", true, [](const Measurement& m, std::string& s) { s += decimal_text(m.time); },
     [](const std::string& t, Parsed& p) { return read_decimal(t, p.row.time) && p.row.time > 0; }},
    // Columns that came with the X-ray source and the teacher's options:
    // rows of older files had no pulse and the clean model.
    {"pulsos", false, [](const Measurement& m, std::string& s) { s += std::to_string(m.pulses); },
     [](const std::string& t, Parsed& p) { return read_whole(t, 0, p.row.pulses); }},
    // Words and numbers in the C locale, with no separator in them
    // (model_options.h); it opens with its version, so a spreadsheet never
    // takes it for a formula.
    {"modelo", false, [](const Measurement& m, std::string& s) { s += model_options_text(m.model); },
     [](const std::string& t, Parsed& p) { return read_model_options(t, p.row.model); }},
    {"velocidade (mm/s)", true, [](const Measurement& m, std::string& s) { s += decimal_text(m.velocity()); },
     [](const std::string& t, Parsed& p) { return read_decimal(t, p.velocity); }},
};
const int COLUMN_COUNT = int(std::size(COLUMNS));

// Which column each field of a line holds (an index into COLUMNS), or -1
// for a column this version does not know.
using Layout = std::vector<int>;

Layout own_layout() {
  Layout l;
  for (int c = 0; c < COLUMN_COUNT; c++) l.push_back(c);
  return l;
}

// The fields of a line, without a carriage return at its end.
std::vector<std::string> fields_of(const std::string& text) {
  std::string line = text;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::vector<std::string> f;
  size_t start = 0;
  for (;;) {
    const size_t end = line.find(';', start);
    f.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return f;
    start = end + 1;
  }
}

bool read_row(const std::vector<std::string>& fields, const Layout& layout, Measurement& row) {
  if (fields.size() != layout.size()) return false;
  Parsed p;
  for (size_t i = 0; i < fields.size(); i++)
    if (layout[i] >= 0 && !COLUMNS[layout[i]].read(fields[i], p)) return false;
  // The velocity is derived from the fields before it; a line whose last
  // number was cut or altered does not agree with them.
  const double v = p.row.velocity();
  if (!(std::fabs(p.velocity - v) <= 1e-9 * std::fabs(v))) return false;
  row = p.row;
  return true;
}

// True, with the layout it sets, when the line is a header: a title for
// every column that every version wrote, none known twice.
bool read_header(const std::vector<std::string>& titles, Layout& layout) {
  Layout l;
  bool seen[COLUMN_COUNT] = {};
  for (size_t i = 0; i < titles.size(); i++) {
    std::string t = titles[i];
    // Files joined end to end bring their byte-order mark along.
    if (i == 0 && t.compare(0, 3, CSV_BOM) == 0) t.erase(0, 3);
    int found = -1;
    for (int c = 0; c < COLUMN_COUNT; c++)
      if (t == COLUMNS[c].title) found = c;
    if (found >= 0) {
      if (seen[found]) return false;
      seen[found] = true;
    }
    l.push_back(found);
  }
  for (int c = 0; c < COLUMN_COUNT; c++)
    if (COLUMNS[c].required && !seen[c]) return false;
  layout = l;
  return true;
}

}  // namespace

std::string formula_safe(const std::string& text) {
  static const std::string FORMULA_STARTS = "=+-@\t\r";
  if (!text.empty() && FORMULA_STARTS.find(text[0]) != std::string::npos) return "'" + text;
  return text;
}

std::string csv_line(const Measurement& m) {
  std::string s;
  for (int c = 0; c < COLUMN_COUNT; c++) {
    if (c > 0) s += ';';
    COLUMNS[c].write(m, s);
  }
  s += '\n';
  return s;
}

std::string csv_document(const std::vector<Measurement>& rows) {
  std::string s = std::string(CSV_BOM) + CSV_HEADER + "\n";
  for (const Measurement& m : rows) s += csv_line(m);
  return s;
}

bool read_csv_line(const std::string& text, Measurement& row) {
  return text.size() <= LONGEST_LINE && read_row(fields_of(text), own_layout(), row);
}

bool is_csv_header(const std::string& line) {
  Layout ignored;
  return line.size() <= LONGEST_LINE && read_header(fields_of(line), ignored);
}

Csv_Contents read_csv(const std::string& contents) {
  Csv_Contents c;
  c.headers = 0;
  const Layout own = own_layout();
  Layout layout = own;
  size_t start = 0;
  // The byte-order mark is optional when reading.
  if (contents.compare(0, 3, CSV_BOM) == 0) start = 3;
  c.ends_with_newline = contents.size() <= start || contents.back() == '\n';
  while (start < contents.size()) {
    size_t end = contents.find('\n', start);
    if (end == std::string::npos) end = contents.size();
    const std::string line = contents.substr(start, end - start);
    start = end + 1;

    if (line.empty() || line == "\r") continue;
    Measurement m;
    const std::vector<std::string> fields =
        line.size() <= LONGEST_LINE ? fields_of(line) : std::vector<std::string>();
    if (!fields.empty() && read_row(fields, layout, m))
      c.rows.push_back(m);
    else if (!fields.empty() && read_header(fields, layout))
      c.headers++;
    else
      c.damaged.push_back(line);
  }
  c.own_layout = layout == own;
  return c;
}
