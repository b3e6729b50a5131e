#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QTimer>
#include <QHeaderView>
#include <QTreeView>
#include <QtTest/QTest>
#include <algorithm>
#include <map>
#include <vector>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/test_support/temp_directory.h"
#include "platform/core/test_support/watchdog.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/file_type_by_name.h"
#include "platform/gui/printer.h"
#include "platform/gui/test_support/file_dialog_typing.h"
#include "platform/gui/test_support/gui_test.h"
#include "platform/gui/test_support/x_server.h"

// Qt's own dialogs behind the seam, as the user sees them.

namespace {

namespace t = cl::testing;

// Runs action on the next modal dialog once it is up, then cancels it. The
// poll gives up (failing the test) when none has come after 500 rounds.
class NextModalDialog {
 public:
  explicit NextModalDialog(std::function<void(QDialog&)> action) : action_(std::move(action)) {
    t::EnsureGuiTestApplication();
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(10);
  }
  ~NextModalDialog() {
    if (!ran_) ADD_FAILURE() << "No modal dialog came";
  }

 private:
  void Poll() {
    auto* const dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) {
      if (++rounds_ > 500) timer_.stop();
      return;
    }
    timer_.stop();
    ran_ = true;
    action_(*dialog);
    dialog->reject();
  }

  std::function<void(QDialog&)> action_;
  QTimer timer_;
  int rounds_ = 0;
  bool ran_ = false;
};

int TitleWidth(const QWidget& window, const QString& title) {
  QFont bold = window.font();
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(title);
}

TEST(QtDialogs, AMessageBoxIsWideEnoughForItsCaption) {
  struct Case {
    const char* caption;
    const char* shownTitle;  // with the program's name that Qt adds
  } const cases[] = {
      {"", "brannik"},
      {"Brannik HTML Browser verze 2.21: odkaz nelze otev\xF8\xEDt", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    int width = 0;
    int needed = 0;
    {
      NextModalDialog next([&](QDialog& box) {
        width = box.width();
        const QString title = box.windowTitle().isEmpty() ? QString::fromUtf8(c.shownTitle) : box.windowTitle();
        needed = TitleWidth(box, title);
      });
      cl::MessageBox("x", c.caption, cl::MB_OK | cl::MB_ICONERROR);
    }
    EXPECT_GT(needed, 0);
    EXPECT_GE(width, needed);
  }
}

TEST(QtDialogs, MessageBoxesAndFileDialogsSpeakCzech) {
  std::vector<std::string> buttons;
  auto collect = [&](QDialog& dialog) {
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
      if (button->isVisible()) buttons.push_back(button->text().toStdString());
  };
  {
    NextModalDialog next(collect);
    cl::MessageBox("Ot\xE1zka", "", cl::MB_YESNOCANCEL | cl::MB_ICONQUESTION);
  }
  EXPECT_EQ(buttons, (std::vector<std::string>{"&Ano", "&Ne", "Zru\xC5\xA1it"}));

  const t::TempDirectory folder;
  // The working directory holds the name in other letters.
  const t::TempDirectory elsewhere;
  elsewhere.Write("DOKUMENT.HTM", "");
  struct InFolder {
    const std::filesystem::path before = std::filesystem::current_path();
    explicit InFolder(const std::filesystem::path& path) { std::filesystem::current_path(path); }
    ~InFolder() { std::filesystem::current_path(before); }
  } const inElsewhere(elsewhere.Path());
  cl::TSaveDialog save;
  save.InitialDir = folder.Path().string();
  save.FileName = "dokument.htm";
  std::string shownFolder, shownFile, accept;
  {
    NextModalDialog next([&](QDialog& dialog) {
      auto& files = static_cast<QFileDialog&>(dialog);
      shownFolder = files.directory().absolutePath().toStdString();
      shownFile = files.selectedFiles().value(0).toStdString();
      for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->text().isEmpty()) accept += button->text().toStdString() + "|";
    });
    EXPECT_FALSE(save.Execute());
  }
  // The dialog opens in the folder it was given, with the name given, whatever
  // the working directory.
  EXPECT_EQ(shownFolder, folder.Path().string());
  EXPECT_EQ(shownFile, folder / "dokument.htm");
  EXPECT_EQ(accept.find("Save"), std::string::npos) << accept;
  EXPECT_EQ(accept.find("Cancel"), std::string::npos) << accept;
}

// Every file list inside dialog (a file dialog's own, a name field's
// completer) types its files by name, whoever made it, Qt included.
void ExpectEveryFileListTypedByName(const QWidget& dialog) {
  const QList<QFileSystemModel*> models = dialog.findChildren<QFileSystemModel*>();
  EXPECT_FALSE(models.isEmpty());
  for (const QFileSystemModel* const model : models)
    EXPECT_NE(dynamic_cast<const cl::FileTypeByName*>(model->iconProvider()), nullptr)
        << "a file list of " << dialog.metaObject()->className() << " reads its files to type them";
}

// What a file dialog shows of its folder once the user has switched it to
// its detailed list and the listing has come: the names listed, the type
// text of each, and for the size, type and date columns the width each has
// and the width its texts need.
struct ShownFolder {
  std::map<std::string, QString> types;
  struct Column {
    int width = 0;
    int needs = 0;
  };
  std::vector<Column> columns;  // size, type, date
};

// Waits (the test's watchdog bounds it) until the dialog lists expected, a
// name the folder holds under any filter.
ShownFolder ReadShownFolder(QFileDialog& files, const std::string& expected) {
  ExpectEveryFileListTypedByName(files);
  files.setViewMode(QFileDialog::Detail);
  auto* const details = files.findChild<QTreeView*>(QStringLiteral("treeView"));
  EXPECT_NE(details, nullptr);
  if (details == nullptr) return {};
  const QAbstractItemModel* const model = details->model();
  const auto listed = [&] {
    std::map<std::string, QString> types;
    const QModelIndex root = details->rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row)
      types[model->index(row, 0, root).data().toString().toStdString()] = model->index(row, 2, root).data().toString();
    return types;
  };
  // The rows and their types come from the lister's thread.
  for (;;) {
    const std::map<std::string, QString> types = listed();
    const auto found = types.find(expected);
    if (found != types.end() && !found->second.isEmpty()) break;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  QCoreApplication::processEvents();
  ShownFolder shown;
  shown.types = listed();
  for (int column = 1; column <= 3; ++column)
    shown.columns.push_back(
        {details->columnWidth(column), static_cast<const QAbstractItemView*>(details)->sizeHintForColumn(column)});
  return shown;
}

void ExpectColumnsWhole(const ShownFolder& shown) {
  const char* const names[] = {"size", "type", "date"};
  ASSERT_EQ(shown.columns.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_GT(shown.columns[i].needs, 0);
    EXPECT_GE(shown.columns[i].width, shown.columns[i].needs) << "the column cuts its texts";
  }
}

// A folder of files the dialogs list: a file without an extension that holds
// HTML is no HTML document to them, for reading a file's content can hold
// the dialog for good (/proc/kmsg for root).
struct ListedFolder {
  t::TempDirectory folder;
  ListedFolder() {
    const std::string html = "<!DOCTYPE html>\n<html><head><title>T</title></head><body>Text</body></html>\n";
    folder.Write("noext", html);
    folder.Write("page.htm", html + std::string(400, ' '));
  }
  void ExpectTypedByName(const ShownFolder& shown) const {
    ASSERT_EQ(shown.types.count("noext"), 1u);
    ASSERT_EQ(shown.types.count("page.htm"), 1u);
    EXPECT_TRUE(shown.types.at("page.htm").contains(QStringLiteral("HTML")))
        << shown.types.at("page.htm").toStdString();
    EXPECT_FALSE(shown.types.at("noext").contains(QStringLiteral("HTML"))) << shown.types.at("noext").toStdString();
  }
};

TEST(QtDialogs, TheFileDialogTypesFilesByNameAndShowsItsColumnsWhole) {
  const ListedFolder listed;
  ShownFolder shown;
  for (const bool save : {false, true}) {
    SCOPED_TRACE(save ? "save" : "open");
    cl::TOpenDialog open;
    cl::TSaveDialog saveDialog;
    cl::TOpenDialog& dialog = save ? saveDialog : open;
    dialog.InitialDir = listed.folder.Path().string();
    {
      const t::Watchdog watchdog("the file dialog's listing", 60, 2048);
      NextModalDialog next([&](QDialog& files) { shown = ReadShownFolder(static_cast<QFileDialog&>(files), "noext"); });
      EXPECT_FALSE(dialog.Execute());
    }
    listed.ExpectTypedByName(shown);
    ExpectColumnsWhole(shown);
  }
}

// Windows' "*.*" is every file; Qt's is only a name with a dot.
TEST(QtDialogs, TheAllFilesFilterListsFilesWithoutAnExtension) {
  const ListedFolder listed;
  listed.folder.Write("notes.txt", "");
  struct Case {
    int filter;
    std::vector<std::string> listed;
  } const cases[] = {
      {1, {"page.htm"}},
      {3, {"noext", "notes.txt", "page.htm"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    cl::TOpenDialog open;
    open.Filter = "HTML soubory|*.htm;*.html|textov\xe9 soubory|*.txt|v\x9a" "echny files|*.*";
    open.FilterIndex = c.filter;
    open.InitialDir = listed.folder.Path().string();
    ShownFolder shown;
    {
      const t::Watchdog watchdog("the file dialog's listing", 60, 2048);
      NextModalDialog next(
          [&](QDialog& files) { shown = ReadShownFolder(static_cast<QFileDialog&>(files), "page.htm"); });
      EXPECT_FALSE(open.Execute());
    }
    std::vector<std::string> names;
    for (const auto& [name, type] : shown.types) names.push_back(name);
    EXPECT_EQ(names, c.listed);
  }
}

// The print dialog's "..." beside its output file, clicked as the user does.
QAbstractButton* OutputFileChooserButton(QDialog& print) {
  for (QAbstractButton* const button : print.findChildren<QAbstractButton*>())
    if (button->isVisible() && button->text() == QStringLiteral("...")) return button;
  ADD_FAILURE() << "the print dialog shows no \"...\"";
  return nullptr;
}

QLineEdit* OutputFileField(QDialog& print) {
  for (QLineEdit* const edit : print.findChildren<QLineEdit*>())
    if (edit->isVisible() && edit->isEnabled() && edit->completer() != nullptr) return edit;
  ADD_FAILURE() << "the print dialog shows no output file";
  return nullptr;
}

struct OutputFileIn {
  explicit OutputFileIn(const std::string& name) { cl::Printer().SetOutputFileName(name); }
  ~OutputFileIn() { cl::Printer().SetOutputFileName(""); }
};

TEST(QtDialogs, ThePrintDialogsOutputFileChooserTypesFilesByNameAndShowsItsColumnsWhole) {
  const ListedFolder listed;
  const OutputFileIn output(listed.folder / "out.pdf");
  ShownFolder shown;
  bool chooserCame = false;
  {
    const t::Watchdog watchdog("the print dialog's file chooser", 60, 2048);
    NextModalDialog print([&](QDialog& dialog) {
      ExpectEveryFileListTypedByName(dialog);
      QAbstractButton* const browse = OutputFileChooserButton(dialog);
      ASSERT_NE(browse, nullptr);
      NextModalDialog chooser([&](QDialog& files) {
        chooserCame = qobject_cast<QFileDialog*>(&files) != nullptr;
        if (chooserCame) shown = ReadShownFolder(static_cast<QFileDialog&>(files), "noext");
      });
      QTest::mouseClick(browse, Qt::LeftButton);
    });
    cl::TPrintDialog dialog;
    EXPECT_FALSE(dialog.Execute());
  }
  ASSERT_TRUE(chooserCame);
  listed.ExpectTypedByName(shown);
  ExpectColumnsWhole(shown);
}

TEST(QtDialogs, AFileChosenInThePrintDialogsChooserBecomesItsOutputFile) {
  const t::TempDirectory folder;
  const OutputFileIn output(folder / "out.pdf");
  std::string field;
  {
    const t::Watchdog watchdog("the print dialog's file chooser", 60, 2048);
    NextModalDialog print([&](QDialog& dialog) {
      QAbstractButton* const browse = OutputFileChooserButton(dialog);
      ASSERT_NE(browse, nullptr);
      const t::FileDialogTyping typing("chosen.pdf");
      QTest::mouseClick(browse, Qt::LeftButton);
      EXPECT_TRUE(typing.Typed());
      if (QLineEdit* const edit = OutputFileField(dialog)) field = edit->text().toStdString();
    });
    cl::TPrintDialog dialog;
    EXPECT_FALSE(dialog.Execute());
  }
  EXPECT_EQ(field, folder / "chosen.pdf");
}

// Where Qt scales its coordinates (QT_FONT_DPI=144 on an X server), the
// columns still take their texts' width.
TEST(FileDialogsOnAnXServer, TheOpenDialogAndThePrintDialogsChooserShowTheirColumnsWhole) {
  t::EnsureGuiTestApplication();
  if (!t::OnAnXServer()) GTEST_SKIP() << "Qt does not run on X";
  ASSERT_EQ(t::DevicePixelRatio(), t::RequestedDevicePixelRatio()) << "the X run scales its screen as asked";
  const ListedFolder listed;
  const OutputFileIn output(listed.folder / "out.pdf");
  const t::Watchdog watchdog("the file dialogs' listings", 60, 2048);
  ShownFolder shown;
  {
    cl::TOpenDialog open;
    open.InitialDir = listed.folder.Path().string();
    NextModalDialog next([&](QDialog& files) { shown = ReadShownFolder(static_cast<QFileDialog&>(files), "noext"); });
    EXPECT_FALSE(open.Execute());
  }
  ExpectColumnsWhole(shown);
  shown = {};
  {
    NextModalDialog print([&](QDialog& dialog) {
      QAbstractButton* const browse = OutputFileChooserButton(dialog);
      ASSERT_NE(browse, nullptr);
      NextModalDialog chooser(
          [&](QDialog& files) { shown = ReadShownFolder(static_cast<QFileDialog&>(files), "noext"); });
      QTest::mouseClick(browse, Qt::LeftButton);
    });
    cl::TPrintDialog dialog;
    EXPECT_FALSE(dialog.Execute());
  }
  ExpectColumnsWhole(shown);
}

// As root, reading /proc/kmsg to type it holds the dialog until the kernel
// logs a line; typed into the chooser, /proc/ is listed and Esc answers.
TEST(QtDialogs, TypingProcIntoThePrintDialogsOutputFileChooserLeavesItAnsweringEsc) {
  const t::TempDirectory folder;
  const OutputFileIn output(folder / "out.pdf");
  int offered = 0;
  bool gone = false;
  {
    const t::Watchdog watchdog("the print dialog's file chooser given /proc/", 60, 2048);
    NextModalDialog print([&](QDialog& dialog) {
      QAbstractButton* const browse = OutputFileChooserButton(dialog);
      ASSERT_NE(browse, nullptr);
      const t::FileFieldTypingThenEsc typing("/proc/");
      QTest::mouseClick(browse, Qt::LeftButton);
      offered = typing.Offered();
      gone = typing.Gone();
    });
    cl::TPrintDialog dialog;
    EXPECT_FALSE(dialog.Execute());
  }
  EXPECT_GT(offered, 0);
  EXPECT_TRUE(gone);
}

TEST(QtDialogs, WithoutAQueueThePrintDialogOffersAPdfFileNamedAfterTheDocument) {
  if (QPrinterInfo::availablePrinterNames().size() > 0) GTEST_SKIP() << "this machine has print queues";
  const t::TempDirectory elsewhere;
  struct InFolder {
    const std::filesystem::path before = std::filesystem::current_path();
    explicit InFolder(const std::filesystem::path& path) { std::filesystem::current_path(path); }
    ~InFolder() { std::filesystem::current_path(before); }
  } const inElsewhere(elsewhere.Path());
  cl::Printer().SetOutputFileName("");
  cl::Printer().Title = "Cen\xedk";
  std::vector<std::string> names;
  cl::TPrintDialog print;
  {
    NextModalDialog next([&](QDialog& dialog) {
      for (const QLineEdit* edit : dialog.findChildren<QLineEdit*>()) names.push_back(edit->text().toStdString());
    });
    EXPECT_FALSE(print.Execute());
  }
  const std::string offered = (elsewhere.Path() / "Cen\xc3\xadk.pdf").string();
  EXPECT_NE(std::find(names.begin(), names.end(), offered), names.end()) << ::testing::PrintToString(names);
  EXPECT_EQ(cl::Printer().OutputFileName(), offered);
  // The next document's title gives the next name, as long as the user named none.
  cl::Printer().Title = "Jin\xfd";
  {
    NextModalDialog next([](QDialog&) {});
    EXPECT_FALSE(print.Execute());
  }
  EXPECT_EQ(cl::Printer().OutputFileName(), (elsewhere.Path() / "Jin\xc3\xbd.pdf").string());
  cl::Printer().SetOutputFileName("");
}

}  // namespace
