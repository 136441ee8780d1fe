// The notebook's files as spreadsheets meet them: cells a spreadsheet would
// run as formulas, the encodings and forms in which spreadsheets in pt-BR
// and pt-PT save CSV (fixtures that LibreOffice Calc in pt-BR wrote), and
// the round trip export -> spreadsheet -> CSV -> import.
#include "app/notebook/csv.h"
#include "app/notebook/export_choice.h"
#include "app/notebook/notebook.h"
#include "app/notebook/text_encoding.h"
#include "app/platform/desktop.h"
#include "support/scratch_folder.h"
#include "support/system_calls.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const std::string FIXTURES = NOTEBOOK_FIXTURES;

// A cell as a spreadsheet reads it from a field: unquoted (two quotation
// marks inside stand for one), and without the blanks before it.
std::string as_spreadsheet_reads(std::string field) {
  if (!field.empty() && field[0] == '"' && field.size() >= 2 && field.back() == '"') {
    std::string inner;
    for (size_t i = 1; i + 1 < field.size(); i++) {
      inner += field[i];
      if (field[i] == '"' && field[i + 1] == '"') i++;
    }
    field = inner;
  }
  const size_t first = field.find_first_not_of(" \t\r\n");
  return first == std::string::npos ? "" : field.substr(first);
}

// Whether a spreadsheet would run the cell as a formula.
bool runs_as_formula(const std::string& field) {
  const std::string cell = as_spreadsheet_reads(field);
  return !cell.empty() && std::strchr("=+-@", cell[0]) != nullptr;
}

// The fields of a line split on `separator`, quotation marks honoured.
std::vector<std::string> split(const std::string& line, char separator) {
  std::vector<std::string> f(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == separator && !quoted)
      f.emplace_back();
    else
      f.back() += c;
  }
  return f;
}

// The data lines of a file (after its header).
std::vector<std::string> data_lines(const std::string& file) {
  std::vector<std::string> lines;
  size_t start = file.find('\n') + 1;
  while (start < file.size()) {
    const size_t end = file.find('\n', start);
    lines.push_back(file.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

Measurement row(const char* group, const char* session, int spray, int drop, int field, double density,
                double voltage, double distance, int direction, double time, int pulses, bool brownian) {
  Measurement m{session, spray, drop, field, density, voltage, distance, direction, time, group, pulses, {}};
  m.model.brownian = brownian;
  return m;
}

// The rows of tests/fixtures/export-antes-da-planilha.csv, as the program
// exported them before a spreadsheet opened the file (the third group was
// made formula-safe by the export).
std::vector<Measurement> exported_rows() {
  return {row("", "2026-12-17 14:30:05", 3, 7, 0, 1.065, 299.5, 1, MOVES_DOWN, 22.27, 0, false),
          row("Grupo A\xC3\xA7\xC3\xA3o", "2026-12-17 14:30:05", 3, 2, -1, 1.065, 299.5, 0.5, MOVES_UP, 9.81, 2, true),
          row("'=1+2", "2026-03-12 10:15:00", 1, 4, +1, 0.973, 310, 1.5, MOVES_DOWN, 31.4, 1, false)};
}

void expect_same(const Measurement& a, const Measurement& b) {
  EXPECT_EQ(a.session, b.session);
  EXPECT_EQ(a.spray, b.spray);
  EXPECT_EQ(a.drop, b.drop);
  EXPECT_EQ(a.field, b.field);
  EXPECT_EQ(a.density, b.density);
  EXPECT_EQ(a.voltage, b.voltage);
  EXPECT_EQ(a.distance, b.distance);
  EXPECT_EQ(a.direction, b.direction);
  EXPECT_EQ(a.time, b.time);
  EXPECT_EQ(a.group, b.group);
  EXPECT_EQ(a.pulses, b.pulses);
  EXPECT_EQ(a.model, b.model);
}

// UTF-16 little-endian with its mark, for text of the basic plane.
std::string utf16_le(const std::string& utf8) {
  std::string out = "\xFF\xFE";
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    unsigned c;
    if (b < 0x80) c = b, i += 1;
    else if (b < 0xE0) c = (b & 0x1F) << 6 | (utf8[i + 1] & 0x3F), i += 2;
    else c = (b & 0x0F) << 12 | (utf8[i + 1] & 0x3F) << 6 | (utf8[i + 2] & 0x3F), i += 3;
    out += char(c & 0xFF);
    out += char(c >> 8);
  }
  return out;
}

class Spreadsheets : public ::testing::Test {
protected:
  Scratch_Folder scratch;
  std::string path = scratch / "dados/medidas.csv";
};

}  // namespace

// Groups that a spreadsheet would run, quoted in an imported CSV: after the
// import, neither the autosave file nor either form of export hands a
// spreadsheet a formula, and the group reads back the same. Text beginning
// with a minus sign is neutralised; a negative velocity stays a number.
TEST_F(Spreadsheets, NoFormulaGetsThroughAQuotedField) {
  const char* const groups[] = {
      "\"=HYPERLINK(\"\"http://e.vil\"\")\"", "\"=1+2\"", "\" =1+2\"", "\"\"\"=1+2\"\"\"", "\"+1\"", "\"@SUM(A1)\"",
      "\"-2+3\"", "\"\t=1\"", "\"\xEF\xBC\x9D" "1+2\"",  // full-width =
  };
  const std::string rest = ";2026-12-17 14:30:05;3;7;para cima;1,065;299,5;0,5;sobe;9,81;0;v1;-0,05096839959225280\n";
  std::string file = std::string(CSV_BOM) + CSV_HEADER + "\n";
  int spray = 1;
  for (const char* g : groups) {
    std::string line = std::string(g) + rest;
    line.replace(line.find(";3;"), 3, ";" + std::to_string(spray++) + ";");
    file += line;
  }
  write_bytes(scratch / "turma.csv", file);
  Notebook n;
  n.open(path);
  const Notebook::Outcome o = n.import_files({scratch / "turma.csv"});
  ASSERT_TRUE(o.done) << o.message;
  ASSERT_EQ(n.rows().size(), std::size(groups)) << o.message;

  ASSERT_TRUE(n.export_to(scratch / "pt.csv").done);
  Notebook::Outcome en = n.export_to(scratch / "en.csv", CSV_ENGLISH);
  ASSERT_TRUE(en.done) << en.message;
  for (const auto& [name, separator] : {std::pair<std::string, char>{path, ';'}, {scratch / "pt.csv", ';'},
                                        {scratch / "en.csv", ','}}) {
    const std::vector<std::string> lines = data_lines(file_bytes(name));
    ASSERT_EQ(lines.size(), std::size(groups)) << name;
    for (const std::string& line : lines) {
      const std::vector<std::string> fields = split(line, separator);
      ASSERT_EQ(fields.size(), 13u) << line;
      EXPECT_FALSE(runs_as_formula(fields[0])) << name << ": " << line;
      EXPECT_FALSE(runs_as_formula(fields[1])) << name << ": " << line;
      EXPECT_EQ(fields[12].substr(0, 3), separator == ';' ? "-0," : "-0.") << "the velocity stays a number: " << line;
    }
    // What the spreadsheet shows is the group as it was, behind an apostrophe.
    EXPECT_EQ(as_spreadsheet_reads(split(lines[0], separator)[0]), "'=HYPERLINK(\"http://e.vil\")") << name;
  }
  // Both forms and the autosave read back to the same rows.
  Notebook again;
  again.open(path);
  ASSERT_EQ(again.rows().size(), n.rows().size());
  const Csv_Contents en_back = read_csv(file_bytes(scratch / "en.csv"));
  ASSERT_EQ(en_back.rows.size(), n.rows().size());
  for (size_t i = 0; i < n.rows().size(); i++) {
    expect_same(again.rows()[i], n.rows()[i]);
    expect_same(en_back.rows[i], n.rows()[i]);
  }
}

// An imported group is kept as printable text: control characters, C1
// controls and the marks that turn the writing direction become blanks.
TEST_F(Spreadsheets, AnImportedGroupIsPrintableText) {
  const struct {
    const char* field;
    const char* group;
  } cases[] = {
      {"\"grupo\xC2\x85" "1\"", "grupo 1"},
      {"\"\xE2\x80\xAE" "1 opurg\"", "1 opurg"},
      {"\"a;b\"", "a b"},
      {"\"  Jo\xC3\xA3o  \"", "Jo\xC3\xA3o"},
  };
  Notebook n;
  n.open(path);
  int spray = 1;
  for (const auto& c : cases) {
    const std::string line = std::string(c.field) + ";2026-12-17 14:30:05;" + std::to_string(spray++) +
                             ";7;desligado;1,065;299,5;1;desce;20;0;v1;0,05\n";
    write_bytes(scratch / "g.csv", std::string(CSV_HEADER) + "\n" + line);
    const Notebook::Outcome o = n.import_files({scratch / "g.csv"});
    ASSERT_TRUE(o.done) << o.message;
    ASSERT_EQ(n.rows().size(), size_t(spray - 1)) << c.field << ": " << o.message;
    EXPECT_EQ(n.rows().back().group, c.group) << c.field;
  }
}

TEST(TextEncoding, ConvertedToUtf8AndNamed) {
  const struct {
    std::string bytes, utf8;
    Text_Encoding encoding;
  } cases[] = {
      {"A\xC3\xA7\xC3\xA3o", "A\xC3\xA7\xC3\xA3o", TEXT_UTF8},
      {"A\xE7\xE3o \x80 \x96", "A\xC3\xA7\xC3\xA3o \xE2\x82\xAC \xE2\x80\x93", TEXT_WINDOWS_1252},
      {"\x81\x8D", "\xC2\x81\xC2\x8D", TEXT_WINDOWS_1252},  // unassigned: kept as the controls of their number
      {"\xC0\xAF", "\xC3\x80\xC2\xAF", TEXT_WINDOWS_1252},  // an overlong form is not UTF-8
      {std::string("\xFF\xFE" "A\0\xE7\0\x3D\xD8\x00\xDE", 10), "\xEF\xBB\xBF" "A\xC3\xA7\xF0\x9F\x98\x80", TEXT_UTF16_LE},
      {std::string("\xFE\xFF\0A\xD8\x3D", 6), "\xEF\xBB\xBF" "A\xEF\xBF\xBD", TEXT_UTF16_BE},  // a lone surrogate
  };
  for (const auto& c : cases) {
    std::string t = c.bytes;
    EXPECT_EQ(to_utf8(t), c.encoding) << c.bytes;
    EXPECT_EQ(t, c.utf8);
    EXPECT_TRUE(valid_utf8(t));
  }
  EXPECT_EQ(repaired_utf8("Jo\xC3\xA3o e Jo\xE3o"), "Jo\xC3\xA3o e Jo\xC3\xA3o");
  EXPECT_FALSE(valid_utf8("\xED\xA0\x80"));  // a surrogate
  EXPECT_FALSE(valid_utf8("\xF4\x90\x80\x80"));  // above U+10FFFF
}

// The export, saved again by LibreOffice Calc in pt-BR as CSV (its default
// there: Windows-1252, text between quotation marks; the file in
// tests/fixtures), imports back to the same rows: nothing damaged, the
// accented group right, the formula-safe group as it was.
TEST_F(Spreadsheets, TheRoundTripThroughASpreadsheetGivesTheSameRows) {
  const std::vector<Measurement> rows = exported_rows();
  // The fixture's source is what this version exports.
  EXPECT_EQ(file_bytes(FIXTURES + "/export-antes-da-planilha.csv"), csv_document(rows));

  const std::string saved = file_bytes(FIXTURES + "/libreoffice-pt-BR-1252.csv");
  ASSERT_FALSE(valid_utf8(saved)) << "the fixture is Windows-1252";
  write_bytes(scratch / "turma.csv", saved);
  Notebook n;
  n.open(path);
  const Notebook::Outcome o = n.import_files({scratch / "turma.csv"});
  ASSERT_TRUE(o.done) << o.message;
  EXPECT_NE(o.message.find("Importadas 3 linhas de 1 arquivo."), std::string::npos) << o.message;
  EXPECT_EQ(o.message.find("danificada"), std::string::npos) << o.message;
  EXPECT_NE(o.message.find("convertido de Windows-1252"), std::string::npos) << o.message;
  ASSERT_EQ(n.rows().size(), 3u);
  Measurement own = rows[0];
  own.group = "turma";
  expect_same(n.rows()[0], own);
  expect_same(n.rows()[1], rows[1]);
  expect_same(n.rows()[2], rows[2]);
  // Nothing but UTF-8 is written.
  EXPECT_TRUE(valid_utf8(file_bytes(path)));
  ASSERT_TRUE(n.export_to(scratch / "de novo.csv").done);
  EXPECT_TRUE(valid_utf8(file_bytes(scratch / "de novo.csv")));

  // The same file in UTF-16, as a spreadsheet saves "Unicode" text.
  std::string utf8 = saved;
  to_utf8(utf8);
  write_bytes(scratch / "unicode.csv", utf16_le(utf8));
  Notebook u;
  u.open(scratch / "outro/medidas.csv");
  const Notebook::Outcome ou = u.import_files({scratch / "unicode.csv"});
  ASSERT_TRUE(ou.done) << ou.message;
  EXPECT_NE(ou.message.find("Importadas 3 linhas"), std::string::npos) << ou.message;
  EXPECT_NE(ou.message.find("convertido de UTF-16"), std::string::npos) << ou.message;
  ASSERT_EQ(u.rows().size(), 3u);
  expect_same(u.rows()[1], rows[1]);
}

// A sheet whose cells show what pt-BR shows by default, saved by LibreOffice
// Calc in pt-BR: sessions as "17/12/26 14:30", velocities rounded to what
// their cells show. Its rows read, the message says so, and the rows already
// held (whose seconds the spreadsheet dropped) are not added again.
TEST_F(Spreadsheets, DatesAndRoundedVelocitiesAsASpreadsheetShowsThem) {
  write_bytes(scratch / "formatada.csv", file_bytes(FIXTURES + "/libreoffice-pt-BR-formatada.csv"));
  Notebook n;
  n.open(path);
  Notebook::Outcome o = n.import_files({scratch / "formatada.csv"});
  ASSERT_TRUE(o.done) << o.message;
  EXPECT_NE(o.message.find("Importadas 3 linhas"), std::string::npos) << o.message;
  for (const char* says : {"3 sess\xC3\xB5" "es com data dia/m\xC3\xAAs/ano", "3 velocidades arredondadas",
                           "Windows-1252"})
    EXPECT_NE(o.message.find(says), std::string::npos) << says << " in: " << o.message;
  ASSERT_EQ(n.rows().size(), 3u);
  EXPECT_EQ(n.rows()[0].session, "2026-12-17 14:30:00");
  EXPECT_EQ(n.rows()[2].session, "2026-03-12 10:15:00");
  EXPECT_DOUBLE_EQ(n.rows()[0].velocity(), 1 / 22.27) << "computed again from distance and time";

  // Into a notebook that holds the exported rows: nothing is new.
  Notebook held;
  held.open(scratch / "outro/medidas.csv");
  write_bytes(scratch / "turma.csv", csv_document(exported_rows()));
  ASSERT_TRUE(held.import_files({scratch / "turma.csv"}).done);
  ASSERT_EQ(held.rows().size(), 3u);
  o = held.import_files({scratch / "formatada.csv"});
  EXPECT_NE(o.message.find("Importadas 0 linhas de 1 arquivo. 3 linhas j\xC3\xA1 estavam"), std::string::npos)
      << o.message;

  // A velocity that does not agree with distance and time within its
  // rounding, and a date that is none, are damage.
  const std::string header = std::string(CSV_HEADER) + "\n";
  write_bytes(scratch / "ruim.csv", header + ";17/12/2026 14:30;3;7;desligado;1,065;299,5;1;desce;22,27;0;v1;0,0448\n" +
                                        ";32/12/2026 14:30;3;7;desligado;1,065;299,5;1;desce;22,27;0;v1;0,0449\n" +
                                        ";17/12/2026 14:30;3;7;desligado;1,065;299,5;1;desce;22,27;0;v1;0\n" +
                                        ";17/12/2026 14:30:05;3;7;desligado;1,065;299,5;1;desce;22,27;0;v1;0,04490\n");
  Notebook bad;
  bad.open(scratch / "ruim/medidas.csv");
  o = bad.import_files({scratch / "ruim.csv"});
  EXPECT_NE(o.message.find("Importada 1 linha de 1 arquivo. 3 linhas danificadas"), std::string::npos) << o.message;
  ASSERT_EQ(bad.rows().size(), 1u);
  EXPECT_EQ(bad.rows()[0].session, "2026-12-17 14:30:05");
}

// The autosave file is read as the program writes it: a rounded velocity
// there is damage (a line cut short by a crash), and a line that an older
// version wrote with a Windows-1252 group comes back as UTF-8.
TEST_F(Spreadsheets, TheAutosaveFileStaysStrictAndUtf8) {
  std::filesystem::create_directories(scratch / "dados");
  write_bytes(path, std::string(CSV_BOM) + CSV_HEADER + "\n" +
                        "A\xE7\xE3o;2026-12-17 14:30:05;3;7;desligado;1,065;299,5;1;desce;20;0;v1;0,05\n" +
                        ";2026-12-17 14:30:05;3;7;desligado;1,065;299,5;1;desce;22,27;0;v1;0,0449\n");
  Notebook n;
  n.open(path);
  ASSERT_TRUE(n.saving()) << n.autosave_status();
  ASSERT_EQ(n.rows().size(), 1u);
  EXPECT_EQ(n.rows()[0].group, "A\xC3\xA7\xC3\xA3o");
  EXPECT_NE(n.autosave_status().find("1 linha danificada"), std::string::npos);
  ASSERT_TRUE(n.remove(0).done);  // rewrites the file, damaged line kept
  EXPECT_TRUE(valid_utf8(file_bytes(path)));
}

#ifndef _WIN32
// An export starts in XDG's documents folder (as xdg-user-dir names it),
// else in the home folder, until the user exports somewhere: then there.
TEST(ExportChoice, StartsInTheDocumentsFolderThenWhereTheLastOneWent) {
  Scratch_Folder home, config;
  Scoped_Environment home_variable{"HOME", home.path.c_str()};
  Scoped_Environment config_home{"XDG_CONFIG_HOME", config.path.c_str()};
  EXPECT_EQ(export_start_folder(load_export_choice()), home.path) << "no user-dirs.dirs";
  EXPECT_EQ(load_export_choice().form, CSV_PORTUGUESE);

  write_bytes(config / "user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/\xC3\x81rea de trabalho\"\n"
                                         "XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n");
  EXPECT_EQ(user_documents_folder(), home.path) << "the folder does not exist";
  std::filesystem::create_directories(home / "Documentos");
  EXPECT_EQ(user_documents_folder(), home / "Documentos");
  EXPECT_EQ(export_start_folder(load_export_choice()), home / "Documentos");

  std::filesystem::create_directories(home / "turma 3");
  std::string error;
  ASSERT_TRUE(save_export_choice({CSV_ENGLISH, home / "turma 3"}, error)) << error;
  const Export_Choice back = load_export_choice();
  EXPECT_EQ(back.form, CSV_ENGLISH);
  EXPECT_EQ(export_start_folder(back), home / "turma 3");
  std::filesystem::remove(home / "turma 3");
  EXPECT_EQ(export_start_folder(load_export_choice()), home / "Documentos") << "a folder gone since";
}
#endif
