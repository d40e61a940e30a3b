// SPDX-License-Identifier: MIT
#pragma once
// Sets environment variables for one test and puts every one back as it was when it goes.
#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bibo_test {

class Environment {
 public:
  Environment() = default;
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;
  /// Sets `name` to `value`, or unsets it when `value` is null.
  void Set(const char* name, const char* value) {
    const char* old = getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  void Set(const char* name, const std::string& value) { Set(name, value.c_str()); }
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace bibo_test
