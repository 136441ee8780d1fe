// The teacher's pages (guide, lesson plan, student worksheet), as written in
// Markdown and as built into HTML: what a printed or opened page must have,
// and numbers written the Brazilian way, with a decimal comma. "1.065" reads
// as one thousand and sixty-five in Portuguese.
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const PAGES[] = {"guia-do-professor", "plano-de-aula", "folha-do-aluno", "folha-do-aluno-raios-x"};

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
  // The lesson links the three pages to one another.
  EXPECT_NE(html.find("href=\"plano-de-aula.html\""), std::string::npos);
  EXPECT_NE(html.find("href=\"folha-do-aluno.html\""), std::string::npos);
  EXPECT_NE(html.find("href=\"folha-do-aluno-raios-x.html\""), std::string::npos);
}

}  // namespace
