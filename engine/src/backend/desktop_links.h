// SPDX-License-Identifier: MIT
#pragma once
// Opens checked addresses with the desktop's URL handler (xdg-open), started directly: no shell ever
// sees the address. The handler gets no descriptor of ours but standard input (/dev/null), output and
// error (a pipe whose lines go to the engine log); a watcher thread per address reaps it.
#include <string>

#include "engine/services.h"

namespace eng {

class DesktopLinkOpener : public LinkOpener {
 public:
  /// `program` is looked up on PATH.
  explicit DesktopLinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  void Open(const std::string& url) override;

 private:
  std::string program_;
};

}  // namespace eng
