// The notebook's files as people keep them: a second copy of the program,
// a folder that cannot be locked, the file removed or moved during a
// lesson, symbolic links, a file that is not a notebook, crashes that leave
// files half made, long names and permissions. In every case no row shown
// as saved is lost and no failure is reported as success. Every file lives
// in a scratch folder of the test's own.
#include "app/notebook/csv.h"
#include "app/notebook/notebook.h"
#include "app/notebook/notebook_file.h"
#include "app/notebook/stopwatch.h"
#include "support/scratch_folder.h"
#include "support/system_calls.h"
#include "support/timed_stopwatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#ifdef _WIN32
#include "app/platform/utf16.h"
#include <windows.h>
#else
#include "support/unprivileged.h"
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {

const std::string SESSION = "2026-12-17 14:30:05";
const std::string FRESH = std::string(CSV_BOM) + CSV_HEADER + "\n";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// One timing of drop `drop` of spray 3, recorded as the window does it.
Notebook::Outcome record(Notebook& n, int drop) {
  Stopwatch s = timed(100 + drop, 0, 1.0, drop);
  return n.record({3, drop, "1", MOVES_DOWN, SESSION}, s);
}

size_t rows_in(const std::string& path) { return read_csv(file_bytes(path)).rows.size(); }

// The names in a folder, but `except` and the lock file that Windows
// keeps in the notebook's folder.
std::vector<std::string> names_in(const std::string& folder, const std::string& except = "") {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(fs::u8path(folder))) {
    const std::string name = e.path().filename().u8string();
    if (name != except && name != "tolvane.lock") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

#ifndef _WIN32
// Lines of a text.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}
#endif

class NotebookFiles : public ::testing::Test {
protected:
  Scratch_Folder scratch;
  std::string folder = scratch / "tolvane";
  std::string path = folder + "/medidas.csv";
};

}  // namespace

// A copy that runs without the folder's lock shows the rows of the file but
// may not change it: deleting one of them, or starting a new notebook, would
// say it was done while the file keeps everything for the next start.
// Rows it recorded itself live in its memory only and may be deleted there.
TEST_F(NotebookFiles, ACopyWithoutTheLockRefusesToChangeTheFile) {
  Notebook first;
  first.open(path);
  ASSERT_TRUE(record(first, 1).done);
  ASSERT_TRUE(record(first, 2).done);
  const std::string before = file_bytes(path);

  Notebook second;
  second.open(path);
  ASSERT_FALSE(second.saving());
  ASSERT_EQ(second.rows().size(), 2u);
  const Notebook::Outcome removed = second.remove(0);
  EXPECT_FALSE(removed.done) << removed.message;
  EXPECT_TRUE(contains(removed.message, "outra c\xC3\xB3pia")) << removed.message;
  const Notebook::Outcome fresh = second.start_new();
  EXPECT_FALSE(fresh.done) << fresh.message;
  EXPECT_TRUE(contains(fresh.message, "outra c\xC3\xB3pia")) << fresh.message;
  EXPECT_EQ(second.rows().size(), 2u);

  ASSERT_TRUE(record(second, 3).done);
  EXPECT_TRUE(second.remove(2).done) << "a row only in this copy's memory";
  EXPECT_FALSE(second.start_new().done);
  EXPECT_EQ(file_bytes(path), before);
  EXPECT_EQ(names_in(folder), std::vector<std::string>{"medidas.csv"});
}

#ifndef _WIN32
// Whatever keeps a copy from the lock, it runs as the second copy does: a
// folder that cannot even be opened to be locked (write and enter only)
// used to leave the copy writing without any lock.
TEST_F(NotebookFiles, AnyLockFailureMeansReadOnly) {
  const std::vector<std::string> seen = lines_of(as_unprivileged(scratch.path, [&] {
    {
      Notebook n;
      n.open(path);
      record(n, 1);
    }
    ::chmod(folder.c_str(), 0300);
    std::string report;
    {
      Notebook n;
      n.open(path);
      report = n.autosave_status() + "\n" + std::to_string(n.rows().size()) + "\n";
      report += record(n, 2).done ? "recorded" : "not recorded";
      report += n.saving() ? " and saved\n" : " in memory\n";
      report += n.remove(0).done ? "deleted" : "refused";
    }
    report += "\n" + std::to_string(rows_in(path));
    ::chmod(folder.c_str(), 0700);
    return report;
  }));
  ASSERT_EQ(seen.size(), 5u) << seen[0];
  EXPECT_TRUE(contains(seen[0], "aqui as medidas aparecem, mas as novas n\xC3\xA3o s\xC3\xA3o salvas")) << seen[0];
  EXPECT_TRUE(contains(seen[0], "sem permiss\xC3\xA3o")) << seen[0];
  EXPECT_EQ(seen[1], "1") << "the rows are shown";
  EXPECT_EQ(seen[2], "recorded in memory");
  EXPECT_EQ(seen[3], "refused");
  EXPECT_EQ(seen[4], "1") << "the file is as the first copy left it";
}

// The file cannot be made where the folder may not be written: the cause
// given is the permission, not "it does not exist".
TEST_F(NotebookFiles, APermissionProblemIsCalledOne) {
  const std::string problem = as_unprivileged(scratch.path, [&] {
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 0500);
    Notebook_File f;
    const std::string p = f.open(path).problem;
    ::chmod(folder.c_str(), 0700);
    return p;
  });
  EXPECT_TRUE(contains(problem, "sem permiss\xC3\xA3o")) << problem;
  EXPECT_FALSE(contains(problem, "n\xC3\xA3o existe")) << problem;
}
#else
// A spreadsheet that has the notebook's file open lets others read it but
// not write it (nor replace, nor rename it): the program shows the rows,
// saves nothing, and says why in words a student understands.
TEST_F(NotebookFiles, AFileASpreadsheetHoldsOpen) {
  {
    Notebook n;
    n.open(path);
    ASSERT_TRUE(record(n, 1).done);
  }
  const HANDLE spreadsheet =
      CreateFileW(utf16_of(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(spreadsheet, INVALID_HANDLE_VALUE);
  const std::string before = file_bytes(path);
  {
    Notebook n;
    n.open(path);
    EXPECT_FALSE(n.saving());
    EXPECT_TRUE(contains(n.autosave_status(), "em uso por outro programa")) << n.autosave_status();
    EXPECT_EQ(n.rows().size(), 1u);
    EXPECT_TRUE(record(n, 2).done) << "kept in memory";
  }
  CloseHandle(spreadsheet);
  EXPECT_EQ(file_bytes(path), before);

  // Closed again, the file is the notebook's once more.
  Notebook n;
  n.open(path);
  EXPECT_TRUE(n.saving()) << n.autosave_status();
  EXPECT_TRUE(record(n, 3).done);
  EXPECT_EQ(rows_in(path), 2u);
}
#endif

// Windows removes and renames no file the program holds open (nor its
// folder): the file stays whole, in its place, and the lesson goes on.
#ifdef _WIN32
TEST_F(NotebookFiles, TheOpenFileCannotBeRemovedOrMoved) {
  Notebook n;
  n.open(path);
  ASSERT_TRUE(record(n, 1).done);
  std::error_code refused;
  EXPECT_FALSE(fs::remove(fs::u8path(path), refused));
  fs::rename(fs::u8path(path), fs::u8path(folder + "/aula-1.csv"), refused);
  EXPECT_TRUE(refused);
  EXPECT_TRUE(record(n, 2).done);
  EXPECT_TRUE(n.saving()) << n.autosave_status();
  EXPECT_EQ(rows_in(path), 2u);
  // Its own replacing and renaming still work: deleting a row rewrites the
  // file, a new notebook puts the old one aside.
  ASSERT_TRUE(n.remove(0).done);
  EXPECT_EQ(rows_in(path), 1u);
  ASSERT_TRUE(n.start_new().done);
  EXPECT_EQ(rows_in(path), 0u);
  EXPECT_TRUE(record(n, 3).done);
  EXPECT_EQ(rows_in(path), 1u);
}
#else
// "rm" or "mv" of the file, or of its folder, while the program runs: the
// next change notices that the open file is no longer the one at the path,
// says so, and writes the whole notebook there again; autosave goes on.
TEST_F(NotebookFiles, AFileRemovedOrMovedDuringALessonIsWrittenAgain) {
  const struct {
    const char* what;
    std::function<void(const std::string& folder)> act;
  } cases[] = {
      {"file removed", [](const std::string& f) { fs::remove(f + "/medidas.csv"); }},
      {"file renamed", [](const std::string& f) { fs::rename(f + "/medidas.csv", f + "/aula-1.csv"); }},
      {"folder removed", [](const std::string& f) { fs::remove_all(f); }},
      {"folder renamed", [](const std::string& f) { fs::rename(f, f + "-antiga"); }},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string where = scratch / ("caso" + std::to_string(++round) + "/tolvane");
    const std::string file = where + "/medidas.csv";
    Notebook n;
    n.open(file);
    ASSERT_TRUE(record(n, 1).done);
    c.act(where);

    const Notebook::Outcome o = record(n, 2);
    EXPECT_TRUE(o.done);
    EXPECT_TRUE(contains(o.message, "apagado ou movido")) << o.message;
    EXPECT_TRUE(n.saving()) << n.autosave_status();
    EXPECT_EQ(rows_in(file), 2u);
    EXPECT_FALSE(contains(record(n, 3).message, "apagado")) << "the file is in place again";
    EXPECT_EQ(rows_in(file), 3u);

    // Deleting a row rewrites the file at the path too.
    fs::remove(file);
    const Notebook::Outcome removed = n.remove(0);
    EXPECT_TRUE(removed.done);
    EXPECT_TRUE(contains(removed.message, "apagado ou movido")) << removed.message;
    EXPECT_EQ(rows_in(file), 2u);
    EXPECT_TRUE(record(n, 4).done);
    EXPECT_EQ(rows_in(file), 3u);
  }
}
#endif

#ifndef _WIN32
// Rows were written to the file, then writing failed (the process may not
// grow files any more): autosave is off. The file holds rows this copy can
// no longer change, so "Novo caderno…" is refused rather than dropping
// them from view while the file brings them back.
TEST_F(NotebookFiles, NoNewNotebookWhileTheFileCannotBeChanged) {
  Notebook n;
  n.open(path);
  ASSERT_TRUE(record(n, 1).done);
  const std::string before = file_bytes(path);

  {
    Write_Limit limit((long long)before.size() + 10);
    record(n, 2);
  }
  ASSERT_FALSE(n.saving());

  const Notebook::Outcome o = n.start_new();
  EXPECT_FALSE(o.done) << o.message;
  EXPECT_TRUE(contains(o.message, "n\xC3\xA3o pode alterar")) << o.message;
  EXPECT_EQ(n.rows().size(), 2u);
  EXPECT_FALSE(n.remove(0).done) << "a row of the file";
  EXPECT_TRUE(n.remove(1).done) << "the row that only the memory holds";
  EXPECT_EQ(file_bytes(path), before);
}
#endif

#ifndef _WIN32
// Windows' symbolic links need a privilege that classroom users seldom
// have, and Wine, which runs these tests, cannot make them.

// The autosave file is never opened through a symbolic link: a link in its
// place (to a teacher's file, or to nowhere) is reported and left alone,
// and the notebook runs without autosave. "Novo caderno…" then first keeps
// the rows that exist only in memory in a dated file of their own.
TEST_F(NotebookFiles, TheAutosaveFileIsNeverALink) {
  const std::string teachers = scratch / "notas.csv";
  for (bool to_nowhere : {false, true}) {
    SCOPED_TRACE(to_nowhere ? "a link to nothing" : "a link to a file");
    fs::remove_all(folder);
    fs::remove(teachers);
    fs::create_directories(folder);
    if (!to_nowhere) write_bytes(teachers, "Ana;10\n");
    fs::create_symlink(teachers, path);

    Notebook n;
    n.open(path);
    EXPECT_FALSE(n.saving());
    EXPECT_TRUE(contains(n.autosave_status(), "link simb\xC3\xB3lico")) << n.autosave_status();
    EXPECT_TRUE(n.rows().empty());
    ASSERT_TRUE(record(n, 1).done);
    EXPECT_EQ(file_bytes(teachers), to_nowhere ? "" : "Ana;10\n");
    EXPECT_EQ(fs::exists(teachers), !to_nowhere);
    EXPECT_TRUE(fs::is_symlink(path));

    const Notebook::Outcome o = n.start_new();
    ASSERT_TRUE(o.done) << o.message;
    EXPECT_TRUE(n.rows().empty());
    const std::vector<std::string> kept = names_in(folder, "medidas.csv");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(contains(o.message, kept[0])) << o.message;
    EXPECT_EQ(rows_in(folder + "/" + kept[0]), 1u);
  }
}

#endif

// A file with the notebook's name but without its header is someone
// else's: it is kept as it was under another name, a new notebook begins
// beside it, and the student is told.
TEST_F(NotebookFiles, AFileThatIsNotANotebookIsPutAside) {
  fs::create_directories(folder);
  const std::string foreign = "nome;nota\nAna;10\n";
  write_bytes(path, foreign);
  Notebook n;
  n.open(path);
  ASSERT_TRUE(n.saving()) << n.autosave_status();
  EXPECT_TRUE(n.rows().empty());
  const std::vector<std::string> kept = names_in(folder, "medidas.csv");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(kept[0].rfind("medidas-desconhecido-20", 0) == 0) << kept[0];
  EXPECT_EQ(file_bytes(folder + "/" + kept[0]), foreign);
  EXPECT_TRUE(contains(n.notice(), "n\xC3\xA3o era um caderno")) << n.notice();
  EXPECT_TRUE(contains(n.notice(), kept[0])) << n.notice();
  EXPECT_EQ(file_bytes(path), FRESH);
  ASSERT_TRUE(record(n, 1).done);
  EXPECT_EQ(rows_in(path), 1u);
}

// A crash while a new file's header was written left part of it: the
// header is completed, so that the file stays a notebook (it used to stay
// headerless for good, one damaged line more at every start).
TEST_F(NotebookFiles, AHeaderCutShortByACrashIsWrittenBack) {
  fs::create_directories(folder);
  for (size_t cut : {size_t(2), size_t(3), size_t(20), FRESH.size() - 1}) {
    SCOPED_TRACE(cut);
    write_bytes(path, FRESH.substr(0, cut));
    {
      Notebook n;
      n.open(path);
      ASSERT_TRUE(n.saving()) << n.autosave_status();
      EXPECT_EQ(file_bytes(path), FRESH);
      ASSERT_TRUE(record(n, 1).done);
    }
    Notebook_File f;
    const Notebook_File::Opened o = f.open(path);
    EXPECT_EQ(o.rows.size(), 1u);
    EXPECT_EQ(o.damaged, 0);
  }
}

// A crash between writing a file and renaming it leaves a hidden file
// behind; the next start clears those of its folder, but not one written
// in the last minute (another copy may be writing it) nor anything else.
TEST_F(NotebookFiles, LeftoversOfACrashAreClearedWhenTheFolderIsOpened) {
  fs::create_directories(folder);
  write_bytes(path, FRESH);
  const auto an_hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const char* leftover : {".tolvane-Zz9Yy8", "medidas.csv.tmp-a1B2c3"}) {
    write_bytes(folder + "/" + leftover, "meio arquivo");
    fs::last_write_time(folder + "/" + leftover, an_hour_ago);
  }
  for (const char* other : {"notas.tmp-12", "turma.tmp-abcdefg", "turma.csv", ".tolvane-cfg"}) {
    write_bytes(folder + "/" + other, "de outro");
    fs::last_write_time(folder + "/" + other, an_hour_ago);
  }
  write_bytes(folder + "/.tolvane-Qq1Ww2", "sendo escrito agora");

  Notebook n;
  n.open(path);
  EXPECT_TRUE(n.saving());
  EXPECT_EQ(names_in(folder), (std::vector<std::string>{".tolvane-Qq1Ww2", ".tolvane-cfg", "medidas.csv",
                                                        "notas.tmp-12", "turma.csv", "turma.tmp-abcdefg"}));
}

// An export replaces the file the teacher chose as one step: under any name
// the disk allows, and through a symbolic link to the file it leads to
// (which keeps its permissions), leaving the link a link.
TEST_F(NotebookFiles, ExportsKeepTheFilesTheTeacherChose) {
  Notebook n;
  n.open(path);
  ASSERT_TRUE(record(n, 1).done);
  const std::string document = csv_document(n.rows());

  const std::string long_name = scratch / (std::string(246, 'a') + ".csv");
  Notebook::Outcome o = n.export_to(long_name);
  EXPECT_TRUE(o.done) << o.message;
  EXPECT_EQ(file_bytes(long_name), document);

#ifndef _WIN32
  fs::create_directories(scratch / "turmas");
  const std::string target = scratch / "turmas/turma-a.csv";
  write_bytes(target, "antes");
  ::chmod(target.c_str(), 0640);
  fs::create_symlink("turmas/turma-a.csv", scratch / "atalho.csv");
  o = n.export_to(scratch / "atalho.csv");
  EXPECT_TRUE(o.done) << o.message;
  EXPECT_TRUE(fs::is_symlink(scratch / "atalho.csv"));
  EXPECT_EQ(file_bytes(target), document);
  struct stat st;
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // A chain of links whose last leads to nothing yet: the file is made there.
  fs::create_symlink(scratch / "nova.csv", scratch / "elo2.csv");
  fs::create_symlink("elo2.csv", scratch / "elo1.csv");
  o = n.export_to(scratch / "elo1.csv");
  EXPECT_TRUE(o.done) << o.message;
  EXPECT_EQ(file_bytes(scratch / "nova.csv"), document);
  EXPECT_TRUE(fs::is_symlink(scratch / "elo1.csv") && fs::is_symlink(scratch / "elo2.csv"));
#endif

  for (const std::string& name : names_in(scratch.path)) EXPECT_NE(name.rfind(".tolvane-", 0), 0u) << name;
}
