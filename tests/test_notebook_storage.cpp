// The notebook's files without a window: the CSV format, the autosave file
// and its recovery, and the notebook's actions that change the file. Every
// file lives in a scratch folder of the test's own.
#include "app/notebook/csv.h"
#include "app/model/drop_analysis.h"
#include "app/notebook/notebook.h"
#include "app/notebook/notebook_file.h"
#include "app/notebook/stopwatch.h"
#include "support/scratch_folder.h"
#include "support/system_calls.h"
#include "support/timed_stopwatch.h"

#include <gtest/gtest.h>

#include <random>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

const std::string SESSION = "2026-12-17 14:30:05";

Measurement sample(int drop = 7, double time = 22.27) {
  return {SESSION, 3, drop, 0, 1.065, 299.5, 1.0, MOVES_DOWN, time, "", 0, {}};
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

int count_lines(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

const std::string FRESH = std::string(CSV_BOM) + CSV_HEADER + "\n";

}  // namespace

TEST(NotebookCsv, PortugueseHeaderSemicolonsAndDecimalCommas) {
  // The header's accents are UTF-8, after the byte-order mark.
  EXPECT_EQ(std::string(CSV_BOM), "\xEF\xBB\xBF");
  EXPECT_EQ(std::string(CSV_HEADER),
            "grupo;sess\xC3\xA3o;borrifada;gota;campo;densidade (g/cm\xC2\xB3);tens\xC3\xA3o (V);"
            "dist\xC3\xA2ncia (mm);sentido;tempo (s);pulsos;modelo;velocidade (mm/s)");
  Measurement m = sample();
  m.field = -1;
  m.direction = MOVES_UP;
  m.distance = 0.1;
  m.time = 12.3;
  EXPECT_EQ(csv_line(m), ";2026-12-17 14:30:05;3;7;para cima;1,065;299,5;0,1;sobe;12,3;0;v1;-0,008130081300813007\n");
  m.pulses = 4;
  m.model.brownian = m.model.slip = true;
  m.model.temperature = 300.5;
  EXPECT_EQ(csv_line(m),
            ";2026-12-17 14:30:05;3;7;para cima;1,065;299,5;0,1;sobe;12,3;4;v1 browniano deslizamento T=300.5;"
            "-0,008130081300813007\n")
      << "the model's numbers in the C locale, as its text always has them";
  m.field = +1;
  m.direction = MOVES_DOWN;
  m.group = "Jo\xC3\xA3o e Ana";
  EXPECT_EQ(csv_line(m).substr(0, 46), "Jo\xC3\xA3o e Ana;2026-12-17 14:30:05;3;7;para baixo");
  EXPECT_EQ(csv_document({}), FRESH);
  const Csv_Contents fresh = read_csv(FRESH);
  EXPECT_EQ(fresh.headers, 1);
  EXPECT_TRUE(fresh.own_layout) << "the header names the columns in the order rows are written";
}

TEST(NotebookCsv, RowsReadBackExactly) {
  std::vector<Measurement> rows = {sample(1, 0.01), sample(2, 1234.56), sample(3, 1.0 / 3)};
  rows[0].field = -1;
  rows[0].direction = MOVES_UP;
  rows[1].field = +1;
  rows[1].distance = 4.999999999999999;
  rows[1].density = 1e-300;
  rows[1].voltage = -1e308;
  rows[2].distance = 1.0 / 7;
  rows[2].session = "2027-03-04 08:15:00";
  rows[2].group = "Turma B — grupo 3";
  rows[2].pulses = 12;
  rows[2].model.brownian = rows[2].model.continuous = rows[2].model.hide_e = true;
  rows[2].model.seed = 20261217;
  rows[2].model.pressure = 0.1 + 0.2;
  const Csv_Contents c = read_csv(csv_document(rows));
  ASSERT_EQ(c.rows.size(), rows.size());
  for (size_t i = 0; i < rows.size(); i++) expect_same(c.rows[i], rows[i]);
  EXPECT_TRUE(c.damaged.empty());
  EXPECT_TRUE(c.ends_with_newline);

  // Written by a spreadsheet: no byte-order mark, lines ending in CR LF.
  std::string crlf = std::string(CSV_HEADER) + "\r\n" + csv_line(rows[0]);
  crlf.insert(crlf.size() - 1, "\r");
  const Csv_Contents d = read_csv(crlf);
  ASSERT_EQ(d.rows.size(), 1u);
  expect_same(d.rows[0], rows[0]);
}

// Lines that are not rows are skipped, counted and kept as they stood; the
// header and empty lines are neither rows nor damage.
TEST(NotebookCsv, DamagedLinesAreSkippedAndKept) {
  const std::string good = csv_line(sample());
  std::string cut = good.substr(0, 30);
  const std::string bad[] = {
      "garbage",
      std::string("\0\0\0;;;", 6),
      ";2026-12-17 14:30:05;3;7;desligado;1,065;299,5;1;desce;22,27",                        // one field short
      ";2026-12-17 14:30:05;3;7;desligado;1,065;299,5;1;desce;22,27;0,0449;extra",          // one too many
      ";2026-12-17 14:30:05;3;7;ligado;1,065;299,5;1;desce;22,27;0,04490345756",            // unknown field
      ";2026-12-17 14:30:05;3;7;desligado;1,065;299,5;1;cai;22,27;0,04490345756",           // unknown direction
      ";2026-12-17 14:30:05;0;7;desligado;1,065;299,5;1;desce;22,27;0,04490345756",         // spray 0
      ";2026-12-17 14:30:05;3;x;desligado;1,065;299,5;1;desce;22,27;0,04490345756",         // drop not a number
      ";2026-12-17 14:30:05;3;7;desligado;nan;299,5;1;desce;22,27;0,04490345756",           // density not a number
      ";2026-12-17 14:30:05;3;7;desligado;1,065;299,5;7;desce;22,27;0,3143",                // distance beyond 5 mm
      ";2026-12-17 14:30:05;3;7;desligado;1,065;299,5;1;desce;0;inf",                       // time 0
      ";2026-12-17 14:30:05;3;7;desligado;1,065;299,5;1;desce;22,27;0,0449",                // velocity cut short
      ";2026-12-17 14:30:05;99999999999;7;desligado;1,065;299,5;1;desce;22,27;0,04490345756",  // spray beyond int
      ";;3;7;desligado;1,065;299,5;1;desce;22,27;0,04490345756",                            // no session
      "gr\x01upo;2026-12-17 14:30:05;3;7;desligado;1,065;299,5;1;desce;22,27;0,04490345756",  // group not text
      std::string(5000, ';'),
  };
  std::string file = FRESH + good + "\n" + std::string(CSV_HEADER) + "\n";
  for (const std::string& b : bad) file += b + "\n";
  file += good + cut;  // the last line cut short, without its line feed
  const Csv_Contents c = read_csv(file);
  EXPECT_EQ(c.rows.size(), 2u);
  ASSERT_EQ(c.damaged.size(), std::size(bad) + 1);
  for (size_t i = 0; i < std::size(bad); i++) EXPECT_EQ(c.damaged[i], bad[i]) << i;
  EXPECT_EQ(c.damaged.back(), cut);
  EXPECT_FALSE(c.ends_with_newline);
}

// Columns are found by their titles: files of the version before the group
// column read (group empty), as do files with columns in another order and
// a later version's columns this one does not know, which are skipped. A
// header lacking a column every version wrote is no header.
TEST(NotebookCsv, ColumnsAreFoundByTheirTitles) {
  const std::string before_groups =
      "sess\xC3\xA3o;borrifada;gota;campo;densidade (g/cm\xC2\xB3);tens\xC3\xA3o (V);dist\xC3\xA2ncia (mm);sentido;"
      "tempo (s);velocidade (mm/s)\n"
      "2026-12-17 14:30:05;3;7;desligado;1,065;299,5;1;desce;20;0,05\n";
  const std::string reordered_with_more =
      "gota;movimento browniano;sess\xC3\xA3o;borrifada;campo;densidade (g/cm\xC2\xB3);tens\xC3\xA3o (V);"
      "dist\xC3\xA2ncia (mm);sentido;tempo (s);grupo;velocidade (mm/s);;\r\n"
      "7;sim;2026-12-17 14:30:05;3;desligado;1,065;299,5;1;desce;20;grupo 4;0,05;;\r\n";
  const std::string lacking_time =
      "grupo;sess\xC3\xA3o;borrifada;gota;campo;densidade (g/cm\xC2\xB3);tens\xC3\xA3o (V);dist\xC3\xA2ncia (mm);"
      "sentido;velocidade (mm/s)\n"
      ";2026-12-17 14:30:05;3;7;desligado;1,065;299,5;1;desce;0,05\n";
  const std::string twice_a_column =
      "grupo;grupo;sess\xC3\xA3o;borrifada;gota;campo;densidade (g/cm\xC2\xB3);tens\xC3\xA3o (V);"
      "dist\xC3\xA2ncia (mm);sentido;tempo (s);velocidade (mm/s)\n";
  Measurement expected = sample(7, 20);

  Csv_Contents c = read_csv(std::string(CSV_BOM) + before_groups);
  ASSERT_EQ(c.rows.size(), 1u);
  expect_same(c.rows[0], expected);
  EXPECT_TRUE(c.damaged.empty());
  EXPECT_FALSE(c.own_layout) << "a row appended now would not read under this header";

  c = read_csv(reordered_with_more);
  ASSERT_EQ(c.rows.size(), 1u);
  expected.group = "grupo 4";
  expect_same(c.rows[0], expected);

  // Another version's file with this version's header appended below it,
  // as the autosave file gets it: both parts read.
  c = read_csv(before_groups + CSV_HEADER + "\n" + csv_line(sample(8)));
  ASSERT_EQ(c.rows.size(), 2u);
  EXPECT_EQ(c.rows[1].drop, 8);
  EXPECT_EQ(c.headers, 2);
  EXPECT_TRUE(c.own_layout);

  for (const std::string& bad : {lacking_time, twice_a_column}) {
    c = read_csv(bad + csv_line(sample()));
    EXPECT_EQ(c.headers, 0) << bad;
    EXPECT_EQ(c.rows.size(), 1u) << "the lines after it read as this version writes them";
    EXPECT_GE(c.damaged.size(), 1u);
  }
}

// Every row carries the model it was measured with and its charge state:
// rows of files written before those columns are of the clean model, with
// no pulse; a model or a pulse count that does not read makes the line
// damaged, never a row of another model.
TEST(NotebookCsv, RowsCarryTheirModelAndChargeState) {
  const std::string before_models =
      "grupo;sess\xC3\xA3o;borrifada;gota;campo;densidade (g/cm\xC2\xB3);tens\xC3\xA3o (V);dist\xC3\xA2ncia (mm);"
      "sentido;tempo (s);velocidade (mm/s)\n"
      ";2026-12-17 14:30:05;3;7;desligado;1,065;299,5;1;desce;20;0,05\n";
  Csv_Contents c = read_csv(std::string(CSV_BOM) + before_models);
  ASSERT_EQ(c.rows.size(), 1u);
  EXPECT_EQ(c.rows[0].pulses, 0);
  EXPECT_EQ(c.rows[0].model, Model_Options());
  EXPECT_TRUE(is_clean_model(c.rows[0].model));

  Measurement m = sample();
  m.pulses = 3;
  m.model.slip = true;
  const std::string good = csv_line(m);
  Measurement back;
  ASSERT_TRUE(read_csv_line(good.substr(0, good.size() - 1), back));
  expect_same(back, m);
  const std::string start = good.substr(0, good.find(";3;v1 deslizamento;"));
  const std::string end = good.substr(good.find(";0,0449"));
  for (const char* bad : {";-1;v1", ";x;v1", ";;v1", ";3;v2", ";3;v1 deslizamento deslizamento",
                          ";3;v1 T=0", ";3;browniano", ";3;v1 T=3,5"}) {
    const std::string line = start + bad + end;
    EXPECT_FALSE(read_csv_line(line.substr(0, line.size() - 1), back)) << line;
    c = read_csv(FRESH + line);
    EXPECT_TRUE(c.rows.empty()) << line;
    EXPECT_EQ(c.damaged.size(), 1u) << line;
  }
  // An empty model is the clean one, as in the settings file.
  const std::string empty_model = start + ";3;" + end;
  ASSERT_TRUE(read_csv_line(empty_model.substr(0, empty_model.size() - 1), back));
  EXPECT_EQ(back.model, Model_Options());
}

// A session is read back only in the form the program writes it; any
// other text there was not written by the program (a spreadsheet formula
// above all), and the line is damaged.
TEST(NotebookCsv, SessionsOnlyInTheProgramsOwnForm) {
  // The group (empty) comes before the session.
  std::string rest = csv_line(sample()).substr(1 + SESSION.size());
  rest.pop_back();
  for (const std::string session :
       {"=HYPERLINK(\"http://exemplo\")", "@SUM(A1:A9)", "+1+1", "-1+1", "'2026-12-17 14:30:05", "sess\xC3\xA3o de quinta",
        "2026-12-17 14:30", "2026-12-17T14:30:05", "2026-12-17 14:30:05 ", "2026-12-1a 14:30:05", "2026/12/17 14:30:05"}) {
    Measurement m;
    EXPECT_FALSE(read_csv_line(";" + session + rest, m)) << session;
  }
  Measurement m;
  EXPECT_TRUE(read_csv_line(";2031-01-09 07:05:00" + rest, m));
  EXPECT_EQ(m.session, "2031-01-09 07:05:00");
}

// Whatever bytes a file holds, reading it neither crashes nor loses a
// line: every line is a row, a damaged line, the header or empty; and every
// row it gives is one that the notebook itself could have written.
TEST(NotebookCsv, AnyBytesReadWithEveryLineAccountedFor) {
  std::vector<Measurement> rows;
  for (int i = 1; i <= 6; i++) rows.push_back(sample(i, 1.5 * i));
  const std::string valid = csv_document(rows);
  std::mt19937 random(2024);
  for (int round = 0; round < 3000; round++) {
    std::string bytes = valid;
    const int edits = 1 + int(random() % 8);
    for (int e = 0; e < edits && !bytes.empty(); e++) {
      const size_t at = random() % bytes.size();
      switch (random() % 4) {
        case 0: bytes[at] = char(random() % 256); break;
        case 1: bytes.insert(at, 1, "0123456789;,.-e\n\r"[random() % 17]); break;
        case 2: bytes.erase(at, 1 + random() % 20); break;
        case 3: bytes.resize(at); break;  // cut short
      }
    }
    const Csv_Contents c = read_csv(bytes);
    size_t lines = 0, blank = 0;  // blank: empty lines, neither rows nor damage nor headers
    std::string body = bytes.compare(0, 3, CSV_BOM) == 0 ? bytes.substr(3) : bytes;
    for (size_t start = 0; start < body.size();) {
      size_t end = body.find('\n', start);
      if (end == std::string::npos) end = body.size();
      const std::string line = body.substr(start, end - start);
      lines++;
      if (line.empty() || line == "\r") blank++;
      start = end + 1;
    }
    ASSERT_EQ(c.rows.size() + c.damaged.size() + size_t(c.headers) + blank, lines) << "round " << round;
    for (const Measurement& m : c.rows) {
      Measurement again;
      std::string line = csv_line(m);
      line.pop_back();
      ASSERT_TRUE(read_csv_line(line, again)) << line;
      EXPECT_EQ(csv_line(again), csv_line(m)) << "a row read from damaged bytes writes and reads back the same";
    }
  }
}

#ifndef _WIN32
TEST(NotebookFile, PathFromTheEnvironment) {
  const char* saved_data = std::getenv("XDG_DATA_HOME");
  const char* saved_home = std::getenv("HOME");
  const std::string data = saved_data ? saved_data : "", home = saved_home ? saved_home : "";

  set_environment("XDG_DATA_HOME", "/srv/dados");
  set_environment("HOME", "/home/aluno");
  EXPECT_EQ(Notebook_File::default_path(), "/srv/dados/tolvane/medidas.csv");
  set_environment("XDG_DATA_HOME", "dados");  // relative: ignored
  EXPECT_EQ(Notebook_File::default_path(), "/home/aluno/.local/share/tolvane/medidas.csv");
  set_environment("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(Notebook_File::default_path(), "/home/aluno/.local/share/tolvane/medidas.csv");
  set_environment("HOME", nullptr);
  EXPECT_EQ(Notebook_File::default_path(), "");

  if (saved_data) set_environment("XDG_DATA_HOME", data.c_str());
  if (saved_home) set_environment("HOME", home.c_str());
}
#else
// %APPDATA%, read as the system holds it (UTF-16): a user's folder with
// accents comes out as UTF-8, not in the system's code page. A value that
// is no absolute path gives way to the system's own folder for it.
TEST(NotebookFile, PathFromTheEnvironment) {
  const wchar_t* saved = _wgetenv(L"APPDATA");
  const std::string appdata = saved ? utf8_of(saved) : "";

  set_environment("APPDATA", "C:\\Users\\aluno\\AppData\\Roaming");
  EXPECT_EQ(Notebook_File::default_path(), "C:\\Users\\aluno\\AppData\\Roaming\\tolvane\\medidas.csv");
  set_environment("APPDATA", "C:\\Usu\xC3\xA1rios\\Jo\xC3\xA3o\\AppData\\Roaming\\");
  EXPECT_EQ(Notebook_File::default_path(), "C:\\Usu\xC3\xA1rios\\Jo\xC3\xA3o\\AppData\\Roaming\\tolvane\\medidas.csv");
  for (const char* unusable : {"dados", static_cast<const char*>(nullptr)}) {
    set_environment("APPDATA", unusable);
    const std::string path = Notebook_File::default_path();
    EXPECT_EQ(path.substr(1, 2), ":\\") << path;
    EXPECT_EQ(path.substr(path.size() - 20), "\\tolvane\\medidas.csv") << path;
  }

  set_environment("APPDATA", saved ? appdata.c_str() : nullptr);
}
#endif

class AutosaveFile : public ::testing::Test {
protected:
  Scratch_Folder scratch;
  std::string path = scratch / "dados/tolvane/medidas.csv";
};

TEST_F(AutosaveFile, CreatedWithItsFoldersAndHeaderThenRowsAppendAndComeBack) {
  {
    Notebook_File f;
    const Notebook_File::Opened o = f.open(path);
    EXPECT_TRUE(f.active()) << o.problem;
    EXPECT_EQ(o.problem, "");
    EXPECT_TRUE(o.rows.empty());
    EXPECT_EQ(file_bytes(path), FRESH);
    std::string error;
    ASSERT_TRUE(f.append(sample(1), error)) << error;
    ASSERT_TRUE(f.append(sample(2), error)) << error;
    // On the disk before append() returns: another reader sees both rows now.
    EXPECT_EQ(file_bytes(path), FRESH + csv_line(sample(1)) + csv_line(sample(2)));
  }
  Notebook_File again;
  const Notebook_File::Opened o = again.open(path);
  EXPECT_TRUE(again.active());
  ASSERT_EQ(o.rows.size(), 2u);
  expect_same(o.rows[1], sample(2));
  EXPECT_EQ(o.damaged, 0);
}

// A crash while a row was written left half a line at the end. The rows
// before it come back, the cut line is counted, and the next row starts on
// a line of its own, so it reads back too.
TEST_F(AutosaveFile, AFileCutInTheMiddleOfALine) {
  {
    Notebook_File f;
    f.open(path);
    std::string error;
    f.append(sample(1), error);
    f.append(sample(2), error);
  }
  const std::string whole = file_bytes(path);
  // Only the line feed missing: the row is whole, and is read.
  write_bytes(path, whole.substr(0, whole.size() - 1));
  {
    Notebook_File f;
    const Notebook_File::Opened o = f.open(path);
    EXPECT_EQ(o.rows.size(), 2u);
    EXPECT_EQ(o.damaged, 0);
    std::string error;
    ASSERT_TRUE(f.append(sample(3), error)) << error;
    EXPECT_EQ(file_bytes(path), whole + csv_line(sample(3)));
  }
  for (size_t cut : {whole.size() - 20, whole.size() - csv_line(sample(2)).size() / 2}) {
    SCOPED_TRACE(cut);
    write_bytes(path, whole.substr(0, cut));
    {
      Notebook_File f;
      const Notebook_File::Opened o = f.open(path);
      ASSERT_TRUE(f.active()) << o.problem;
      ASSERT_EQ(o.rows.size(), 1u);
      expect_same(o.rows[0], sample(1));
      EXPECT_EQ(o.damaged, 1);
      std::string error;
      ASSERT_TRUE(f.append(sample(3), error)) << error;
    }
    Notebook_File f;
    const Notebook_File::Opened o = f.open(path);
    ASSERT_EQ(o.rows.size(), 2u);
    expect_same(o.rows[1], sample(3));
    EXPECT_EQ(o.damaged, 1);
  }
}

// Garbage lines are skipped with a count; deleting a row rewrites the file
// with the damaged lines still in it, so nothing the file held is lost.
TEST_F(AutosaveFile, GarbageLinesAreCountedAndSurviveARewrite) {
  std::filesystem::create_directories(scratch / "dados/tolvane");
  const std::string garbage = "isto n\xC3\xA3o \xC3\xA9 uma linha\n\x01\x02\xFF;;\n";
  write_bytes(path, FRESH + csv_line(sample(1)) + garbage + csv_line(sample(2)) + csv_line(sample(3)));
  Notebook n;
  n.open(path);
  ASSERT_EQ(n.rows().size(), 3u);
  EXPECT_NE(n.autosave_status().find("2 linhas danificadas"), std::string::npos) << n.autosave_status();

  const Notebook::Outcome removed = n.remove(1);
  EXPECT_TRUE(removed.done) << removed.message;
  ASSERT_EQ(n.rows().size(), 2u);
  EXPECT_EQ(n.rows()[1].drop, 3);
  EXPECT_EQ(file_bytes(path), FRESH + csv_line(sample(1)) + csv_line(sample(3)) + garbage);
  EXPECT_FALSE(n.remove(2).done) << "no such row";

  // Appends still reach the file after the rewrite replaced it.
  Stopwatch s = timed(1, 0, 1.0, 9);
  const Notebook::Outcome recorded = n.record({3, 9, "1", MOVES_DOWN, "2026-12-17 14:30:05"}, s);
  EXPECT_TRUE(recorded.done);
  Notebook again;
  again.open(path);
  ASSERT_EQ(again.rows().size(), 3u);
  EXPECT_EQ(again.rows()[2].drop, 9);
}

// A folder and files with accents in their names, as a Portuguese user's
// folders are: every step that names a file (creating, appending,
// rewriting, keeping, exporting) reaches the file of that name, UTF-8 as the
// program's paths are on every system.
TEST_F(AutosaveFile, NamesWithAccents) {
  const std::string folder = scratch / "Jo\xC3\xA3o/caderno de f\xC3\xADsica";
  const std::string file = folder + "/medidas.csv";
  {
    Notebook n;
    n.open(file);
    ASSERT_TRUE(n.saving()) << n.autosave_status();
    for (int drop = 1; drop <= 3; drop++) {
      Stopwatch s = timed(1, 0, 1.0, drop);
      ASSERT_TRUE(n.record({3, drop, "1", MOVES_DOWN, SESSION}, s).done);
    }
    ASSERT_TRUE(n.remove(0).done);
    EXPECT_EQ(read_csv(file_bytes(file)).rows.size(), 2u);
    const std::string exported = folder + "/turma \xC3\xA7\xC3\xA3.csv";
    ASSERT_TRUE(n.export_to(exported).done);
    EXPECT_EQ(read_csv(file_bytes(exported)).rows.size(), 2u);
    const Notebook::Outcome o = n.start_new();
    ASSERT_TRUE(o.done) << o.message;
    EXPECT_NE(o.message.find(folder), std::string::npos) << "the kept file's name, as the user reads it: " << o.message;
    Stopwatch s = timed(1, 0, 1.0, 9);
    ASSERT_TRUE(n.record({3, 9, "1", MOVES_DOWN, SESSION}, s).done);
  }
  Notebook again;
  again.open(file);
  EXPECT_TRUE(again.saving()) << again.autosave_status();
  ASSERT_EQ(again.rows().size(), 1u);
  EXPECT_EQ(again.rows()[0].drop, 9);
}

// A file where the folder should be: nothing can be created or written, the
// notebook says so and goes on in memory.
TEST_F(AutosaveFile, AnUnwritableFolder) {
  write_bytes(scratch / "dados", "not a folder");
  Notebook n;
  n.open(path);
  EXPECT_NE(n.autosave_status().find("Sem salvamento autom\xC3\xA1tico"), std::string::npos);
  EXPECT_NE(n.autosave_status().find("uma parte do caminho n\xC3\xA3o \xC3\xA9 uma pasta"), std::string::npos)
      << n.autosave_status();
  Stopwatch s = timed(1, 0, 1.0, 1);
  const Notebook::Outcome recorded = n.record({3, 1, "1", MOVES_DOWN, SESSION}, s);
  EXPECT_TRUE(recorded.done);
  EXPECT_NE(recorded.message.find("exporte o CSV"), std::string::npos) << recorded.message;
  EXPECT_EQ(n.rows().size(), 1u);
  EXPECT_TRUE(n.remove(0).done) << "in memory";
  EXPECT_TRUE(n.start_new().done);
  EXPECT_EQ(file_bytes(scratch / "dados"), "not a folder");
}

// Files that cannot be read as a notebook are never written to, and nothing
// hangs or crashes: a folder, a named pipe, a file too large.
TEST_F(AutosaveFile, UnreadableFilesAreLeftAlone) {
  std::filesystem::create_directories(path);  // a folder in the file's place
  {
    Notebook_File f;
    const Notebook_File::Opened o = f.open(path);
    EXPECT_FALSE(f.active());
    EXPECT_NE(o.problem.find("n\xC3\xA3o \xC3\xA9 um arquivo comum"), std::string::npos) << o.problem;
  }
  std::filesystem::remove(path);
#ifndef _WIN32
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  {
    Notebook_File f;
    const Notebook_File::Opened o = f.open(path);
    EXPECT_FALSE(f.active());
    EXPECT_NE(o.problem, "");
  }
  std::filesystem::remove(path);
#else
  // Device names are in every folder on Windows: NUL, CON, COM1 ...
  {
    Notebook_File f;
    const Notebook_File::Opened o = f.open(scratch / "dados/tolvane/NUL");
    EXPECT_FALSE(f.active());
    EXPECT_NE(o.problem.find("n\xC3\xA3o \xC3\xA9 um arquivo comum"), std::string::npos) << o.problem;
  }
#endif
  {
    const std::string big = FRESH + std::string(17 << 20, 'x');
    write_bytes(path, big);
    Notebook_File f;
    const Notebook_File::Opened o = f.open(path);
    EXPECT_FALSE(f.active());
    EXPECT_NE(o.problem.find("grande demais"), std::string::npos) << o.problem;
    EXPECT_EQ(std::filesystem::file_size(path), big.size());
  }
}

// A second copy of the program finds the folder locked: it shows the rows
// and saves nothing, so two copies never write one file at once.
TEST_F(AutosaveFile, ASecondCopyShowsTheRowsAndSavesNothing) {
  Notebook_File first;
  first.open(path);
  std::string error;
  first.append(sample(1), error);
  Notebook_File second;
  const Notebook_File::Opened o = second.open(path);
  EXPECT_FALSE(second.active());
  EXPECT_NE(o.problem.find("outra c\xC3\xB3pia"), std::string::npos) << o.problem;
  EXPECT_EQ(o.rows.size(), 1u);
  EXPECT_TRUE(first.append(sample(2), error));
}

#ifndef _WIN32
// A row that cannot be written (here: the process may not grow files any
// more) leaves no partial line behind, and autosave goes off with a reason.
TEST_F(AutosaveFile, AFailedAppendLeavesTheFileAsItWas) {
  Notebook n;
  n.open(path);
  Stopwatch s = timed(1, 0, 1.0, 1);
  ASSERT_TRUE(n.record({3, 1, "1", MOVES_DOWN, SESSION}, s).done);
  const std::string before = file_bytes(path);

  Notebook::Outcome o{false, ""};
  {
    Write_Limit limit((long long)before.size() + 10);  // part of a row fits, not all
    s = timed(1, 0, 1.0, 2);
    o = n.record({3, 2, "1", MOVES_DOWN, SESSION}, s);
  }

  EXPECT_TRUE(o.done) << "the row is kept in memory";
  EXPECT_NE(o.message.find("n\xC3\xA3o foi salvo"), std::string::npos) << o.message;
  EXPECT_EQ(file_bytes(path), before);
  EXPECT_NE(n.autosave_status().find("Sem salvamento"), std::string::npos) << n.autosave_status();
  EXPECT_EQ(n.rows().size(), 2u);
}
#endif

// "Novo caderno": the old file is kept under a dated name beside the new,
// empty one, which then takes the next rows.
TEST_F(AutosaveFile, ANewNotebookKeepsTheOldFile) {
  Notebook n;
  n.open(path);
  Notebook::Outcome o = n.start_new();
  EXPECT_TRUE(o.done);
  const auto notebooks = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(scratch / "dados/tolvane"))
      if (e.path().extension() == ".csv") names.push_back(e.path().filename().string());
    return names;
  };
  EXPECT_EQ(notebooks(), std::vector<std::string>{"medidas.csv"}) << "an empty notebook is not kept twice";

  Stopwatch s = timed(1, 0, 1.0, 1);
  ASSERT_TRUE(n.record({3, 1, "1", MOVES_DOWN, SESSION}, s).done);
  const std::string old = file_bytes(path);
  for (int round = 0; round < 2; round++) {
    o = n.start_new();
    ASSERT_TRUE(o.done) << o.message;
    EXPECT_TRUE(n.rows().empty());
    EXPECT_EQ(file_bytes(path), FRESH);
    s = timed(1, 0, 1.0, 2);
    ASSERT_TRUE(n.record({3, 2, "1", MOVES_DOWN, SESSION}, s).done);
  }
  std::vector<std::string> kept;
  for (const std::string& name : notebooks())
    if (name != "medidas.csv") kept.push_back(name);
  ASSERT_EQ(kept.size(), 2u) << "two notebooks kept in the same second get two names";
  std::vector<std::string> contents;
  for (const std::string& k : kept) {
    EXPECT_TRUE(k.rfind("medidas-20", 0) == 0) << k;
    contents.push_back(file_bytes(scratch / ("dados/tolvane/" + k)));
  }
  EXPECT_NE(std::find(contents.begin(), contents.end(), old), contents.end());
  EXPECT_NE(o.message.find("guardado em"), std::string::npos);
}

// A row whose session is a text a spreadsheet would run as a formula is
// exported with it made plain text (a leading apostrophe); other sessions
// are exported as they are.
TEST_F(AutosaveFile, AnExportNeverHandsASpreadsheetAFormula) {
  const struct {
    const char* session;
    const char* exported;
  } cases[] = {
      {"=HYPERLINK(\"http://exemplo\")", "'=HYPERLINK(\"http://exemplo\")"},
      {"@SUM(A1:A9)", "'@SUM(A1:A9)"},
      {"+1+1", "'+1+1"},
      {"-1+1", "'-1+1"},
      {"\t=1", "'\t=1"},
      {"\r=1", "'\r=1"},
      {"2026-12-17 14:30:05", "2026-12-17 14:30:05"},
      {"aula de quinta", "aula de quinta"},
  };
  Notebook n;
  n.open(path);
  for (const auto& c : cases) {
    Stopwatch s = timed(1, 0, 1.0, 1);
    ASSERT_TRUE(n.record({3, 1, "1", MOVES_DOWN, c.session}, s).done);
  }
  const std::string target = scratch / "turma.csv";
  ASSERT_TRUE(n.export_to(target).done);
  const std::string exported = file_bytes(target);
  size_t line = exported.find('\n') + 2;  // after the group, empty here
  for (const auto& c : cases) {
    EXPECT_EQ(exported.compare(line, std::strlen(c.exported) + 1, std::string(c.exported) + ";"), 0)
        << c.session << ": " << exported.substr(line, exported.find('\n', line) - line);
    line = exported.find('\n', line) + 2;
  }
}

TEST_F(AutosaveFile, ExportWritesEveryRowAndNeverOverTheAutosave) {
  Notebook n;
  n.open(path);
  for (int drop = 1; drop <= 3; drop++) {
    Stopwatch s = timed(1, 0, 1.5, drop);
    ASSERT_TRUE(n.record({3, drop, "1,5", MOVES_DOWN, SESSION}, s).done);
  }
  const std::string target = scratch / "turma.csv";
  Notebook::Outcome o = n.export_to(target);
  EXPECT_TRUE(o.done) << o.message;
  EXPECT_EQ(file_bytes(target), csv_document(n.rows()));
  EXPECT_EQ(count_lines(file_bytes(target)), 4);

  o = n.export_to(path);
  EXPECT_FALSE(o.done);
  EXPECT_NE(o.message.find("salvamento autom\xC3\xA1tico"), std::string::npos) << o.message;
  o = n.export_to(scratch / "no/such/folder/turma.csv");
  EXPECT_FALSE(o.done);
  EXPECT_NE(o.message.find("N\xC3\xA3o foi poss\xC3\xADvel exportar"), std::string::npos) << o.message;
  EXPECT_EQ(n.rows().size(), 3u) << "nothing is lost";
}

// An autosave file written before the group column: its rows come back, and
// the rows recorded now go below this version's header, so that all of them
// read back.
TEST_F(AutosaveFile, AFileOfTheVersionBeforeGroupsGoesOn) {
  std::filesystem::create_directories(scratch / "dados/tolvane");
  const std::string before_groups = std::string(CSV_BOM) +
                                    "sess\xC3\xA3o;borrifada;gota;campo;densidade (g/cm\xC2\xB3);tens\xC3\xA3o (V);"
                                    "dist\xC3\xA2ncia (mm);sentido;tempo (s);velocidade (mm/s)\n"
                                    "2026-12-17 14:30:05;3;7;desligado;1,065;299,5;1;desce;20;0,05\n";
  write_bytes(path, before_groups);
  const std::string grown = before_groups + CSV_HEADER + "\n" + csv_line(sample(8));
  for (int round = 0; round < 2; round++) {
    Notebook_File f;
    const Notebook_File::Opened o = f.open(path);
    ASSERT_TRUE(f.active()) << o.problem;
    ASSERT_EQ(o.rows.size(), 1u + round);
    expect_same(o.rows[0], sample(7, 20));
    EXPECT_EQ(o.damaged, 0);
    std::string error;
    if (round == 0) {
      ASSERT_TRUE(f.append(sample(8), error)) << error;
    }
    EXPECT_EQ(file_bytes(path), grown) << "the header is added once";
  }
}

namespace {

// A file as another computer exports it.
void exported(const std::string& path, const std::vector<Measurement>& rows, const std::string& more = "") {
  write_bytes(path, csv_document(rows) + more);
}

Measurement from(const char* session, int drop, double time) {
  Measurement m = sample(drop, time);
  m.session = session;
  return m;
}

}  // namespace

// The class's files join one notebook: every row once, marked with the
// group it came from, saved as recorded rows are; the analysis then covers
// every group, and an export of the whole reads back the same.
TEST_F(AutosaveFile, ImportTheClasssFiles) {
  Notebook n;
  n.open(path);
  Stopwatch s = timed(100);
  ASSERT_TRUE(n.record({3, 7, "1", MOVES_DOWN, "2026-12-17 14:30:05"}, s).done);
  const Measurement own = n.rows()[0];

  // Two groups whose programs started in the same second as this one: the
  // same session, spray and drop numbers, yet other drops.
  const Measurement a1 = from("2026-12-17 14:30:05", 7, 21.5), a2 = from("2026-12-17 14:30:05", 2, 9.25);
  Measurement b1 = from("2026-12-17 14:30:05", 7, 23);
  b1.field = +1;
  const std::string group_a = scratch / "Grupo da Concei\xC3\xA7\xC3\xA3o.csv", group_b = scratch / "grupo-b.CSV";
  exported(group_a, {a1, a2}, "isto n\xC3\xA3o \xC3\xA9 uma linha\n");
  exported(group_b, {b1, a2});  // a row copied from group A's file
  const std::string missing = scratch / "nada.csv";

  Notebook::Outcome o = n.import_files({group_a, group_b, missing});
  EXPECT_FALSE(o.done) << "a file could not be read";
  for (const char* says : {"Importadas 3 linhas de 2 arquivos.", "1 linha j\xC3\xA1 estava no caderno.",
                           "1 linha danificada foi ignorada.", "N\xC3\xA3o foi poss\xC3\xADvel ler " })
    EXPECT_NE(o.message.find(says), std::string::npos) << says << " in: " << o.message;
  EXPECT_NE(o.message.find("nada.csv (n\xC3\xA3o existe)"), std::string::npos) << o.message;

  ASSERT_EQ(n.rows().size(), 4u);
  expect_same(n.rows()[0], own);
  Measurement want = a1;
  want.group = "Grupo da Concei\xC3\xA7\xC3\xA3o";
  expect_same(n.rows()[1], want);
  EXPECT_EQ(n.rows()[2].group, "Grupo da Concei\xC3\xA7\xC3\xA3o");
  EXPECT_EQ(n.rows()[3].group, "grupo-b");
  EXPECT_EQ(n.rows()[3].field, +1);

  // Saved before they show, as recorded rows are.
  Notebook again;
  again.open(path);
  ASSERT_EQ(again.rows().size(), 4u);
  for (size_t i = 0; i < 4; i++) expect_same(again.rows()[i], n.rows()[i]);

  // Each group's drops stay its own in the analysis.
  const std::vector<Drop_Analysis> drops = analyse_drops(n.rows());
  ASSERT_EQ(drops.size(), 4u);
  EXPECT_EQ(drops[0].group, "");
  EXPECT_EQ(drops[1].group, "Grupo da Concei\xC3\xA7\xC3\xA3o");
  EXPECT_EQ(drops[3].group, "grupo-b");

  // Nothing is added twice: the same files again, or this notebook's own
  // export, whose rows now carry their groups.
  o = n.import_files({group_b, group_a});
  EXPECT_TRUE(o.done) << o.message;
  EXPECT_NE(o.message.find("Importadas 0 linhas de 2 arquivos. 4 linhas j\xC3\xA1 estavam"), std::string::npos)
      << o.message;
  const std::string class_file = scratch / "turma.csv";
  ASSERT_TRUE(n.export_to(class_file).done);
  EXPECT_NE(n.import_files({class_file}).message.find("Importadas 0 linhas"), std::string::npos);
  EXPECT_EQ(n.rows().size(), 4u);
  const Csv_Contents exported_back = read_csv(file_bytes(class_file));
  ASSERT_EQ(exported_back.rows.size(), 4u);
  for (size_t i = 0; i < 4; i++) expect_same(exported_back.rows[i], n.rows()[i]);

  // The class's export read on another computer gives the same rows, each
  // with its group; this computer's own row takes the file's name.
  Scratch_Folder elsewhere;
  Notebook other;
  other.open(elsewhere / "medidas.csv");
  EXPECT_TRUE(other.import_files({class_file}).done);
  ASSERT_EQ(other.rows().size(), 4u);
  want = own;
  want.group = "turma";
  expect_same(other.rows()[0], want);
  for (size_t i = 1; i < 4; i++) expect_same(other.rows()[i], n.rows()[i]);
}

// A group is the file's name, made a text the file format takes.
TEST_F(AutosaveFile, GroupsFromFileNames) {
  const std::string long_name(39, 'a');  // then "ção": the cut at 40 bytes falls inside "ç"
  const struct {
    std::string file, group;
  } cases[] = {
      {"grupo 1.csv", "grupo 1"},
#ifndef _WIN32
      {"turma;B\tsala 2.csv", "turma B sala 2"},  // Windows takes no tab in a file name
#endif
      {"medidas", "medidas"},
      {"   .csv", "importado"},
      {long_name + "\xC3\xA7\xC3\xA3o.csv", long_name},
      {"@grupo.csv", "'@grupo"},
      {"=SOMA(A1;A2).csv", "'=SOMA(A1 A2)"},  // a spreadsheet takes it as text
  };
  Notebook n;
  n.open(path);
  int time = 1;
  for (const auto& c : cases) {
    exported(scratch / c.file, {sample(7, time++)});
    const Notebook::Outcome o = n.import_files({scratch / c.file});
    ASSERT_TRUE(o.done) << c.file << ": " << o.message;
    ASSERT_FALSE(n.rows().empty());
    EXPECT_EQ(n.rows().back().group, c.group) << c.file;
  }
  EXPECT_EQ(read_csv(file_bytes(path)).rows.size(), std::size(cases)) << "every group reads back";
  EXPECT_FALSE(n.import_files({}).done);
}
