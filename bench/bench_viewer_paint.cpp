// The viewer's interactive operations on a long generated manual (text,
// tables, lists; about 5 MB) in a 1250 x 950 view, against Qt's QTextBrowser
// showing the same HTML in a view of the same size and doing the same thing:
// a full repaint, a line step and a page step down (with the paint each one
// causes), and ten width changes 1250 <-> 1000 (each laid out in full and
// painted); and the line step on the same manual with a search box at its
// top, a page with a form control. Every operation is followed by processing the events, on both
// sides. Then the same full repaint of the document whose body is repeated
// four times, scrolled to the same screen of its third body, over the 1x
// one: a paint should cost what one screen holds, not what the document
// does. Both show the same pixels, or the benchmark fails.
#include <QAbstractSlider>
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QWidget>


#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/bench_check.h"
#include "bench/bench_clock.h"
#include "bench/bench_long_document.h"
#include "html/viewer/doc_viewer.h"
#include "html/viewer/paint_panel.h"
#include "html/viewer/scroll_bar_32.h"
#include "platform/gui/application.h"
#include "platform/gui/form.h"

namespace {

constexpr int kWidth = 1250, kHeight = 950, kNarrow = 1000;
constexpr std::size_t kBytes = 5 * 1024 * 1024;
constexpr int kRuns = 20;
// A step's cost depends on what the strip it uncovers holds: each run of the
// step cases is this many steps in a row, so that both sides pass over a
// stretch of text, tables and lists alike, and counts their mean.
constexpr int kStepsPerRun = 30;
constexpr int kStepRuns = 5;
// Each run of the resize case is ten width changes of the whole document.
constexpr int kResizeRuns = 3;
constexpr int kWidthChanges = 10;
// The viewer's line step; Qt's bar is given the same steps.
constexpr int kLineStep = 16;

double Ms(double seconds) { return seconds * 1000; }

void ProcessOurs() { cl::Application().ProcessMessages(); }

// Our side: a viewer filling a form, scrolled to the middle of its document.
struct OurView {
  cl::TForm form{nullptr};
  html::TDocViewer* viewer = nullptr;

  explicit OurView(const std::string& html) {
    form.SetBounds(0, 0, kWidth, kHeight);
    viewer = cl::Make<html::TDocViewer>(form);
    viewer->SetParent(&form);
    viewer->SetBounds(0, 0, kWidth, kHeight);
    form.Show();
    bench::Must("loading the document", [&] { viewer->LoadFromBuffer(html.data(), static_cast<int32_t>(html.size())); });
    ProcessOurs();
    bench::Require(viewer->DocHeight() > kHeight, "the document did not open in the viewer");
    ScrollTo(viewer->DocHeight() / 2);
  }

  void ScrollTo(int32_t y) const {
    viewer->SetVScrollBarPosition(y);
    ProcessOurs();
  }

  // What the document's panel shows, scroll bars left out.
  QImage Shown() const {
    QWidget* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) window = w;
    bench::Require(window != nullptr, "the viewer's window is not shown");
    const cl::TControl& panel = viewer->PaintPanel();
    return window->grab().toImage().copy(viewer->Left() + panel.Left(), viewer->Top() + panel.Top(), panel.Width(),
                                         panel.Height());
  }

  double Paint() const {
    return bench::BestOf(kRuns, [&] {
      viewer->PaintPanel().Repaint();
      ProcessOurs();
    });
  }

  // Steps down, as a held arrow or page key.
  double Step(cl::TScrollCode code) const {
    return bench::BestOf(kStepRuns, [&] {
             for (int i = 0; i < kStepsPerRun; ++i) {
               viewer->VScrollBar().ScrollNotify(code);
               ProcessOurs();
             }
           }) /
           kStepsPerRun;
  }

  double Resize() const {
    return bench::BestOf(kResizeRuns, [&] {
      for (int i = 0; i < kWidthChanges; ++i) {
        viewer->SetBounds(0, 0, i % 2 == 0 ? kNarrow : kWidth, kHeight);
        ProcessOurs();
      }
    });
  }
};

// Qt's side: a text browser filling a window, its layout finished and
// scrolled to the middle of its document.
struct QtView {
  QWidget window;
  QTextBrowser* browser = nullptr;

  explicit QtView(const std::string& html) {
    window.resize(kWidth, kHeight);
    browser = new QTextBrowser(&window);
    browser->setGeometry(0, 0, kWidth, kHeight);
    QFont font("Liberation Serif");
    font.setPixelSize(16);
    browser->document()->setDefaultFont(font);
    // The engine takes Unicode: converting is not its work.
    browser->setHtml(QString::fromLatin1(html.data(), static_cast<qsizetype>(html.size())));
    window.show();
    (void)browser->document()->size();
    QApplication::processEvents();
    QScrollBar& bar = *browser->verticalScrollBar();
    bar.setSingleStep(kLineStep);
    bar.setPageStep(browser->viewport()->height() - kLineStep);
    bar.setValue(bar.maximum() / 2);
    QApplication::processEvents();
  }

  double Paint() const {
    return bench::BestOf(kRuns, [&] {
      browser->viewport()->repaint();
      QApplication::processEvents();
    });
  }

  double Step(QAbstractSlider::SliderAction action) const {
    return bench::BestOf(kStepRuns, [&] {
             for (int i = 0; i < kStepsPerRun; ++i) {
               browser->verticalScrollBar()->triggerAction(action);
               QApplication::processEvents();
             }
           }) /
           kStepsPerRun;
  }

  // Qt lays out the rest of a long document lazily; asking its size makes
  // it finish, as the viewer's layout does at once.
  double Resize() const {
    return bench::BestOf(kResizeRuns, [&] {
      for (int i = 0; i < kWidthChanges; ++i) {
        browser->setGeometry(0, 0, i % 2 == 0 ? kNarrow : kWidth, kHeight);
        QApplication::processEvents();
        (void)browser->document()->size();
      }
    });
  }
};

}  // namespace

int main() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  cl::EnsureQtApplication();
  const std::string once = bench::RepeatedManual(kBytes, 1);

  double ours = 0, oursLine = 0, oursPage = 0, oursResize = 0;
  bool oursScrolled = false;
  int32_t middle = 0, onceHeight = 0;
  QImage middleShown;
  {
    OurView view(once);
    middle = view.viewer->VScrollBarPosition();
    onceHeight = view.viewer->DocHeight();
    middleShown = view.Shown();
    bench::Require(!middleShown.isNull(), "the viewer's panel could not be grabbed");
    ours = view.Paint();
    const int32_t before = view.viewer->VScrollBarPosition();
    oursLine = view.Step(cl::scLineDown);
    oursPage = view.Step(cl::scPageDown);
    oursScrolled = view.viewer->VScrollBarPosition() > before;
    oursResize = view.Resize();
  }
  double qt = 0, qtLine = 0, qtPage = 0, qtResize = 0;
  bool qtScrolled = false;
  {
    QtView view(once);
    qt = view.Paint();
    const int before = view.browser->verticalScrollBar()->value();
    qtLine = view.Step(QAbstractSlider::SliderSingleStepAdd);
    qtPage = view.Step(QAbstractSlider::SliderPageStepAdd);
    qtScrolled = view.browser->verticalScrollBar()->value() > before;
    qtResize = view.Resize();
  }
  // A search box at the top: a page with a form control.
  std::string withForm = once;
  withForm.insert(std::string(bench::kManualHead).size(),
                  "<FORM><INPUT NAME=q SIZE=30> <INPUT TYPE=SUBMIT VALUE=Search></FORM>");
  double oursFormLine = 0, qtFormLine = 0;
  {
    const OurView view(withForm);
    if (!view.viewer->HasFormControls()) {
      std::fprintf(stderr, "the search box was not made\n");
      return 1;
    }
    oursFormLine = view.Step(cl::scLineDown);
  }
  {
    const QtView view(withForm);
    qtFormLine = view.Step(QAbstractSlider::SliderSingleStepAdd);
  }
  double ours4 = 0;
  {
    const OurView view(bench::RepeatedManual(kBytes, 4));
    // Each body adds the same height; the third one's middle is the screen
    // the 1x view showed.
    const int32_t body = (view.viewer->DocHeight() - onceHeight) / 3;
    view.ScrollTo(middle + 2 * body);
    bench::Require(view.Shown() == middleShown, "the 4x document does not show the screen the 1x one did");
    ours4 = view.Paint();
  }
  bench::Require(oursScrolled, "the viewer did not scroll");
  bench::Require(qtScrolled, "Qt's browser did not scroll");

  bench::PrintClock(kRuns);
  std::printf("%zu bytes, view %d x %d; steps: the mean of %d in a row, best of %d runs; resize: best of %d runs "
              "of %d width changes\n",
              once.size(), kWidth, kHeight, kStepsPerRun, kStepRuns, kResizeRuns, kWidthChanges);
  std::printf("%-36s %10s %10s\n", "operation", "ours ms", "Qt ms");
  std::printf("%-36s %10.3f %10.3f\n", "full paint", Ms(ours), Ms(qt));
  std::printf("%-36s %10.3f %10.3f\n", "line step, paint included", Ms(oursLine), Ms(qtLine));
  std::printf("%-36s %10.3f %10.3f\n", "page step, paint included", Ms(oursPage), Ms(qtPage));
  std::printf("%-36s %10.3f %10.3f\n", "line step, page with a search box", Ms(oursFormLine), Ms(qtFormLine));
  std::printf("%-36s %10.3f %10.3f\n", "ten width changes, layout and paint", Ms(oursResize), Ms(qtResize));
  std::printf("%-36s %10.3f\n", "full paint, body 4 times", Ms(ours4));
  std::printf("RATIO paint_vs_qtextbrowser %.2f\n", ours / qt);
  std::printf("RATIO line_step_vs_qtextbrowser %.2f\n", oursLine / qtLine);
  std::printf("RATIO page_step_vs_qtextbrowser %.2f\n", oursPage / qtPage);
  std::printf("RATIO line_step_form_page_vs_qtextbrowser %.2f\n", oursFormLine / qtFormLine);
  std::printf("RATIO paint_4x_vs_1x %.2f\n", ours4 / ours);
  std::printf("RATIO resize_vs_qtextbrowser %.2f\n", oursResize / qtResize);
  return 0;
}
