// SPDX-License-Identifier: MIT
#pragma once
// The desktop's own programs (the link handler, the mail program, the clipboard tools), all started
// one way: directly, never through a shell, so no argument is ever read as a command; standard input
// from /dev/null or a file; standard output and error to the log, line by line under the program's
// name; no other descriptor of the app (every one from 3 up is closed in the child); and a waiter
// thread that reaps the program when it ends.
#include <functional>
#include <string>
#include <vector>

namespace eng {

struct ProgramDef {
  std::vector<std::string> args = {};  ///< args[0] is the program, looked up on PATH
  std::string input = "";              ///< a file for its standard input; "" for /dev/null
  std::string logPrefix = "PLATFORM";  ///< the log module its lines and warnings go under
  std::string package = "";            ///< the package to name when the program is missing
  /// Called once the program has ended, on the waiter thread, with its exit status (128 + the
  /// signal's number when a signal ended it).
  std::function<void(int status)> exited = nullptr;
};

/// Starts the program; false and a warning ("<prefix>: cannot start <program>: <why>") when it
/// cannot be started.
bool StartProgram(ProgramDef def);

/// A new message in the desktop's mail program.
struct MailDraft {
  std::string subject;
  std::string body;
  std::string attachment;  ///< a file
};

/// Hands the draft to the desktop's mail program (xdg-email). `handedOn` gets, on the waiter thread,
/// whether the mail program took the message (whether it is then sent is not known); false when
/// xdg-email cannot be started.
bool ComposeMail(const MailDraft& draft, std::function<void(bool handedOn)> done);

/// Puts a file's bytes on the desktop's clipboard as `mimeType` ("image/png"): wl-copy under Wayland,
/// xclip under X11 and under Wayland without wl-copy (through XWayland); both keep serving it after the
/// app ends. false and a warning when there is no desktop clipboard or its tool cannot be started.
bool CopyFileToClipboard(const std::string& file, const std::string& mimeType);

}  // namespace eng
