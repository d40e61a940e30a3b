// SPDX-License-Identifier: MIT
#include "backend/desktop_links.h"

#include "engine/backend.h"
#include "engine/desktop_programs.h"
#include "engine/log.h"

namespace eng {

// Returns once the handler has started or been refused, without waiting for it to end;
// StartProgram logs a refusal itself, so its result is dropped here.
void DesktopLinkOpener::Open(const std::string& url) {
  StartProgram({.args = {program_, url},
                .logPrefix = "LINKS",
                .package = "xdg-utils",
                .exited = [program = program_](int status) {
                  // Runs on the watcher thread, perhaps after the opener is gone, hence the copied
                  // name; a handler killed by signal 15 arrives as 143.
                  if (status != 0)
                    LogWarning("LINKS: " + program + " ended with status " + std::to_string(status) +
                               " (is a web browser or mail program set up?)");
                }});
}

std::unique_ptr<LinkOpener> CreateDesktopLinkOpener() { return std::make_unique<DesktopLinkOpener>(); }

}  // namespace eng
