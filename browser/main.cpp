// The browser: shows local HTML, image and text files in one window.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "browser/browser_form.h"
#include "platform/core/cp1250.h"
#include "platform/core/exception.h"
#include "platform/core/places.h"
#include "platform/gui/application.h"

namespace {

int Run(int argc, char** argv) {
  cl::EnsureQtApplication();
  // The system's names are code page 1250; the command line is UTF-8.
  std::vector<std::string> arguments{win::GetModuleFileName()};
  for (int i = 1; i < argc; ++i) arguments.push_back(win::Utf8ToCp1250(argv[i]).value_or(argv[i]));
  auto form = std::make_unique<brw::TBrowserForm>(nullptr, std::move(arguments));
  cl::Application().SetMainForm(form.get());
  form->Show();
  const int result = cl::Application().Run();
  form.reset();
  return result;
}

// Once the window shows, the handlers report what goes wrong in it; what
// comes before (no window system, a form that cannot be made) ends the
// program with one line saying why, not with an abort.
int Refused(const char* why) {
  std::fprintf(stderr, "browser: %s\n", why);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const cl::Exception& error) {
    return Refused(win::Cp1250ToUtf8(error.Message()).c_str());
  } catch (const std::exception& error) {
    return Refused(error.what());
  } catch (...) {
    return Refused("an unknown error");
  }
}
