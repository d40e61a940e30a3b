// SPDX-License-Identifier: MIT
#pragma once
// Runs the bibo binary headless, as a user would, and reads back what it wrote.
//
//   RunResult r = RunBibo({.scene = "Game", .seconds = 5, .script = {R"({"at":0.1,"do":"click","object":"StartButton"})"}});
//   EXPECT_EQ(r.exitCode, 0);
//   auto byes = r.Events("trigger", "Bye");
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bibo_test {

namespace fs = std::filesystem;

/// A fresh folder under the system temp folder, removed when the object goes.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "bibo-test-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

inline void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct RunOptions {
  std::string scene;                 ///< empty: the first of the build list
  std::optional<double> seconds;     ///< or frames
  std::optional<long> frames;
  std::vector<std::string> script;   ///< input lines
  std::string mic = "silence";
  std::string store;                 ///< store file; empty: memory only
  std::string data;                  ///< data folder; empty: the app's own data
  std::vector<std::string> extra;    ///< more arguments
  std::string grownUps;              ///< the grown-ups' settings file's text, passed as --config; "" for none
  std::vector<std::pair<std::string, std::string>> env;  ///< environment variables of the run
  int fps = 30;
  unsigned seed = 1;
};

struct RunResult {
  int exitCode = -1;
  std::string stderrText;
  std::vector<nlohmann::json> trace;
  std::vector<std::pair<std::string, std::string>> log;  ///< level, text
  nlohmann::json scene;  ///< dump at exit (array)
  nlohmann::json store;  ///< dump at exit (object)

  /// Trace events of a kind, optionally only those whose "name" (or "object" when name is absent) matches.
  std::vector<nlohmann::json> Events(const std::string& event, const std::string& name = "") const {
    std::vector<nlohmann::json> out;
    for (auto& e : trace) {
      if (e.value("event", "") != event) continue;
      if (!name.empty() && e.value("name", e.value("object", "")) != name) continue;
      out.push_back(e);
    }
    return out;
  }
  /// The dumped object with this path, or null.
  nlohmann::json Object(const std::string& path) const {
    for (auto& o : scene)
      if (o["path"] == path) return o;
    return nullptr;
  }
  int CountLog(const std::string& level, const std::string& text) const {
    int n = 0;
    for (auto& [l, t] : log) n += (l == level && t == text);
    return n;
  }
};

inline std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

/// Runs `bibo --headless` with the options; a fresh temp folder holds the script and the outputs.
inline RunResult RunBibo(const RunOptions& o) {
  TempDir dir;
  std::vector<std::string> args = {BIBO_BINARY, "--headless", "--fps", std::to_string(o.fps), "--seed",
                                   std::to_string(o.seed), "--mic", o.mic};
  if (!o.scene.empty()) args.insert(args.end(), {"--scene", o.scene});
  if (o.seconds) args.insert(args.end(), {"--seconds", std::to_string(*o.seconds)});
  if (o.frames) args.insert(args.end(), {"--frames", std::to_string(*o.frames)});
  if (!o.data.empty()) args.insert(args.end(), {"--data", o.data});
  if (!o.store.empty()) args.insert(args.end(), {"--store", o.store});
  if (!o.script.empty()) {
    std::string text;
    for (auto& l : o.script) text += l + "\n";
    WriteFile(dir.path() / "input.jsonl", text);
    args.insert(args.end(), {"--input", dir / "input.jsonl"});
  }
  args.insert(args.end(), {"--trace", dir / "trace.jsonl", "--log", dir / "log.txt", "--dump-scene",
                           dir / "scene.json", "--dump-store", dir / "store.json"});
  if (!o.grownUps.empty()) {
    WriteFile(dir.path() / "settings.ini", o.grownUps);
    args.insert(args.end(), {"--config", dir / "settings.ini"});
  }
  args.insert(args.end(), o.extra.begin(), o.extra.end());
  // Texts in English unless a run asks for a locale (the environment's own is not the test's).
  std::string cmd = "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C ";
  for (auto& [name, value] : o.env) cmd += name + "=" + Quote(value) + " ";
  for (auto& a : args) cmd += Quote(a) + " ";
  cmd += "2>" + Quote(dir / "stderr.txt");
  RunResult r;
  int status = std::system(cmd.c_str());
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.stderrText = ReadFile(dir.path() / "stderr.txt");
  std::ifstream trace(dir.path() / "trace.jsonl");
  for (std::string line; std::getline(trace, line);)
    if (!line.empty()) r.trace.push_back(nlohmann::json::parse(line));
  std::ifstream log(dir.path() / "log.txt");
  for (std::string line; std::getline(log, line);) {
    size_t tab = line.find('\t');
    r.log.push_back({line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1)});
  }
  if (fs::exists(dir.path() / "scene.json")) r.scene = nlohmann::json::parse(ReadFile(dir.path() / "scene.json"));
  if (fs::exists(dir.path() / "store.json")) r.store = nlohmann::json::parse(ReadFile(dir.path() / "store.json"));
  return r;
}

}  // namespace bibo_test
