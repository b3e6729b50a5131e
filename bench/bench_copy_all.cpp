// Select all + Copy of a long generated document (text, tables, lists; about
// 5 MB) in a 1250 x 950 viewer, against the cheapest plain text Qt gives of
// the same selection, put on the clipboard: a QTextBrowser of the same size
// holding the same document selects all, and the document's plain text
// (QTextDocument::toPlainText, which all of it selected stands for) goes onto
// the clipboard. Qt's other plain texts of the selection, the cursor's
// selectedText and the selection's document fragment, are timed for the
// table. The document's accented letters are the same bytes in code page
// 1250 and in Latin-1, so both sides read the same characters.
#include <QClipboard>
#include <QGuiApplication>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_check.h"
#include "bench/bench_clock.h"
#include "bench/bench_words.h"
#include "html/viewer/doc_viewer.h"
#include "platform/gui/application.h"
#include "platform/gui/form.h"

namespace {

constexpr int kWidth = 1250, kHeight = 950;
constexpr std::size_t kBytes = 5 * 1024 * 1024;

// Words with letters of the page's upper half that Latin-1 holds at the same
// byte, among the plain ones.
const char* AccentedWord(unsigned n) {
  static constexpr const char* words[] = {"\xE1rie", "m\xE9no", "v\xFDkon", "\xFA\x64\x61j", "b\xEDl\xFD", "t\xF3n"};
  return words[n % std::size(words)];
}

std::string Sentence(bench::WordStream& words, unsigned& n, int count) {
  std::string text;
  for (int w = 0; w < count; ++w, ++n) {
    if (w > 0) text += ' ';
    text += n % 9 == 4 ? AccentedWord(n) : words.Next();
  }
  return text;
}

// Sections of a heading, paragraphs, and every few sections a table or a list.
std::string LongDocument() {
  std::string html = "<HTML><HEAD><TITLE>Copy</TITLE></HEAD><BODY>\n";
  bench::WordStream words;
  unsigned n = 0;
  for (int section = 0; html.size() < kBytes; ++section) {
    html += "<H2>" + std::to_string(section) + " " + Sentence(words, n, 3) + "</H2>\n";
    for (int p = 0; p < 3; ++p) html += "<P>" + Sentence(words, n, 40 + (section + p) % 50) + "</P>\n";
    if (section % 3 == 0) {
      html += "<TABLE BORDER=1>\n";
      for (int r = 0; r < 6; ++r) {
        html += "<TR>";
        for (int c = 0; c < 4; ++c) html += "<TD>" + Sentence(words, n, 1 + (r + c) % 3) + "</TD>";
        html += "</TR>\n";
      }
      html += "</TABLE>\n";
    } else if (section % 3 == 1) {
      html += section % 2 ? "<OL>\n" : "<UL>\n";
      for (int i = 0; i < 5; ++i) html += "<LI>" + Sentence(words, n, 4 + i) + "\n";
      html += section % 2 ? "</OL>\n" : "</UL>\n";
    }
  }
  return html + "</BODY></HTML>\n";
}

}  // namespace

int main() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  cl::EnsureQtApplication();
  const std::string html = LongDocument();
  QClipboard* const clipboard = QGuiApplication::clipboard();

  cl::TForm form(nullptr);
  form.SetBounds(0, 0, kWidth, kHeight);
  html::TDocViewer* const viewer = cl::Make<html::TDocViewer>(form);
  viewer->SetParent(&form);
  viewer->SetBounds(0, 0, kWidth, kHeight);
  form.Show();
  bench::Must("loading the document", [&] { viewer->LoadFromBuffer(html.data(), static_cast<int32_t>(html.size())); });
  cl::Application().ProcessMessages();
  bench::Require(viewer->DocHeight() > kHeight, "the document did not open in the viewer");
  const double ours = bench::BestOf(bench::kRuns, [&] {
    viewer->SelectAll();
    viewer->CopyToClipboard();
  });
  const qsizetype oursLength = clipboard->text().size();
  form.Hide();

  QTextBrowser browser;
  browser.resize(kWidth, kHeight);
  browser.setHtml(QString::fromLatin1(html.data(), static_cast<qsizetype>(html.size())));
  browser.show();
  cl::Application().ProcessMessages();
  const double qt = bench::BestOf(bench::kRuns, [&] {
    browser.selectAll();
    clipboard->setText(browser.document()->toPlainText());
  });
  const qsizetype qtLength = clipboard->text().size();
  const double qtSelected = bench::BestOf(bench::kRuns, [&] {
    browser.selectAll();
    clipboard->setText(browser.textCursor().selectedText());
  });
  const double qtFragment = bench::BestOf(bench::kRuns, [&] {
    browser.selectAll();
    clipboard->setText(browser.textCursor().selection().toPlainText());
  });
  bench::Require(oursLength > 0, "the viewer copied nothing");
  bench::Require(qtLength > 0, "Qt copied nothing");

  bench::PrintClock();
  std::printf("document: %zu bytes, view %d x %d\n", html.size(), kWidth, kHeight);
  std::printf("%-44s %12s %10s\n", "select all + copy", "characters", "ms");
  std::printf("%-44s %12lld %10.1f\n", "ours (TDocViewer)", static_cast<long long>(oursLength), ours * 1000);
  std::printf("%-44s %12lld %10.1f\n", "Qt document's toPlainText", static_cast<long long>(qtLength), qt * 1000);
  std::printf("%-44s %12s %10.1f\n", "Qt cursor's selectedText", "", qtSelected * 1000);
  std::printf("%-44s %12s %10.1f\n", "Qt selection fragment's toPlainText", "", qtFragment * 1000);
  std::printf("RATIO copy_all_vs_qt_to_plain_text %.2f\n", ours / qt);
  return 0;
}
