// Parses, lays out and shows documents holding 1,000 and 2,000 form controls
// of mixed kinds in a viewer on Qt's offscreen platform, then times one
// full-screen scroll with the controls moving. The document of twice the
// controls should take about twice the time, not four times.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_check.h"
#include "bench/bench_clock.h"
#include "html/parse/document_parser.h"
#include "html/viewer/doc_viewer.h"
#include "html/viewer/paint_panel.h"
#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/handler_guard.h"

using namespace html;

namespace {

// Six kinds in turn, a few words between them, a new paragraph now and then.
std::string FormDocument(int controls) {
  std::string html = "<HTML><BODY><FORM ACTION=go METHOD=post>";
  for (int i = 0; i < controls; ++i) {
    const std::string name = "n" + std::to_string(i);
    // The kinds repeat every six controls, so 1000 controls give 167 each of the first four kinds
    // and 166 each of the submit buttons and text areas (1000 = 6 * 166 + 4).
    switch (i % 6) {
      case 0: html += "<INPUT NAME=" + name + " VALUE=text SIZE=12>"; break;
      // Checkboxes fall at i = 1, 7, 13, 19 and so on, where i % 4 is 1, 3, 1, 3, so every other
      // checkbox starts checked.
      case 1: html += "<INPUT TYPE=checkbox NAME=" + name + (i % 4 == 1 ? " CHECKED>" : ">"); break;
      // Radios fall at i = 2, 8, 14, 20 and so on, and i / 12 gives 0, 0, 1, 1, so each group name
      // is shared by two buttons.
      case 2: html += "<INPUT TYPE=radio NAME=r" + std::to_string(i / 12) + " VALUE=" + name + ">"; break;
      case 3:
        html += "<SELECT NAME=" + name + "><OPTION>one<OPTION SELECTED>two<OPTION>three</SELECT>";
        break;
      case 4: html += "<INPUT TYPE=submit NAME=" + name + " VALUE=Send>"; break;
      case 5: html += "<TEXTAREA NAME=" + name + " ROWS=2 COLS=16>first\nsecond</TEXTAREA>"; break;
    }
    html += " label words " + std::to_string(i) + " ";
    // A paragraph break follows controls 3, 7, 11 and so on, so each paragraph holds four
    // controls.
    if (i % 4 == 3) html += "<P>";
  }
  return html + "</FORM></BODY></HTML>";
}

struct Bench {
  cl::TForm window{nullptr};
  TDocViewer* viewer = nullptr;

  Bench() {
    window.SetBounds(0, 0, 820, 640);
    viewer = cl::Make<TDocViewer>(window);
    viewer->SetParent(&window);
    viewer->SetBounds(0, 0, 800, 600);
    // The parser is set before any load, since every later LoadFromBuffer goes through this
    // viewer.
    viewer->Parser = ParseDocument;
    window.Show();
    // Pending window events are handled here so that showing the window is not counted in the
    // first timed load.
    cl::Application().ProcessMessages();
  }
  void Clear() {
    viewer->Clear();
    cl::Application().ProcessMessages();
    // FreeReleased runs after the messages, so what clearing released is freed inside Clear and is
    // counted when ClearTime times it.
    cl::FreeReleased();
  }
  int Controls() const {
    const auto& sections = viewer->SectionList();
    // A viewer with no control list, as after Clear, counts 0 and not a failure, which ClearTime
    // relies on.
    return sections.AllControls ? sections.AllControls->Count() : 0;
  }
  // Parse, layout and the first paint with every visible control placed;
  // the document must hold them all.
  double Show(const std::string& html, int controls) {
    double seconds = 0;
    bench::Must("loading a form document", [&] {
      // The first step, Clear, is not timed, so each timed load starts from an empty viewer.
      seconds = bench::BestOf(
          bench::kRuns, [&] { Clear(); },
          [&] {
            viewer->LoadFromBuffer(html.data(), static_cast<int32_t>(html.size()));
            viewer->PaintPanel().Repaint();
            cl::Application().ProcessMessages();
          });
    });
    // This checks only the count left by the last run.
    bench::Require(Controls() == controls, "the document holds " + std::to_string(Controls()) + " controls, not " +
                                               std::to_string(controls));
    return seconds;
  }
  // Freeing every control with its document.
  double ClearTime(const std::string& html, int controls) {
    double seconds = 0;
    bool loaded = true;
    bench::Must("loading a form document", [&] {
      seconds = bench::BestOf(
          bench::kRuns,
          [&] {
            viewer->LoadFromBuffer(html.data(), static_cast<int32_t>(html.size()));
            cl::Application().ProcessMessages();
            // The result is combined over every run, so a single short load fails the check and
            // not only the last one.
            loaded = loaded && Controls() == controls;
          },
          [&] { Clear(); });
    });
    bench::Require(loaded, "a form document did not hold its controls");
    bench::Require(Controls() == 0, "clearing left controls");
    return seconds;
  }
  // One page down from the top, painted.
  double Scroll() {
    // The scroll position is set in the same units as the panel height, so moving to page is one
    // full screen down.
    const int32_t page = viewer->PaintPanel().Height();
    // More than two pages are required so that the target position, one page down, can be reached
    // in full.
    bench::Require(viewer->DocHeight() > 2 * page, "the form document is not long enough to scroll");
    return bench::BestOf(
        bench::kRuns,
        [&] {
          // Each run returns to the top untimed, so every timed run scrolls the same distance.
          viewer->SetVScrollBarPosition(0);
          cl::Application().ProcessMessages();
        },
        [&] {
          viewer->SetVScrollBarPosition(page);
          // The repaint and its messages fall inside the timed step, so painting the moved
          // controls is counted.
          viewer->PaintPanel().Repaint();
          cl::Application().ProcessMessages();
        });
  }
};

}  // namespace

int main() {
  // The last argument, 0, keeps any platform already set in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  cl::EnsureQtApplication();
  bench::PrintClock();
  std::printf("%-44s %10s\n", "operation", "ms");
  Bench bench;
  const double small = bench.Show(FormDocument(1000), 1000);
  std::printf("%-44s %10.1f\n", "parse, lay out, show 1000 controls", small * 1e3);
  const double large = bench.Show(FormDocument(2000), 2000);
  std::printf("%-44s %10.1f\n", "parse, lay out, show 2000 controls", large * 1e3);
  // This scrolls the 2000-control document still loaded by the last Show.
  const double scroll = bench.Scroll();
  bench::Require(bench.viewer->VScrollBarPosition() > 0, "the viewer did not scroll");
  std::printf("%-44s %10.1f\n", "one full-screen scroll, 2000 controls", scroll * 1e3);
  const double clear1000 = bench.ClearTime(FormDocument(1000), 1000);
  std::printf("%-44s %10.1f\n", "clear 1000 controls", clear1000 * 1e3);
  const double clear2000 = bench.ClearTime(FormDocument(2000), 2000);
  std::printf("%-44s %10.1f\n", "clear 2000 controls", clear2000 * 1e3);
  bench.Clear();
  // For example, 30 ms for 1000 controls and 62 ms for 2000 gives a ratio of 2.067.
  std::printf("RATIO forms_2000_vs_1000 %.3f\n", large / small);
  return 0;
}
