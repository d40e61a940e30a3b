// SPDX-License-Identifier: MIT
#pragma once
// A disk of a few hundred kilobytes that a test can fill up: a tmpfs mounted in a mount namespace of
// this test process alone (the programs it starts see it too), so nothing of the machine's disks fills.
//
//   SmallDisk disk(512);
//   if (!disk.ready()) GTEST_SKIP() << disk.why();
//   disk.Fill();  ... disk.Free();
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace bibo_test {

class SmallDisk {
 public:
  explicit SmallDisk(int kilobytes) {
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / "bibo-disk-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
      why_ = std::string("mkdtemp: ") + std::strerror(errno);
      return;
    }
    path_ = tmpl;
    // Private propagation: the mount never shows outside this process and its children.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      why_ = std::string("no mount namespace for a small disk (needs root or CAP_SYS_ADMIN): ") + std::strerror(errno);
      return;
    }
    std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0777";
    if (mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~SmallDisk() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    if (!path_.empty()) rmdir(path_.c_str());
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool ready() const { return mounted_; }
  const std::string& why() const { return why_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  /// Takes every free byte with filler files, until a write fails for lack of room.
  void Fill() {
    std::vector<char> block(4096, 'f');
    for (;;) {
      std::string filler = path_ + "/filler" + std::to_string(fillers_++);
      int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd < 0) return;
      ssize_t wrote = 0, total = 0;
      while ((wrote = write(fd, block.data(), block.size())) > 0) total += wrote;
      close(fd);
      if (total == 0) return;
    }
  }
  /// Gives back the room the filler files took.
  void Free() {
    for (int i = 0; i < fillers_; ++i) unlink((path_ + "/filler" + std::to_string(i)).c_str());
    fillers_ = 0;
  }

 private:
  std::string path_;
  std::string why_;
  bool mounted_ = false;
  int fillers_ = 0;
};

}  // namespace bibo_test
