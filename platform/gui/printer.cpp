/*
 * Keeps one shared printer whose selection, output file and resolution live in a Qt printer inside
 * the Impl, and runs print jobs through a TPrinterContext. A caller picks a device from Printers,
 * may name an output file, then calls BeginDoc, draws on Canvas, calls NewPage between pages and
 * finishes with EndDoc or Abort. While printing_ is set, the settings refuse to change and a
 * second BeginDoc throws. The job object exists only between BeginDoc and EndDoc or Abort. Page
 * measures are read from the Qt page layout at the current resolution.
 */
#include "platform/gui/printer.h"

#include <QPageLayout>
#include <QPrinterInfo>
#include <filesystem>

#include "platform/gui/application.h"
#include "platform/gui/printer_impl.h"
#include "platform/gui/qt_bridge.h"
#include "platform/gui/qt_printer_context.h"

namespace cl {

namespace {

// The entry Printers appends for file output, which SetPrinterIndex compares against to switch to
// PDF.
constexpr const char* kPdf = "PDF";
// PDF files are laid out at a printer's usual density.
constexpr int kPdfResolution = 300;

}  // namespace

// Built on the first call and shared after that, so every caller sees the same selection and job
// state.
TPrinter& Printer() {
  static TPrinter printer;
  return printer;
}

// Qt's printer needs the application first.
TPrinter::TPrinter() : impl_((EnsureQtApplication(), std::make_unique<Impl>())) {
  // With no installed printer the default selection is PDF output, so a job can still run once a
  // file is named.
  if (QPrinterInfo::availablePrinterNames().isEmpty()) {
    impl_->printer.setOutputFormat(QPrinter::PdfFormat);
    impl_->printer.setResolution(kPdfResolution);
  }
}

// A job still open when the printer goes is ended, not aborted, so its pages are written.
TPrinter::~TPrinter() {
  if (!printing_) return;
  try {
    EndDoc();
  } catch (const EPrinter&) {
    // A destructor cannot report a file that failed to be written.
  }
}

std::vector<std::string> TPrinter::Printers() const {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(FromQString(name));
  // PDF is always last, so with two installed printers index 2 selects it.
  names.push_back(kPdf);
  return names;
}

void TPrinter::SetPrinterIndex(int index) {
  if (printing_) throw EPrinter("Printing in progress");
  const std::vector<std::string> names = Printers();
  // The list is rebuilt on each call, so an index is checked against the printers installed now.
  if (index < 0 || index >= static_cast<int>(names.size())) throw EPrinter("Printer selected is not valid");
  printerIndex_ = index;
  if (names[static_cast<size_t>(index)] == kPdf) {
    impl_->printer.setOutputFormat(QPrinter::PdfFormat);
    impl_->printer.setResolution(kPdfResolution);
  } else {
    // Only this branch names a printer; choosing PDF leaves the previous name on the Qt printer.
    impl_->printer.setOutputFormat(QPrinter::NativeFormat);
    impl_->printer.setPrinterName(ToQString(names[static_cast<size_t>(index)]));
  }
}

void TPrinter::SetOutputFileName(const std::string& nativePath) {
  if (printing_) throw EPrinter("Printing in progress");
  impl_->fileName = nativePath;
  // An empty path clears the file but leaves the output format as it was.
  if (!nativePath.empty()) {
    impl_->printer.setOutputFormat(QPrinter::PdfFormat);
    impl_->printer.setResolution(kPdfResolution);
  }
  impl_->printer.setOutputFileName(QString::fromStdString(nativePath));
}

std::string TPrinter::OutputFileName() const { return impl_->printer.outputFileName().toStdString(); }

int TPrinter::Resolution() const { return impl_->printer.resolution(); }

void TPrinter::SetResolution(int dotsPerInch) {
  if (printing_) throw EPrinter("Printing in progress");
  impl_->printer.setResolution(dotsPerInch);
}

std::unique_ptr<TPrinterContext> TPrinter::CreateContext(bool device) {
  // A factory set on the printer replaces the Qt context entirely, including the PDF check below.
  if (contextFactory_) return contextFactory_(device);
  // A PDF device context with no file has nowhere to write; BeginDoc turns this null into an
  // error.
  if (device && impl_->printer.outputFormat() == QPrinter::PdfFormat && impl_->printer.outputFileName().isEmpty())
    return nullptr;
  return CreateQtPrinterContext(impl_->printer, device);
}

void TPrinter::BeginDoc() {
  if (printing_) throw EPrinter("Printing in progress");
  std::unique_ptr<TPrinterContext> job = CreateContext(true);
  // The spooler sees at most 31 characters of the title.
  if (job == nullptr || !job->StartDoc(Title.substr(0, 31)) || !job->StartPage())
    throw EPrinter("Printer selected is not valid");
  // State changes only after the document and its first page started, so a failed BeginDoc leaves
  // the printer idle and the local job is destroyed by the throw.
  job_ = std::move(job);
  printing_ = true;
  aborted_ = false;
  pageNumber_ = 1;
}

void TPrinter::NewPage() {
  if (!printing_) throw EPrinter("Printer is not currently printing");
  // A page the device did not take, or a next one it refuses, would leave
  // the drawing that follows to go nowhere.
  if (!job_->EndPage() || !job_->StartPage()) throw EPrinter("Printer selected is not valid");
  ++pageNumber_;
}

void TPrinter::EndDoc() {
  if (!printing_) throw EPrinter("Printer is not currently printing");
  // Both calls run even when the page fails, and the job and state are cleared before any throw,
  // so a failed EndDoc still frees the printer for a new BeginDoc.
  const bool pageTaken = job_->EndPage();
  const bool written = job_->EndDoc() && pageTaken;
  job_.reset();
  printing_ = false;
  pageNumber_ = 0;
  if (!written) throw EPrinter("Printer selected is not valid");
}

void TPrinter::Abort() {
  if (!printing_) throw EPrinter("Printer is not currently printing");
  // The job goes either way: a device that fails to drop it has nothing more
  // to be told.
  static_cast<void>(job_->AbortDoc());
  job_.reset();
  // Stays set until the next BeginDoc clears it.
  aborted_ = true;
  printing_ = false;
  pageNumber_ = 0;
}

TCanvas& TPrinter::Canvas() {
  if (!printing_) throw EPrinter("Printer is not currently printing");
  return job_->Canvas();
}

int TPrinter::PageWidth() const {
  // Printable width in device pixels; Letter paper at 300 dpi is 2550 pixels across before the
  // margins are taken off.
  return impl_->printer.pageLayout().paintRectPixels(impl_->printer.resolution()).width();
}

int TPrinter::PageHeight() const {
  return impl_->printer.pageLayout().paintRectPixels(impl_->printer.resolution()).height();
}

TSize TPrinter::PhysicalPageSize() const {
  const QRect paper = impl_->printer.pageLayout().fullRectPixels(impl_->printer.resolution());
  return {paper.width(), paper.height()};
}

TPoint TPrinter::PrintingOffset() const {
  const QPageLayout layout = impl_->printer.pageLayout();
  const int dpi = impl_->printer.resolution();
  const QRect paper = layout.fullRectPixels(dpi);
  const QRect paint = layout.paintRectPixels(dpi);
  // Distance from the paper's corner to the printable corner, the same values a context reports
  // for PHYSICALOFFSETX and PHYSICALOFFSETY.
  return {paint.left() - paper.left(), paint.top() - paper.top()};
}

// Builds a PDF path inside dir from the title: " a/b " becomes a_b.pdf, and an empty title, "." or
// ".." becomes document.pdf. Separators and control characters turn into underscores, so the name
// stays one entry inside dir.
std::string DefaultPrintFileName(const std::string& dir, const std::string& title) {
  QString name = ToQString(title).trimmed();
  for (QChar& c : name)
    if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) c = u'_';
  if (name.isEmpty() || name == u"." || name == u"..") name = QStringLiteral("document");
  // The name passes through QString::toStdString, so it reaches the path as UTF-8, not code page
  // 1250.
  return (std::filesystem::path(dir) / (name + QStringLiteral(".pdf")).toStdString()).string();
}

}  // namespace cl
