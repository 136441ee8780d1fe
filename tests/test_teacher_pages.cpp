// The teacher's pages (guide, lesson plan, student worksheets, quiz, answer
// keys, rubric), as written in Markdown and as built into HTML: what a
// printed or opened page must have, and numbers written the Brazilian way,
// with a decimal comma. "1.065" reads as one thousand and sixty-five in
// Portuguese. (That the handouts print on one A4 page each is checked by
// printing them: tests/pages/print_handouts.sh.)
#include "app/model/model_options.h"
#include "app/notebook/model_summary.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const PAGES[] = {"guia-do-professor", "plano-de-aula", "folha-do-aluno", "folha-do-aluno-raios-x",
                             "questionario",      "gabarito",      "rubrica"};

std::string source(const std::string& page) { return file_bytes(std::string(TEACHER_PAGES_SOURCE) + "/" + page + ".md"); }
std::string built(const std::string& page) { return file_bytes(std::string(TEACHER_PAGES_BUILT) + "/" + page + ".html"); }

std::string replace_all(std::string text, const std::regex& pattern, const char* with = "") {
  return std::regex_replace(text, pattern, with);
}

// The text a reader of a Markdown page sees: without code spans (file names,
// commands) and without the targets of links and pictures. Code blocks stay:
// in these pages they hold formulas, which the reader reads.
std::string markdown_reader_text(const std::string& md) {
  std::string text = replace_all(md, std::regex("`[^`\n]*`"));
  return replace_all(text, std::regex("\\]\\([^)\n]*\\)"), "]");
}

// The text a reader of an HTML page sees: without the stylesheet, the tags
// and their attributes (links, pictures), and code spans; code blocks
// (<pre><code>) stay, as in the Markdown.
std::string html_reader_text(const std::string& html) {
  std::string text = replace_all(html, std::regex("<style>[^]*?</style>"));
  text = replace_all(text, std::regex("<pre><code[^>]*>"), "<pre>");
  text = replace_all(text, std::regex("</code></pre>"), "</pre>");
  text = replace_all(text, std::regex("<code>[^<]*</code>"));
  return replace_all(text, std::regex("<[^>]*>"));
}

// Every number of the text written with a decimal point, in its context.
std::vector<std::string> dotted_decimals(const std::string& text) {
  std::vector<std::string> found;
  const std::regex number("[0-9]+\\.[0-9]+");
  for (std::sregex_iterator m(text.begin(), text.end(), number), end; m != end; ++m) {
    const size_t from = size_t(std::max<long>(0, m->position() - 25));
    found.push_back(text.substr(from, size_t(m->position()) - from + m->length() + 25));
  }
  return found;
}

TEST(TeacherPages, DottedDecimalsAreFoundInTheReadersTextOnly) {
  const struct {
    const char* text;
    bool markdown, flagged;
  } cases[] = {
      {"densidade 1.065 ao abrir", true, true},
      {"a escala vai de 0.0 a 5.0", true, true},
      {"fórmula:\n\n    v = 1.5 mm/s\n", true, true},
      {"densidade 1,065 g/cm³, 59\u00a0900 V/m, 2019.", true, false},
      {"o arquivo `medidas-1.0.csv`", true, false},
      {"![a janela](window-1.2.png) e [o plano](v2.0/plano.md)", true, false},
      {"<p>tensão 299.5 V</p>", false, true},
      {"<pre><code>q = 1.6 × 10⁻¹⁹ C\n</code></pre>", false, true},
      {"<p>veja <code>tolvane-1.0.0</code></p>", false, false},
      {"<img src=\"window-1.2.png\" alt=\"a janela\"><a href=\"v1.0.html\">1,065</a>", false, false},
      {"<style>body { line-height: 1.45; }</style><p>1,45</p>", false, false},
  };
  for (const auto& c : cases) {
    const std::string text = c.markdown ? markdown_reader_text(c.text) : html_reader_text(c.text);
    EXPECT_EQ(!dotted_decimals(text).empty(), c.flagged) << c.text;
  }
}

TEST(TeacherPages, NumbersHaveDecimalCommas) {
  for (const char* page : PAGES) {
    const std::string md = file_bytes(std::string(TEACHER_PAGES_SOURCE) + "/" + page + ".md");
    const std::string html = file_bytes(std::string(TEACHER_PAGES_BUILT) + "/" + page + ".html");
    ASSERT_FALSE(md.empty()) << page;
    ASSERT_FALSE(html.empty()) << page;
    for (const std::string& n : dotted_decimals(markdown_reader_text(md))) ADD_FAILURE() << page << ".md: ..." << n << "...";
    for (const std::string& n : dotted_decimals(html_reader_text(html)))
      ADD_FAILURE() << page << ".html: ..." << n << "...";
  }
}

TEST(TeacherPages, BuiltPagesAreStandaloneAndPrintable) {
  for (const char* page : PAGES) {
    SCOPED_TRACE(page);
    const std::string folder = TEACHER_PAGES_BUILT;
    const std::string html = file_bytes(folder + "/" + page + ".html");
    EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"pt-BR\">", 0), 0u);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_TRUE(std::regex_search(html, std::regex("<title>[^<]+</title>")));
    EXPECT_NE(html.find("@media print"), std::string::npos);
    EXPECT_NE(html.find("</body>\n</html>"), std::string::npos);
    // Every picture and link of the page leads to a file beside it: the
    // links between the pages to their HTML, never to the Markdown.
    const std::regex local("(src|href)=\"([^\":#]+)\"");
    for (std::sregex_iterator m(html.begin(), html.end(), local), end; m != end; ++m) {
      const std::string target = (*m)[2];
      EXPECT_TRUE(fs::is_regular_file(folder + "/" + target)) << target;
      EXPECT_EQ(fs::path(target).extension() == ".md", false) << target;
    }
  }
}

TEST(TeacherPages, TheGuideGivesTheExactElementaryCharge) {
  const std::string html = file_bytes(std::string(TEACHER_PAGES_BUILT) + "/guia-do-professor.html");
  EXPECT_NE(html.find("e = 1,602176634 × 10⁻¹⁹ C"), std::string::npos);
  // The program's own unit of charge is named as such, beside it.
  EXPECT_NE(html.find("1,60217646 × 10⁻¹⁹ C"), std::string::npos);
  // The guide leads to every other page of the lesson.
  for (const char* page : PAGES) {
    if (std::string(page) == "guia-do-professor") continue;
    EXPECT_NE(html.find("href=\"" + std::string(page) + ".html\""), std::string::npos) << page;
  }
}

// The text of a Markdown page from the heading `from` (a line "## ...")
// to the next heading of that level, or to the end.
std::string section(const std::string& md, const std::string& from) {
  const size_t start = md.find("\n" + from + "\n");
  if (start == std::string::npos) return "";
  const size_t end = md.find("\n## ", start + 1);
  return md.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The numbered items of a Markdown text ("1. ...", at a line's start), in
// order, each with the text up to the next one.
std::vector<std::string> numbered_items(const std::string& md) {
  std::vector<std::string> items;
  const std::regex item("\n([0-9]+)\\. ");
  std::vector<std::pair<size_t, int>> starts;
  for (std::sregex_iterator m(md.begin(), md.end(), item), end; m != end; ++m)
    starts.push_back({size_t(m->position()), std::stoi((*m)[1])});
  for (size_t i = 0; i < starts.size(); i++) {
    EXPECT_EQ(starts[i].second, int(i + 1)) << "numbered out of order";
    const size_t to = i + 1 < starts.size() ? starts[i + 1].first : md.size();
    items.push_back(md.substr(starts[i].first, to - starts[i].first));
  }
  return items;
}

// The quiz has 6 to 8 questions, and its key answers each of them, in
// order, with one of the question's own choices (or as an open question
// where the question has no choices).
TEST(TeacherPages, TheQuizKeyAnswersEveryQuestionWithOneOfItsChoices) {
  const std::vector<std::string> questions = numbered_items(source("questionario"));
  EXPECT_GE(questions.size(), 6u);
  EXPECT_LE(questions.size(), 8u);
  const std::string key = section(source("gabarito"), "## Questionário (antes e depois da aula)");
  ASSERT_FALSE(key.empty());
  // One table row per question: "| N | answer | why | ... |".
  const std::regex row("\n\\| ([0-9]+) \\| ([^|]+) \\|");
  std::vector<std::pair<int, std::string>> answers;
  for (std::sregex_iterator m(key.begin(), key.end(), row), end; m != end; ++m)
    answers.push_back({std::stoi((*m)[1]), std::string((*m)[2])});
  ASSERT_EQ(answers.size(), questions.size());
  for (size_t i = 0; i < questions.size(); i++) {
    SCOPED_TRACE("question " + std::to_string(i + 1));
    EXPECT_EQ(answers[i].first, int(i + 1));
    const bool has_choices = questions[i].find("( ) a) ") != std::string::npos;
    if (has_choices) {
      EXPECT_NE(questions[i].find("( ) " + answers[i].second + ") "), std::string::npos) << answers[i].second;
    } else {
      EXPECT_EQ(answers[i].second, "aberta");
    }
  }
  // The score the quiz's header asks for is out of its questions.
  EXPECT_NE(source("questionario").find("de " + std::to_string(questions.size())), std::string::npos);
}

// Each worksheet's questions have their answers in the key, one numbered
// answer per question.
TEST(TeacherPages, TheKeysAnswerBothWorksheetsQuestions) {
  const std::string key = source("gabarito");
  const struct {
    const char* page;
    const char* key_section;
  } sheets[] = {
      {"folha-do-aluno", "## Folha do aluno"},
      {"folha-do-aluno-raios-x", "## Folha do aluno com raios X"},
  };
  for (const auto& sheet : sheets) {
    SCOPED_TRACE(sheet.page);
    const std::string questions = section(source(sheet.page), "## Questões (responda no verso)");
    ASSERT_FALSE(questions.empty());
    const std::string answers = section(key, sheet.key_section);
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(numbered_items(answers).size(), numbered_items(questions).size());
  }
}

// The words of a text, one space between them: Markdown wraps its lines
// anywhere.
std::string one_line(const std::string& text) { return std::regex_replace(text, std::regex("\\s+"), " "); }

// The viscosity changes with the teacher's options (Sutherland's law), so
// the X-ray worksheet leaves it blank to be copied from the notebook's line
// of the model, which it quotes as the notebook shows it; no page prints
// the fixed value as the one to use then.
TEST(TeacherPages, TheXRayWorksheetTakesTheViscosityFromTheNotebook) {
  const std::string sheet = one_line(source("folha-do-aluno-raios-x"));
  EXPECT_NE(sheet.find("η = ____"), std::string::npos);
  const std::string clean_line = model_summary(Model_Options());
  EXPECT_NE(sheet.find("\"" + clean_line + "\""), std::string::npos) << clean_line;
  EXPECT_NE(one_line(source("guia-do-professor")).find("\"" + clean_line + "\""), std::string::npos) << clean_line;
  Model_Options sutherland;
  sutherland.sutherland = true;
  EXPECT_NE(one_line(source("guia-do-professor")).find("\"" + model_summary(sutherland) + "\""), std::string::npos)
      << model_summary(sutherland);
}

// Step 3 of the first worksheet asks whether the drop rises or falls: its
// table has the column to write it in.
TEST(TeacherPages, TheFirstWorksheetsTableAsksWhetherTheDropRisesOrFalls) {
  const std::string html = built("folha-do-aluno");
  EXPECT_NE(html.find("<th>sobe ou desce</th>"), std::string::npos);
  EXPECT_NE(source("folha-do-aluno").find("se ela sobe ou desce"), std::string::npos);
}

}  // namespace
