// Qt's windows live on the thread its application object was made on: the
// layer refuses to show any on another, where they would hang or crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "platform/core/exception.h"
#include "platform/gui/application.h"
#include "platform/gui/dialog_export_guard.h"
#include "platform/gui/test_support/gui_test.h"

namespace {

TEST(ApplicationThread, OnlyTheApplicationsThreadShowsWindows) {
  cl::testing::EnsureGuiTestApplication();
  EXPECT_TRUE(cl::OnApplicationThread());
  bool another = true;
  bool refused = false;
  std::thread([&] {
    another = cl::OnApplicationThread();
    try {
      cl::EnsureQtApplication();
    } catch (const cl::Exception&) {
      refused = true;
    }
  }).join();
  EXPECT_FALSE(another);
  EXPECT_TRUE(refused) << "the application is not made ready on another thread";
  EXPECT_TRUE(cl::OnApplicationThread()) << "the application's thread keeps it";
}

// A dialog export called on another thread answers its failure without
// running, and says so on one line naming the export.
TEST(ApplicationThread, ADialogExportOnAnotherThreadAnswersItsFailureAtOnce) {
  cl::testing::EnsureGuiTestApplication();
  int ran = 0;
  int answer = -1;
  std::string said;
  std::thread([&] {
    testing::internal::CaptureStderr();
    answer = DialogExportGuard<int>("SOMEDIALOG", 7, [&] { return ++ran; });
    DialogExportGuardVoid("OTHERDIALOG", [&] { ++ran; });
    said = testing::internal::GetCapturedStderr();
  }).join();
  EXPECT_EQ(answer, 7);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(said.rfind("SOMEDIALOG: called on another thread", 0), 0u) << said;
  EXPECT_NE(said.find("\nOTHERDIALOG: called on another thread"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
  EXPECT_EQ(DialogExportGuard<int>("SOMEDIALOG", 7, [&] { return ++ran; }), 1) << "runs on the application's thread";
}

}  // namespace
