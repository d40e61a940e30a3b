// SPDX-License-Identifier: MIT
// Progress files as the settings store opens them: any bytes, read, written to and closed again. A file
// it cannot use is moved aside, so the folder is emptied after every input.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static const fs::path folder = [] {
    std::string tmpl = (fs::temp_directory_path() / "bibo-store-fuzz-XXXXXX").string();
    return fs::path(mkdtemp(tmpl.data()));
  }();
  const std::string path = (folder / "progress.db").string();
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    eng::SettingsStore store;
    store.Open(path);
    for (const auto& entry : store.Entries()) {
      if (entry.kind == eng::SettingsStore::Kind::Int) store.SetInt(entry.key, store.GetInt(entry.key) + 1 == 0 ? 1 : 0);
      (void)store.GetFloat(entry.key);
    }
    store.SetInt("coins", store.GetInt("coins") / 2);
    store.SetFloat("tapTime", 1.5f);
    store.Flush();
  }
  std::error_code ec;
  for (auto& file : fs::directory_iterator(folder, ec)) fs::remove(file.path(), ec);
  return 0;
}
