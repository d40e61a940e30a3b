// SPDX-License-Identifier: MIT
// The browser's services: microphone, links, reachability, frame pacing and the IndexedDB copy of the
// app's folder. The JavaScript halves keep their state in Module.engineWeb; everything runs on the page's
// one thread, between animation frames.
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <emscripten.h>

#include "engine/log.h"
#include "engine/web.h"

namespace eng {

namespace {

// --- microphone -------------------------------------------------------------------------------------
// States: 0 not asked yet, 1 asking, 2 granted, 3 refused, 4 the browser has none.
EM_JS(int, web_mic_state, (), {
  var b = Module.engineWeb = Module.engineWeb || {};
  if (!b.mic) {
    var usable = typeof navigator !== 'undefined' && navigator.mediaDevices && navigator.mediaDevices.getUserMedia &&
                 (typeof AudioContext !== 'undefined' || typeof webkitAudioContext !== 'undefined');
    b.mic = {state : usable ? 0 : 4, chunks : [], queued : 0};
  }
  return b.mic.state;
});

EM_JS(void, web_mic_request, (), {
  var m = Module.engineWeb.mic;
  if (m.state != 0) return;
  m.state = 1;
  // The voice as it is: the browser's voice processing would flatten the playback at pitch 1.3.
  navigator.mediaDevices.getUserMedia({audio : {echoCancellation : false, noiseSuppression : false, autoGainControl : false}})
      .then(function(stream) {
        m.stream = stream;
        m.state = 2;
        // A microphone unplugged or taken by the system ends its track: it is then gone.
        stream.getAudioTracks().forEach(function(t) { t.onended = function() { m.state = 4; }; });
      }, function(error) {
        m.state = (error && error.name == 'NotFoundError') ? 4 : 3;
        console.warn('AUDIO: no microphone: ' + error);
      });
});

EM_JS(int, web_mic_open, (int rate, int capacity), {
  var m = Module.engineWeb.mic;
  if (m.state != 2) return 0;
  try {
    var Context = typeof AudioContext !== 'undefined' ? AudioContext : webkitAudioContext;
    m.context = new Context({sampleRate : rate});
    m.source = m.context.createMediaStreamSource(m.stream);
    m.node = m.context.createScriptProcessor(1024, 1, 1);
    m.chunks = [];
    m.queued = 0;
    m.node.onaudioprocess = function(e) {
      var samples = new Float32Array(e.inputBuffer.getChannelData(0));
      m.chunks.push(samples);
      m.queued += samples.length;
      // Nobody reading: the oldest samples go.
      while (m.queued - m.chunks[0].length >= capacity) m.queued -= m.chunks.shift().length;
    };
    m.source.connect(m.node);
    // A processor runs only while connected to the output; it writes silence there.
    m.node.connect(m.context.destination);
    m.context.resume();
    return 1;
  } catch (e) {
    console.warn('AUDIO: cannot capture at ' + rate + ' Hz: ' + e);
    return 0;
  }
});

EM_JS(void, web_mic_close, (), {
  var m = Module.engineWeb.mic;
  if (!m.context) return;
  m.node.onaudioprocess = null;
  m.source.disconnect();
  m.node.disconnect();
  m.context.close();
  m.context = m.source = m.node = null;
  m.chunks = [];
  m.queued = 0;
});

EM_JS(int, web_mic_read, (float* out, int most), {
  var m = Module.engineWeb.mic;
  var n = 0;
  while (n < most && m.chunks.length) {
    var chunk = m.chunks[0];
    var take = Math.min(chunk.length, most - n);
    HEAPF32.set(chunk.subarray(0, take), (out >> 2) + n);
    n += take;
    m.queued -= take;
    if (take == chunk.length) m.chunks.shift();
    else m.chunks[0] = chunk.subarray(take);
  }
  return n;
});

// At most this many seconds wait unread; older samples are dropped (nobody is reading).
constexpr int kMaxQueuedSeconds = 10;
const char* const kMicrophoneName = "Microphone";

class WebCapture : public CaptureBackend {
 public:
  std::vector<std::string> Devices() const override {
    // Listed before it is asked for, so that the app offers it; gone once refused or ended.
    int state = web_mic_state();
    if (state == 0 || state == 2) return {kMicrophoneName};
    return {};
  }
  void Caps(const std::string&, int* minFreq, int* maxFreq) const override { *minFreq = *maxFreq = 0; }
  void RequestAccess() override {
    if (web_mic_state() == 0) web_mic_request();
  }
  bool Open(const std::string& device, int frequency) override {
    Close(device);
    if (device != kMicrophoneName || web_mic_state() != 2) {
      LogWarning("AUDIO: no capture device named '" + device + "'");
      return false;
    }
    if (!web_mic_open(frequency, frequency * kMaxQueuedSeconds)) return false;
    open_ = true;
    return true;
  }
  void Close(const std::string&) override {
    if (open_) web_mic_close();
    open_ = false;
  }
  int Read(const std::string&, float* out, int maxCount) override {
    if (!open_ || maxCount <= 0) return 0;
    return web_mic_read(out, maxCount);
  }
  void Advance(double) override {}  // the browser keeps the device's time

 private:
  bool open_ = false;
};

// --- links and reachability -------------------------------------------------------------------------
EM_JS(int, web_open_link, (const char* url), {
  // noopener: the page opened gets no handle on this one (and window.open then returns null).
  try {
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, web_online, (), { return (typeof navigator === 'undefined' || navigator.onLine !== false) ? 1 : 0; });

class WebLinkOpener : public LinkOpener {
 public:
  void Open(const std::string& url) override {
    if (!web_open_link(url.c_str())) LogWarning("PLATFORM: the browser would not open " + url);
  }
};

class WebNetworkStatus : public NetworkStatus {
 public:
  Reachability Current() override { return web_online() ? Reachability::LocalAreaNetwork : Reachability::NotReachable; }
};

// --- IndexedDB copy of a folder -----------------------------------------------------------------------
std::function<void(bool)>* pendingReady = nullptr;

extern "C" EMSCRIPTEN_KEEPALIVE void engine_web_folder_ready(int ok) {
  std::function<void(bool)>* ready = pendingReady;
  pendingReady = nullptr;
  if (ready) (*ready)(ok != 0);
  delete ready;
}

EM_JS(void, web_folder_load, (const char* folder), {
  var path = UTF8ToString(folder);
  var b = Module.engineWeb = Module.engineWeb || {};
  var done = function(ok) { Module['_engine_web_folder_ready'](ok ? 1 : 0); };
  if (typeof indexedDB === 'undefined') { done(false); return; }
  FS.mkdirTree(path);
  FS.mount(IDBFS, {}, path);
  // Ask the browser to keep the child's progress when it runs short of space.
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function() {});
  FS.syncfs(true, function(error) {
    if (error) { console.warn('STORE: cannot read the saved progress: ' + error); done(false); return; }
    // Each change is written at once, at most once a second: the changed files of the folder go to
    // IndexedDB in one transaction, started in the frame that changed them (a syncfs would first read
    // what IndexedDB holds, and a page being left is gone before it writes).
    var sync = b.sync = {last : 0, written : 0, timer : null};
    sync.write = function() {
      if (sync.timer) { clearTimeout(sync.timer); sync.timer = null; }
      var db = IDBFS.dbs[path];
      var since = sync.written;
      sync.last = sync.written = Date.now();
      try {
        var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        transaction.onerror = function(e) { console.warn('STORE: cannot keep the progress: ' + transaction.error); };
        IDBFS.getLocalSet(FS.lookupPath(path).node.mount, function(error, local) {
          if (error) throw error;
          Object.keys(local.entries).forEach(function(file) {
            // A second of slack: file times and this clock are both in milliseconds, not finer.
            if (local.entries[file].timestamp.getTime() < since - 1000) return;
            IDBFS.loadLocalEntry(file, function(error, entry) { if (!error) store.put(entry, file); });
          });
        });
        if (transaction.commit) transaction.commit();
      } catch (e) {
        console.warn('STORE: cannot keep the progress: ' + e);
      }
    };
    sync.soon = function() {
      if (sync.timer) return;
      var wait = sync.last + 1000 - Date.now();
      if (wait <= 0) sync.write();
      else sync.timer = setTimeout(sync.write, wait);
    };
    // A change still waiting for its second is written when the page goes out of sight or away.
    var now = function() { if (sync.timer) sync.write(); };
    document.addEventListener('visibilitychange', function() { if (document.visibilityState == 'hidden') now(); });
    window.addEventListener('pagehide', now);
    done(true);
  });
});

EM_JS(void, web_folder_changed, (), {
  if (Module.engineWeb && Module.engineWeb.sync) Module.engineWeb.sync.soon();
});

// --- animation frames -------------------------------------------------------------------------------
std::function<void()>* frameCallback = nullptr;

// web_library.js: brings in the runtime helpers SDL's audio uses.
extern "C" void engine_web_runtime();

void RunFrame() {
  if (frameCallback) (*frameCallback)();
}

EM_JS(void, web_leave_page, (), {
  if (Module.engineWeb && Module.engineWeb.sync) Module.engineWeb.sync.write();
  if (window.history.length > 1) window.history.back();
  else document.body.classList.add('left');
});

EM_JS(char*, web_trace_path, (), {
  var path = (typeof Module.traceFile === 'string') ? Module.traceFile : '';
  var size = lengthBytesUTF8(path) + 1;
  var text = _malloc(size);
  stringToUTF8(path, text, size);
  return text;
});

}  // namespace

std::string WebTracePath() {
  char* text = web_trace_path();
  std::string path = text;
  std::free(text);
  return path;
}

std::unique_ptr<CaptureBackend> CreateWebCapture() { return std::make_unique<WebCapture>(); }
std::unique_ptr<LinkOpener> CreateWebLinkOpener() { return std::make_unique<WebLinkOpener>(); }
std::unique_ptr<NetworkStatus> CreateWebNetworkStatus() { return std::make_unique<WebNetworkStatus>(); }

bool WebFramePacer::Due(double last, double now) const {
  // Animation frames come at the screen's rate; a frame counts as due a little early, so that 30 fps
  // on a 60 Hz screen is every second one and not every third.
  return now - last >= 1.0 / fps_ - 0.004;
}

void WebFolderSync::Load(const std::string& folder, std::function<void(bool)> ready) {
  delete pendingReady;
  pendingReady = new std::function<void(bool)>(std::move(ready));
  web_folder_load(folder.c_str());
}

void WebFolderSync::Update(const std::vector<std::string>& files) {
  static std::map<std::string, std::pair<long long, long long>> seen;  // size, modification time in ms
  bool changed = false;
  for (const std::string& file : files) {
    struct stat st {};
    std::pair<long long, long long> now{-1, -1};
    if (::stat(file.c_str(), &st) == 0)
      now = {static_cast<long long>(st.st_size),
             static_cast<long long>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000};
    // A file seen for the first time is copied too: it may have been made before the first frame.
    auto [it, added] = seen.emplace(file, now);
    if (added ? now.first >= 0 : it->second != now) changed = true;
    it->second = now;
  }
  if (changed) web_folder_changed();
}

void RunWebFrames(std::function<void()> frame) {
  delete frameCallback;
  frameCallback = new std::function<void()>(std::move(frame));
  engine_web_runtime();
  // 0: at the browser's animation frames; false: main() returns and the page keeps running.
  emscripten_set_main_loop(RunFrame, 0, false);
}

void LeaveWebPage() {
  emscripten_cancel_main_loop();
  web_leave_page();
}

}  // namespace eng
