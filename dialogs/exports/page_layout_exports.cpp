// The page-layout editor of libbrandlg.so.

#include <cstdint>

#include "brandlg/editors.h"
#include "platform/gui/dialog_export_guard.h"
#include "dialogs/page_layout_form.h"

BRANNIK_EXPORT void EDITPAGELAYOUTS(std::int32_t startTab) {
  // startTab goes to the editor as given; a failure is caught by the guard, and nothing is
  // returned.
  DialogExportGuardVoid(__func__, [&] { dlg::EditPageLayouts(startTab); });
}
