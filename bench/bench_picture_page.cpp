// A page of pictures whose files claim far more than they hold: 30 distinct
// GIFs of 70 bytes, each claiming 255 x 65,537 pixels, against the benign
// twin page of 30 small GIFs. Both are loaded and painted by the viewer as
// the browser shows them; the hostile page should cost about what the
// benign one does, and the pictures the cache holds stay within its budget.
//
// Then a manual-like page of text (about 500 KB) with 200 PNG figures of
// 800 x 500 against the same page without its IMG tags, start to first
// screen in a 1250 x 950 view: only the figures on the first screen should
// cost their pixels.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>

#include "bench/bench_check.h"
#include "bench/bench_clock.h"
#include "html/images/image_cache.h"
#include "html/images/image_unit.h"
#include "html/viewer/doc_viewer.h"
#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/test_support/image_fixtures.h"

using namespace html;

namespace {

constexpr int kPictures = 30;

// A 2 x 2 GIF made to claim 255 x 65,537: its screen is one row high and its
// one image, 255 x 2, stands at row 65,535. The image data is that of the
// 2 x 2 picture.
fixtures::Bytes Hostile(int n) {
  fixtures::GifOptions o;
  o.globalTable = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {static_cast<uint8_t>(n), 255, 255}};
  fixtures::Bytes b = fixtures::Gif(o);
  const std::size_t descriptor = 13 + 3 * 4 + 1;
  const uint8_t screen[] = {255, 0, 1, 0};
  std::copy(std::begin(screen), std::end(screen), b.begin() + 6);
  const uint8_t image[] = {0, 0, 0xFF, 0xFF, 255, 0, 2, 0};
  std::copy(std::begin(image), std::end(image), b.begin() + static_cast<long>(descriptor));
  return b;
}

// A 16 x 16 picture of four colours.
fixtures::Bytes Benign(int n) {
  fixtures::GifOptions o;
  o.globalTable = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {static_cast<uint8_t>(n), 255, 255}};
  o.width = o.height = 16;
  o.indexes.resize(256);
  for (std::size_t i = 0; i < o.indexes.size(); ++i) o.indexes[i] = static_cast<uint8_t>((i / 3 + i / 16) % 4);
  return fixtures::Gif(o);
}

// The page and its pictures, written under dir; the page's file name.
template <typename Picture>
std::string WritePage(const bench::ScratchFolder& dir, const char* stem, Picture&& picture) {
  std::string html = "<HTML><BODY><P>";
  for (int i = 0; i < kPictures; ++i) {
    const std::string name = std::string(stem) + std::to_string(i) + ".gif";
    const fixtures::Bytes bytes = picture(i);
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
    html += "<IMG SRC=\"" + name + "\"> ";
  }
  html += "</P></BODY></HTML>";
  const std::string page = (dir / (std::string(stem) + ".htm")).string();
  std::ofstream(page, std::ios::binary) << html;
  return page;
}

constexpr int kFigures = 200;

// One 800 x 500 figure: bands and a diagonal, so that it compresses as a
// drawing does, not as a single colour.
fixtures::Bytes Figure() {
  QImage image(800, 500, QImage::Format_RGB32);
  image.fill(QColor(250, 250, 245));
  QPainter painter(&image);
  for (int i = 0; i < 20; ++i) painter.fillRect(0, i * 25, 800, 12, QColor(40 + i * 10, 90, 200 - i * 8));
  painter.setPen(QPen(Qt::black, 3));
  painter.drawLine(0, 0, 799, 499);
  painter.end();
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("bench_figure." + std::to_string(getpid()) + ".png");
  image.save(QString::fromStdString(scratch.string()), "PNG");
  std::ifstream in(scratch, std::ios::binary);
  fixtures::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(scratch);
  bench::Require(!bytes.empty(), "the figure could not be written as PNG");
  return bytes;
}

// A manual's worth of text with a figure after every paragraph (withFigures)
// or none; the figure files are written once, under distinct names.
std::string WriteFigurePage(const bench::ScratchFolder& dir, bool withFigures) {
  static const fixtures::Bytes figure = Figure();
  std::string html = "<HTML><BODY><H1>Figures</H1>";
  for (int i = 0; i < kFigures; ++i) {
    // About 2.5 KB of text a figure, as in a manual.
    for (int p = 0; p < 4; ++p) {
      html += "<P>Paragraph " + std::to_string(i) + "." + std::to_string(p) + ":";
      for (int w = 0; w < 80; ++w) html += " word" + std::to_string((i * 7 + p * 13 + w) % 97);
      html += "</P>";
    }
    if (!withFigures) continue;
    const std::string name = "figure" + std::to_string(i) + ".png";
    if (!std::filesystem::exists(dir / name))
      std::ofstream(dir / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(figure.data()), static_cast<std::streamsize>(figure.size()));
    html += "<P><IMG SRC=\"" + name + "\"></P>";
  }
  html += "</BODY></HTML>";
  const std::string page = (dir / (withFigures ? "figures.htm" : "text.htm")).string();
  std::ofstream(page, std::ios::binary) << html;
  return page;
}

struct Measured {
  double seconds;
  std::int64_t peakHeldBytes;
};

// The page loaded and painted; before each run the pictures of the last one
// are forgotten, so that every run decodes them again. Each load must open
// its page.
Measured Measure(TDocViewer& viewer, const std::string& page, const std::string& empty) {
  std::int64_t peak = 0;
  bool opened = true;
  const auto load = [&](const std::string& name) {
    viewer.LoadFromFile(name);
    opened = opened && viewer.CurrentFile() == name && viewer.DocHeight() > 0;
  };
  double seconds = 0;
  bench::Must("loading " + page, [&] {
    seconds = bench::BestOf(
        bench::kRuns,
        [&] {
          load(empty);
          BitmapList().SetCacheLimit(0);
          BitmapList().SetCacheLimit(5);
        },
        [&] {
          load(page);
          viewer.Repaint();
          cl::Application().ProcessMessages();
          peak = std::max(peak, BitmapList().HeldBytes());
        });
  });
  bench::Require(opened, "a page did not open: " + page);
  return {seconds, peak};
}

}  // namespace

int main() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  cl::EnsureQtApplication();
  const bench::ScratchFolder dir("bench_picture_page");
  const std::string hostile = WritePage(dir, "hostile", Hostile);
  const std::string benign = WritePage(dir, "benign", Benign);
  const std::string empty = (dir / "empty.htm").string();
  std::ofstream(empty, std::ios::binary) << "<P>nothing</P>";

  cl::TForm form(nullptr);
  form.SetBounds(0, 0, 800, 600);
  TDocViewer* const viewer = cl::Make<TDocViewer>(form);
  viewer->SetParent(&form);
  viewer->SetBounds(0, 0, 800, 600);
  viewer->SetViewImages(true);  // as the browser shows pages
  form.Show();
  cl::Application().ProcessMessages();

  const Measured bad = Measure(*viewer, hostile, empty);
  const Measured good = Measure(*viewer, benign, empty);
  viewer->SetBounds(0, 0, 1250, 950);
  form.SetBounds(0, 0, 1250, 950);
  cl::Application().ProcessMessages();
  const Measured figures = Measure(*viewer, WriteFigurePage(dir, true), empty);
  const Measured text = Measure(*viewer, WriteFigurePage(dir, false), empty);
  bench::Require(good.peakHeldBytes > 0, "the benign page showed no picture");
  bench::Require(figures.peakHeldBytes > 0, "the page of figures showed no figure");
  bench::Require(bad.peakHeldBytes <= BitmapList().PictureBudget(), "the hostile page held more than the budget");
  bench::PrintClock();
  std::printf("%-34s %10s %16s\n", "page of 30 GIFs", "ms", "peak held bytes");
  std::printf("%-34s %10.2f %16lld\n", "hostile (255 x 65537 claimed)", bad.seconds * 1000,
              static_cast<long long>(bad.peakHeldBytes));
  std::printf("%-34s %10.2f %16lld\n", "benign (16 x 16)", good.seconds * 1000,
              static_cast<long long>(good.peakHeldBytes));
  std::printf("budget of the image cache: %lld bytes\n", static_cast<long long>(BitmapList().PictureBudget()));
  std::printf("%-34s %10s %16s\n", "page of 200 figures, first screen", "ms", "peak held bytes");
  std::printf("%-34s %10.2f %16lld\n", "with figures (800 x 500 PNG)", figures.seconds * 1000,
              static_cast<long long>(figures.peakHeldBytes));
  std::printf("%-34s %10.2f %16lld\n", "text only", text.seconds * 1000,
              static_cast<long long>(text.peakHeldBytes));
  std::printf("RATIO hostile_gif_page_vs_benign %.2f\n", bad.seconds / good.seconds);
  std::printf("RATIO picture_page_first_screen_vs_text_only %.2f\n", figures.seconds / text.seconds);
  return 0;
}
