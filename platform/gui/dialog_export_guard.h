#pragma once

// The guard of a library export that shows windows: besides catching every
// exception, it refuses at once, before the export touches its arguments, a
// call made on a thread where Qt's windows cannot live (they would hang or
// crash there), and says so on one line of standard error.

#include <utility>

#include "platform/core/export_guard.h"

namespace cl {

// Whether the export named may show windows on the calling thread; if not,
// the line on standard error names it and says why. Never throws.
[[nodiscard]] bool ExportMayShowWindows(const char* exportName) noexcept;

}  // namespace cl

template <typename Result, typename Body>
Result DialogExportGuard(const char* exportName, Result failure, Body&& body) noexcept {
  if (!cl::ExportMayShowWindows(exportName)) return failure;
  return ExportGuard<Result>(std::move(failure), std::forward<Body>(body));
}

template <typename Body>
void DialogExportGuardVoid(const char* exportName, Body&& body) noexcept {
  if (cl::ExportMayShowWindows(exportName)) ExportGuardVoid(std::forward<Body>(body));
}
