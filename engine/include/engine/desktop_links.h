#pragma once
// Opens checked addresses with the desktop's URL handler (xdg-open), started directly: no shell ever
// sees the address.
#include <sys/types.h>

#include <vector>

#include "engine/services.h"

namespace eng {

class DesktopLinkOpener : public LinkOpener {
 public:
  ~DesktopLinkOpener() override;
  void Open(const std::string& url) override;

 private:
  void ReapFinished();
  std::vector<pid_t> children_;
};

}  // namespace eng
