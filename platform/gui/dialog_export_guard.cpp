#include "platform/gui/dialog_export_guard.h"

#include <cstdio>

#include "platform/gui/application.h"

namespace cl {

bool ExportMayShowWindows(const char* exportName) noexcept {
  bool may = false;
  try {
    may = OnApplicationThread();
  } catch (...) {
    // The claim's lock failing: refused, as another thread would be.
  }
  if (!may) {
    std::fprintf(stderr,
                 "%s: called on another thread than the one this library shows its windows on; answers its "
                 "failure\n",
                 exportName);
  }
  return may;
}

}  // namespace cl
