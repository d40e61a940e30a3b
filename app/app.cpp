// SPDX-License-Identifier: MIT
#include "app.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/backend.h"
#include "headless.h"
#include "options.h"
#include "startup.h"
#ifdef __EMSCRIPTEN__
#include "web.h"
#else
#include "desktop.h"
#endif

namespace bibo {

int RunApp(int argc, char** argv) {
  Options o;
  std::string error;
  if (!ParseOptions(argc, argv, &o, &error)) {
    std::fprintf(stderr, "bibo: %s\n", error.c_str());
    return 2;
  }
  if (o.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("bibo %s\n", BIBO_VERSION);
    return 0;
  }
  // A self-contained install carries its fonts beside its data; they come before the system's.
  if (std::error_code ec; std::filesystem::is_directory(DataDir(o) + "/fonts", ec))
    eng::AddAppFontFolder(DataDir(o) + "/fonts");
  if (o.headless) return RunHeadless(o);
#ifdef __EMSCRIPTEN__
  return RunWeb(o);
#else
  return RunDesktop(o);
#endif
}

}  // namespace bibo
