#include "app/notebook/csv.h"

#include "app/model/decimal.h"
#include "app/notebook/text_encoding.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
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

// A session as spreadsheets in pt-BR and pt-PT write a date and time:
// "D/M/AAAA h:mm", with or without ":ss", day and month of one or two
// digits, the year of four or of two (20AA). True with `s` in the program's form; `no_seconds` tells whether
// the seconds were missing (then 00).
bool spreadsheet_session(std::string& s, bool& no_seconds) {
  int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
  size_t i = 0;
  const auto number = [&](int least_digits, int most_digits, int& v) {
    int digits = 0;
    v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && digits < most_digits) v = v * 10 + (s[i++] - '0'), digits++;
    return digits >= least_digits;
  };
  const auto sign = [&](char c) { return i < s.size() && s[i++] == c; };
  if (!number(1, 2, day) || !sign('/') || !number(1, 2, month) || !sign('/') || !number(2, 4, year) || !sign(' ') ||
      !number(1, 2, hour) || !sign(':') || !number(2, 2, minute))
    return false;
  if (year < 100) year += 2000;  // "17/12/26 14:30": the form a spreadsheet in pt-BR shows by default
  else if (year < 1000) return false;
  no_seconds = i == s.size();
  if (!no_seconds && (!sign(':') || !number(2, 2, second) || i != s.size())) return false;
  if (day < 1 || day > 31 || month < 1 || month > 12 || hour > 23 || minute > 59 || second > 59) return false;
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  s = text;
  return true;
}

// A group is empty (this computer's rows) or a short printable text: valid
// UTF-8 without control characters (C0, DEL, C1) or the separator.
bool valid_group(const std::string& s) {
  if (s.size() > LONGEST_GROUP || !valid_utf8(s)) return false;
  for (size_t i = 0; i < s.size(); i++) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7F || c == ';') return false;
    if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) < 0xA0) return false;  // U+0080-U+009F
  }
  return true;
}

// How many units of the last digit a number's text shows ("0,0449" ->
// 1e-4, "4,49e-02" -> 1e-4), for a velocity a spreadsheet rounded.
double last_digit_unit(const std::string& text) {
  const size_t e = text.find_first_of("eE");
  const std::string mantissa = text.substr(0, e);
  const size_t point = mantissa.find_first_of(",.");
  int decimals = 0;
  if (point != std::string::npos)
    for (size_t i = point + 1; i < mantissa.size() && mantissa[i] >= '0' && mantissa[i] <= '9'; i++) decimals++;
  int exponent = 0;
  if (e != std::string::npos) exponent = std::atoi(text.c_str() + e + 1);
  return std::pow(10.0, exponent - decimals);
}

// A line being read: the row, and the velocity it states, which must agree
// with the row's own once every column is read.
struct Parsed {
  Measurement row{};
  double velocity = NAN;
  std::string velocity_text;
  bool spreadsheet = false;          // read as a spreadsheet's file (CSV_SPREADSHEET)
  bool spreadsheet_session = false;  // the session was in a spreadsheet's form
  bool no_seconds = false;           // ... without its seconds
};

// A number in the file's form.
void write_number(double v, Csv_Form form, std::string& s) {
  std::string t = decimal_text(v);
  if (form == CSV_ENGLISH)
    for (char& c : t)
      if (c == ',') c = '.';
  s += t;
}

// A text field: safe from formulas, and quoted when a spreadsheet would
// otherwise not read it as it is.
void write_text(const std::string& text, Csv_Form form, std::string& s) {
  const std::string t = formula_safe(text);
  const char separator = form == CSV_ENGLISH ? ',' : ';';
  if (t.empty() || (t[0] != '"' && t.find_first_of(std::string(1, separator) + "\n") == std::string::npos)) {
    s += t;
    return;
  }
  s += '"';
  for (char c : t) s += c == '"' ? std::string("\"\"") : std::string(1, c);
  s += '"';
}

// One column of the file: its title in the header, whether every version
// wrote it, and how a row writes it and reads it back.
struct Column {
  const char* title;
  bool required;
  void (*write)(const Measurement&, Csv_Form, std::string&);
  bool (*read)(const std::string&, Parsed&);
};

// The columns in the order this version writes them, which is that of
// CSV_HEADER.
const Column COLUMNS[] = {
    // A group is a file's name, which a spreadsheet might take for a
    // formula; the program's own sessions begin with a digit, but one from
    // elsewhere might too.
    {"grupo", false, [](const Measurement& m, Csv_Form f, std::string& s) { write_text(m.group, f, s); },
     [](const std::string& t, Parsed& p) {
       p.row.group = t;
       // A spreadsheet's file may hold any text there: the import makes it
       // a printable group.
       return p.spreadsheet ? t.size() <= 4 * LONGEST_GROUP : valid_group(t);
     }},
    {"sessão", true, [](const Measurement& m, Csv_Form f, std::string& s) { write_text(m.session, f, s); },
     [](const std::string& t, Parsed& p) {
       p.row.session = t;
       if (valid_session(t)) return true;
       p.spreadsheet_session = p.spreadsheet && spreadsheet_session(p.row.session, p.no_seconds);
       return p.spreadsheet_session;
     }},
    {"borrifada", true, [](const Measurement& m, Csv_Form, std::string& s) { s += std::to_string(m.spray); },
     [](const std::string& t, Parsed& p) { return read_count(t, p.row.spray); }},
    {"gota", true, [](const Measurement& m, Csv_Form, std::string& s) { s += std::to_string(m.drop); },
     [](const std::string& t, Parsed& p) { return read_count(t, p.row.drop); }},
    {"campo", true, [](const Measurement& m, Csv_Form, std::string& s) { s += field_name(m.field); },
     [](const std::string& t, Parsed& p) { return field_from_name(t, p.row.field); }},
    {"densidade (g/cm³)", true, [](const Measurement& m, Csv_Form f, std::string& s) { write_number(m.density, f, s); },
     [](const std::string& t, Parsed& p) { return read_decimal(t, p.row.density); }},
    {"tensão (V)", true, [](const Measurement& m, Csv_Form f, std::string& s) { write_number(m.voltage, f, s); },
     [](const std::string& t, Parsed& p) { return read_decimal(t, p.row.voltage); }},
    {"distância (mm)", true, [](const Measurement& m, Csv_Form f, std::string& s) { write_number(m.distance, f, s); },
     [](const std::string& t, Parsed& p) { return read_distance(t, p.row.distance); }},
    {"sentido", true, [](const Measurement& m, Csv_Form, std::string& s) { s += direction_name(m.direction); },
     [](const std::string& t, Parsed& p) { return direction_from_name(t, p.row.direction); }},
    {"tempo (s)", true, [](const Measurement& m, Csv_Form f, std::string& s) { write_number(m.time, f, s); },
     [](const std::string& t, Parsed& p) { return read_decimal(t, p.row.time) && p.row.time > 0; }},
    // Columns that came with the X-ray source and the teacher's options:
    // rows of older files had no pulse and the clean model.
    {"pulsos", false, [](const Measurement& m, Csv_Form, std::string& s) { s += std::to_string(m.pulses); },
     [](const std::string& t, Parsed& p) { return read_whole(t, 0, p.row.pulses); }},
    // Words and numbers in the C locale, with no separator of either form
    // in them (model_options.h); it opens with its version, so a
    // spreadsheet never takes it for a formula.
    {"modelo", false, [](const Measurement& m, Csv_Form, std::string& s) { s += model_options_text(m.model); },
     [](const std::string& t, Parsed& p) { return read_model_options(t, p.row.model); }},
    {"velocidade (mm/s)", true, [](const Measurement& m, Csv_Form f, std::string& s) { write_number(m.velocity(), f, s); },
     [](const std::string& t, Parsed& p) {
       p.velocity_text = t;
       return read_decimal(t, p.velocity);
     }},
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

// The fields of a line separated by `separator`, without a carriage return
// at its end. A field that begins with a quotation mark ends at the next
// one alone (two stand for one inside), which must be followed by the
// separator or the end of the line. False for a line whose quotation marks
// do not close so.
bool fields_of(const std::string& text, char separator, std::vector<std::string>& f) {
  size_t size = text.size();
  if (size > 0 && text[size - 1] == '\r') size--;
  f.clear();
  size_t i = 0;
  for (;;) {
    std::string field;
    if (i < size && text[i] == '"') {
      for (i++;; i++) {
        if (i >= size) return false;
        if (text[i] == '"') {
          if (i + 1 < size && text[i + 1] == '"') {
            field += '"';
            i++;
          } else {
            i++;
            break;
          }
        } else {
          field += text[i];
        }
      }
      if (i < size && text[i] != separator) return false;
    } else {
      size_t end = text.find(separator, i);
      if (end == std::string::npos || end > size) end = size;
      field.assign(text, i, end - i);
      i = end;
    }
    f.push_back(std::move(field));
    if (i >= size) return true;
    i++;  // the separator
  }
}

bool read_row(const std::vector<std::string>& fields, const Layout& layout, Parsed& p) {
  if (fields.size() != layout.size()) return false;
  for (size_t i = 0; i < fields.size(); i++)
    if (layout[i] >= 0 && !COLUMNS[layout[i]].read(fields[i], p)) return false;
  // The velocity is derived from the fields before it; a line whose last
  // number was cut or altered does not agree with them. A spreadsheet
  // shows it to the digits its column has room for: the row stands when
  // the velocity computed again rounds to it.
  const double v = p.row.velocity();
  if (std::fabs(p.velocity - v) <= 1e-9 * std::fabs(v)) return true;
  if (!p.spreadsheet) return false;
  const double half = 0.5 * last_digit_unit(p.velocity_text);
  return std::fabs(p.velocity - v) <= half * (1 + 1e-9) + 1e-12 * std::fabs(v) && half < 0.5 * std::fabs(v);
}


// True, with the layout it sets, when the line is a header: a title for
// every column that every version wrote, none known twice.
bool read_header(const std::vector<std::string>& titles, Layout& layout) {
  Layout l;
  bool seen[COLUMN_COUNT] = {};
  for (size_t i = 0; i < titles.size(); i++) {
    std::string t = titles[i];
    // A spreadsheet may leave blanks around a title.
    const size_t first = t.find_first_not_of(' '), last = t.find_last_not_of(' ');
    t = first == std::string::npos ? "" : t.substr(first, last - first + 1);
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
  if (text.empty()) return text;
  // A tab, a carriage return or a line feed first: some spreadsheets drop
  // them and read what follows.
  if (text[0] == '\t' || text[0] == '\r' || text[0] == '\n') return "'" + text;
  // Blanks (a no-break space too) and quotation marks, which a spreadsheet
  // drops before it looks for a formula.
  size_t i = 0;
  for (;;) {
    if (i < text.size() && (text[i] == ' ' || text[i] == '"' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
      i++;
    else if (text.compare(i, 2, "\xC2\xA0") == 0)
      i += 2;
    else
      break;
  }
  if (i == text.size()) return text;
  static const std::string FORMULA_STARTS = "=+-@";
  // Full-width =, +, - and @ (U+FF1D, U+FF0B, U+FF0D, U+FF20), which some
  // spreadsheets take as the plain ones.
  static const char* const WIDE_STARTS[] = {"\xEF\xBC\x9D", "\xEF\xBC\x8B", "\xEF\xBC\x8D", "\xEF\xBC\xA0",
                                            "\xE2\x88\x92"};  // and the minus sign U+2212
  bool formula = FORMULA_STARTS.find(text[i]) != std::string::npos;
  for (const char* w : WIDE_STARTS) formula = formula || text.compare(i, 3, w) == 0;
  return formula ? "'" + text : text;
}

std::string csv_line(const Measurement& m, Csv_Form form) {
  std::string s;
  for (int c = 0; c < COLUMN_COUNT; c++) {
    if (c > 0) s += form == CSV_ENGLISH ? ',' : ';';
    COLUMNS[c].write(m, form, s);
  }
  s += '\n';
  return s;
}

std::string csv_document(const std::vector<Measurement>& rows, Csv_Form form) {
  std::string header = CSV_HEADER;
  if (form == CSV_ENGLISH)
    for (char& c : header)
      if (c == ';') c = ',';
  std::string s = std::string(CSV_BOM) + header + "\n";
  for (const Measurement& m : rows) s += csv_line(m, form);
  return s;
}

bool read_csv_line(const std::string& text, Measurement& row) {
  std::vector<std::string> fields;
  Parsed p;
  if (text.size() > LONGEST_LINE || !fields_of(text, ';', fields) || !read_row(fields, own_layout(), p)) return false;
  row = p.row;
  return true;
}

bool is_csv_header(const std::string& line) {
  Layout ignored;
  std::vector<std::string> fields;
  if (line.size() > LONGEST_LINE) return false;
  for (char separator : {';', ','})
    if (fields_of(line, separator, fields) && read_header(fields, ignored)) return true;
  return false;
}

Csv_Contents read_csv(const std::string& contents, Csv_Reading reading, const std::function<void(double)>& progress) {
  Csv_Contents c;
  c.headers = 0;
  const Layout own = own_layout();
  Layout layout = own;
  char separator = ';';
  size_t start = 0;
  // The byte-order mark is optional when reading.
  if (contents.compare(0, 3, CSV_BOM) == 0) start = 3;
  c.ends_with_newline = contents.size() <= start || contents.back() == '\n';
  // A row takes about a hundred bytes: room for them all at once, rather
  // than a vector moved to larger blocks as it grows.
  c.rows.reserve(contents.size() / 80);
  c.without_seconds.reserve(contents.size() / 80);
  std::vector<std::string> fields;
  std::string line;
  for (size_t lines = 1; start < contents.size(); lines++) {
    if (progress && lines % 4096 == 0) progress(double(start) / double(contents.size()));
    size_t end = contents.find('\n', start);
    const bool last_cut = end == std::string::npos;
    if (last_cut) end = contents.size();
    line.assign(contents, start, end - start);
    start = end + 1;

    if (line.empty() || line == "\r") continue;
    if (!valid_utf8(line)) line = repaired_utf8(line);
    Parsed p;
    p.spreadsheet = reading == CSV_SPREADSHEET && !last_cut;
    const bool split = line.size() <= LONGEST_LINE && fields_of(line, separator, fields);
    if (split && read_row(fields, layout, p)) {
      c.rows.push_back(std::move(p.row));
      c.without_seconds.push_back(p.no_seconds);
      if (p.spreadsheet_session) c.spreadsheet_sessions++;
      if (p.spreadsheet && !(std::fabs(p.velocity - c.rows.back().velocity()) <= 1e-9 * std::fabs(p.velocity)))
        c.rounded_velocities++;
      continue;
    }
    // A header, in either form: it sets the columns and the separator of
    // the lines after it.
    bool header = false;
    if (line.size() <= LONGEST_LINE)
      for (char s : {';', ','})
        if (!header && fields_of(line, s, fields) && read_header(fields, layout)) {
          header = true;
          separator = s;
        }
    if (header) {
      c.headers++;
      c.english = separator == ',';
    } else {
      c.damaged.push_back(line);
    }
  }
  c.own_layout = layout == own && separator == ';';
  return c;
}
