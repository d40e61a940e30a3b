// SPDX-License-Identifier: MIT
// The building blocks of engine/desktop_programs.h in a browser: a page starts no programs; a draft
// goes to the browser's mail link (a page cannot attach a file), a picture to the Clipboard API. And
// the browser's download of a file, where the desktop would copy it into a folder.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <emscripten.h>

#include "engine/desktop_programs.h"
#include "engine/log.h"
#include "engine/web.h"

namespace eng {

namespace {

EM_JS(void, web_mail, (const char* subject, const char* body), {
  var url = 'mailto:?subject=' + encodeURIComponent(UTF8ToString(subject)) + '&body=' + encodeURIComponent(UTF8ToString(body));
  window.open(url, '_blank', 'noopener,noreferrer');
});

// Asynchronous in the browser: a refusal (no focus, no permission) is logged when it comes.
EM_JS(int, web_copy, (const unsigned char* bytes, int size, const char* type), {
  if (!navigator.clipboard || !navigator.clipboard.write || typeof ClipboardItem === 'undefined') return 0;
  var kind = UTF8ToString(type);
  var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type : kind});
  var item = {};
  item[kind] = blob;
  navigator.clipboard.write([new ClipboardItem(item)]).catch(function(e) { console.warn('SHARE: not copied: ' + e); });
  return 1;
});

// The page's own link to an object URL of the bytes, clicked: the browser saves it as `name`.
EM_JS(void, web_download, (const unsigned char* bytes, int size, const char* name, const char* type), {
  var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type : UTF8ToString(type)});
  var url = URL.createObjectURL(blob);
  var link = document.createElement('a');
  link.href = url;
  link.download = UTF8ToString(name);
  link.style.display = 'none';
  document.body.appendChild(link);
  link.click();
  link.remove();
  // The download reads the bytes after the click returns.
  setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
});

bool ReadBytes(const std::string& file, std::vector<unsigned char>* bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

bool OfferWebDownload(const std::string& file, const std::string& name, const std::string& mimeType) {
  std::vector<unsigned char> bytes;
  if (!ReadBytes(file, &bytes)) return false;
  web_download(bytes.data(), static_cast<int>(bytes.size()), name.c_str(), mimeType.c_str());
  return true;
}

bool StartProgram(ProgramDef def) {
  LogWarning(def.logPrefix + ": cannot start " + (def.args.empty() ? std::string("a program") : def.args[0]) +
             ": a web page starts no programs");
  return false;
}

bool ComposeMail(const MailDraft& draft, std::function<void(bool)> done) {
  web_mail(draft.subject.c_str(), draft.body.c_str());
  if (done) done(true);
  return true;
}

bool CopyFileToClipboard(const std::string& file, const std::string& mimeType) {
  std::vector<unsigned char> bytes;
  if (!ReadBytes(file, &bytes)) return false;
  if (web_copy(bytes.data(), static_cast<int>(bytes.size()), mimeType.c_str())) return true;
  LogWarning("SHARE: this browser has no clipboard for pictures");
  return false;
}

}  // namespace eng
