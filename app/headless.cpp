// SPDX-License-Identifier: MIT
#include "headless.h"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/collider2d.h"
#include "engine/backend.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/microphone.h"
#include "engine/mixer.h"
#include "engine/particle_system.h"
#include "engine/pointer_rules.h"
#include "engine/registry.h"
#include "engine/sprite_renderer.h"
#include "engine/trace.h"
#include "engine/ui.h"
#include "engine/ui_input.h"
#include "shell/parental_gate.h"
#include "shell/play_clock.h"
#include "grown_ups.h"
#include "input_script.h"
#include "log_outputs.h"
#include "shell/leave_prompt.h"
#include "options.h"
#include "startup.h"

namespace bibo {

namespace {

nlohmann::ordered_json Vec(eng::Vec3 v) { return {v.x, v.y, v.z}; }

nlohmann::ordered_json DumpScene(eng::Engine& engine) {
  auto out = nlohmann::ordered_json::array();
  for (eng::Object* o : engine.AllObjects()) {
    nlohmann::ordered_json j;
    j["path"] = o->path();
    j["name"] = o->name();
    j["tag"] = o->tag();
    j["active"] = o->activeSelf();
    j["position"] = Vec(o->position());
    j["scale"] = Vec(o->localScale());
    j["rotation"] = o->rotation();
    eng::SpritePtr sprite;
    if (auto* r = o->GetComponent<eng::SpriteRenderer>()) sprite = r->sprite();
    if (auto* img = o->GetComponent<eng::Image>(); img && !sprite) sprite = img->sprite();
    j["sprite"] = sprite ? nlohmann::ordered_json(sprite->name) : nlohmann::ordered_json(nullptr);
    auto params = nlohmann::ordered_json::object();
    if (auto* a = o->GetComponent<eng::Animator>())
      for (auto& [name, p] : a->parameters()) {
        if (p.kind == eng::Animator::ParamKind::Float)
          params[name] = p.value;
        else
          params[name] = p.value != 0;
      }
    j["animator"] = params;
    // Interface state that tests read back: labels, bars, pressable buttons and tints.
    if (auto* t = o->GetComponent<eng::Text>()) j["text"] = t->text();
    if (auto* s = o->GetComponent<eng::Slider>()) j["slider"] = s->value();
    if (auto* b = o->GetComponent<eng::Button>()) j["interactable"] = b->interactable();
    if (auto* img = o->GetComponent<eng::Image>()) {
      eng::Color c = img->color();
      j["color"] = {c.r, c.g, c.b, c.a};
      j["image"] = img->sprite() ? nlohmann::ordered_json(img->sprite()->name) : nlohmann::ordered_json(nullptr);
    }
    if (auto* b = o->GetComponent<eng::Button>()) j["pressed"] = b->pressed();
    // Every component by its registered type (behaviours by their class names), and the state of the
    // engine's own kinds that a child sees or hears.
    auto components = nlohmann::ordered_json::array();
    for (auto& c : o->components()) {
      const eng::TypeInfo* type = c->type() ? c->type() : eng::Registry::Get().TypeOf(*c);
      nlohmann::ordered_json entry;
      entry["type"] = type ? type->name : "?";
      if (auto* collider = dynamic_cast<eng::Collider2D*>(c.get())) entry["enabled"] = collider->enabled();
      if (auto* particles = dynamic_cast<eng::ParticleSystem*>(c.get())) entry["playing"] = particles->isPlaying();
      if (auto* source = dynamic_cast<eng::AudioSource*>(c.get())) {
        entry["clip"] = source->clip() ? nlohmann::ordered_json(source->clip()->name()) : nlohmann::ordered_json(nullptr);
        entry["playing"] = source->isPlaying();
        entry["pitch"] = source->pitch();
        entry["volume"] = source->volume();
      }
      components.push_back(entry);
    }
    j["components"] = components;
    out.push_back(j);
  }
  return out;
}

// Entries come sorted by key, the order of nlohmann::json's own map, whose insertion is not linear.
nlohmann::json DumpStore(eng::SettingsStore& store) {
  auto out = nlohmann::json::object();
  for (auto& e : store.Entries()) {
    if (e.kind == eng::SettingsStore::Kind::Int)
      out[e.key] = e.intValue;
    else
      out[e.key] = e.floatValue;
  }
  return out;
}

// Keys and texts that are not UTF-8 (a store may hold any bytes) are written with U+FFFD in their place.
template <class Json>
bool WriteJson(const std::string& path, const Json& j) {
  std::ofstream out(path);
  if (out) out << j.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
  if (!out) std::fprintf(stderr, "bibo: cannot write '%s'\n", path.c_str());
  return static_cast<bool>(out);
}

// Whether the file can be written, without changing it: an existing file is opened to append nothing,
// a new one is created and removed again.
bool CanWrite(const std::string& path, std::string* why) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    *why = "it is a folder";
    return false;
  }
  // Opening a FIFO to append waits for a reader that never comes.
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
    *why = "it is not a regular file";
    return false;
  }
  const bool existed = std::filesystem::exists(path, ec);
  std::FILE* f = std::fopen(path.c_str(), "a");
  if (!f) {
    *why = std::strerror(errno);
    return false;
  }
  std::fclose(f);
  if (!existed) std::filesystem::remove(path, ec);
  return true;
}

// What the headless microphone hears: none, silence or FILE.wav; nullptr and *error when the file
// cannot be read.
std::unique_ptr<eng::CaptureBackend> MakeHeadlessCapture(const std::string& mic, std::string* error) {
  if (mic == "none") return eng::CreateNoCaptureDevice();
  if (mic == "silence") return eng::CreateSilenceCapture();
  return eng::CreateWavCapture(mic, error);
}

// Finds an object for a script line: a name (the first active object of that name, else any), or a path
// from the root whose segments may pick the i-th of same-named siblings: "Content/Entry[1]/Play".
eng::Object* FindForScript(eng::Engine& engine, const std::string& name) {
  if (name.find('/') == std::string::npos) {
    if (eng::Object* o = engine.Find(name)) return o;
    for (eng::Object* o : engine.AllObjects())  // inactive objects too: a click on a hidden button does nothing
      if (o->name() == name) return o;
    return nullptr;
  }
  std::vector<eng::Object*> level = engine.roots();
  eng::Object* current = nullptr;
  size_t start = 0;
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    std::string segment = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    int index = 0;
    if (size_t open = segment.find('['); open != std::string::npos && segment.back() == ']') {
      index = std::atoi(segment.c_str() + open + 1);
      segment.resize(open);
    }
    current = nullptr;
    for (eng::Object* o : level)
      if (!o->isDestroyed() && o->name() == segment && index-- == 0) {
        current = o;
        break;
      }
    if (!current) return nullptr;
    level = current->children();
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return current;
}

// The headless services that script lines drive.
struct ScriptedServices {
  eng::HeadlessNetworkStatus& network;
  HouseAdNetwork& ads;
  eng::HeadlessShareSheet& share;
  LeavePrompt* leave = nullptr;  // made with the engine
  eng::PointerRules pointers{};  // the desktop window's rules for the scripted mouse and touch
};

// Applies one scripted event at step 3 of the frame.
void ApplyEvent(eng::Engine& engine, eng::UiInput& ui, ScriptedServices& scripted, const InputEvent& e) {
  auto toScreen = [&](eng::Vec2 world) {
    if (eng::Camera* cam = engine.mainCamera()) return cam->WorldToScreenPoint({world.x, world.y, 0});
    return eng::Vec2{world.x * eng::kPixelsPerUnit + 960, world.y * eng::kPixelsPerUnit + 540};
  };
  auto findAny = [&](const std::string& name) { return FindForScript(engine, name); };
  switch (e.kind) {
    case InputEvent::Kind::Touch:
      // A script has one finger.
      scripted.pointers.Finger(e.phase, 0).Apply(engine, ui, toScreen(e.world));
      break;
    case InputEvent::Kind::Mouse: {
      const eng::PointerRules::Outcome outcome = e.phase == eng::TouchPhase::Moved
                                                     ? scripted.pointers.MouseMotion()
                                                     : scripted.pointers.MouseButton(e.phase == eng::TouchPhase::Began);
      outcome.Apply(engine, ui, toScreen(e.world));
      break;
    }
    case InputEvent::Kind::Mic:
    {
      std::string error;
      if (auto capture = MakeHeadlessCapture(e.device, &error))
        engine.microphone().ReplaceBackend(std::move(capture));
      else
        eng::LogWarning("RUNNER: script line " + std::to_string(e.line) + ": " + e.device + ": " + error);
      break;
    }
    case InputEvent::Kind::Click:
    case InputEvent::Kind::Press:
    case InputEvent::Kind::Release: {
      eng::Object* o = findAny(e.object);
      auto* button = o ? o->GetComponent<eng::Button>() : nullptr;
      if (!button) {
        eng::LogWarning("RUNNER: script line " + std::to_string(e.line) + ": no button on an object named '" +
                        e.object + "'");
        break;
      }
      // A scripted press is a finger on the screen as much as a routed pointer event is.
      if (e.kind != InputEvent::Kind::Release) engine.input().NotePointer(eng::TouchPhase::Began);
      if (e.kind != InputEvent::Kind::Press) engine.input().NotePointer(eng::TouchPhase::Ended);
      button->Deliver(e.kind == InputEvent::Kind::Click   ? eng::Button::kClick
                      : e.kind == InputEvent::Kind::Press ? eng::Button::kPress
                                                          : eng::Button::kRelease);
      break;
    }
    case InputEvent::Kind::Call: {
      eng::Object* o = findAny(e.object);
      std::string error;
      if (!o)
        eng::LogWarning("RUNNER: script line " + std::to_string(e.line) + ": no object named '" + e.object + "'");
      else if (!engine.CallHandler(*o, e.handler, e.arg, &error))
        eng::LogWarning("RUNNER: script line " + std::to_string(e.line) + ": " + error);
      break;
    }
    case InputEvent::Kind::Network:
      scripted.network.SetOnline(e.online);
      break;
    case InputEvent::Kind::Ad:
      if (!scripted.ads.Act(e.adKind, e.adAction))
        eng::LogWarning("RUNNER: script line " + std::to_string(e.line) + ": no " + eng::AdKindName(e.adKind) +
                        " advert is on screen");
      break;
    case InputEvent::Kind::Close:
      if (scripted.leave) scripted.leave->Quit();
      break;
    case InputEvent::Kind::Escape:
      if (scripted.leave) scripted.leave->Ask();
      break;
    case InputEvent::Kind::Key:
      if (!scripted.leave) break;
      if (e.keyDown) OnKey(engine, *scripted.leave, {.key = e.key, .down = true, .shift = e.shift});
      if (e.keyUp) OnKey(engine, *scripted.leave, {.key = e.key, .down = false, .shift = e.shift});
      break;
    case InputEvent::Kind::Gate: {
      // As a grown-up would: taps the keys the question names (or another key, or Cancel).
      ParentalGate* gate = nullptr;
      for (eng::Object* o : engine.roots())
        if (!o->isDestroyed() && (gate = o->GetComponent<ParentalGate>())) break;
      if (!gate) {
        eng::LogWarning("RUNNER: script line " + std::to_string(e.line) + ": no parental gate is open");
        break;
      }
      auto tap = [&](const std::string& name) {
        eng::Object* o = gate->object().Find(name);
        if (auto* b = o ? o->GetComponent<eng::Button>() : nullptr) b->Deliver(eng::Button::kClick);
      };
      const int* asked = gate->asked();
      if (e.gateAnswer == "cancel")
        tap("Cancel");
      else if (e.gateAnswer == "wrong")
        tap("Keypad/Key" + std::to_string(asked[0] % 9 + 1));
      else
        for (int i = 0; i < ParentalGate::kDigits; ++i) tap("Keypad/Key" + std::to_string(asked[i]));
      break;
    }
    case InputEvent::Kind::Share: {
      eng::ShareResult result = e.shareResult == "shared"      ? eng::ShareResult::Shared
                                : e.shareResult == "notshared" ? eng::ShareResult::NotShared
                                                               : eng::ShareResult::Undetermined;
      if (!scripted.share.Answer(result, e.shareApp))
        eng::LogWarning("RUNNER: script line " + std::to_string(e.line) + ": no share sheet is open");
      break;
    }
  }
}

// --screenshot: draws offscreen only in frames where a picture is due, the first frame whose game
// time reaches its time.
class ScreenshotTaker : public eng::FrameRenderer {
 public:
  explicit ScreenshotTaker(std::vector<Screenshot> due) : due_(std::move(due)) {
    std::stable_sort(due_.begin(), due_.end(), [](const Screenshot& a, const Screenshot& b) { return a.at < b.at; });
  }
  void Render(eng::Engine& engine) override {
    bool drawn = false;
    while (next_ < due_.size() && due_[next_].at <= engine.time().timePrecise() + 1e-9) {
      if (!drawn) renderer_.Render(engine);
      drawn = true;
      renderer_.SavePng(due_[next_++].file);
    }
  }
  /// Reports on stderr the pictures whose time the run did not reach; true when there are none.
  bool ReportUntaken(double endTime) const {
    for (size_t i = next_; i < due_.size(); ++i)
      std::fprintf(stderr, "bibo: --screenshot %g:%s not taken: the run ended at game time %g s\n", due_[i].at,
                   due_[i].file.c_str(), endTime);
    return next_ == due_.size();
  }

 private:
  std::vector<Screenshot> due_;
  size_t next_ = 0;
  eng::OffscreenRenderer renderer_;
};

}  // namespace

int RunHeadless(const Options& o) {
  std::string error;
  std::vector<InputEvent> events;
  if (!o.input.empty() && !LoadInputScript(o.input, &events, &error)) {
    std::fprintf(stderr, "bibo: %s\n", error.c_str());
    return 2;
  }
  auto capture = MakeHeadlessCapture(o.mic, &error);
  if (!capture) {
    std::fprintf(stderr, "bibo: --mic %s: %s\n", o.mic.c_str(), error.c_str());
    return 2;
  }
  auto mic = std::make_unique<eng::Microphone>(std::move(capture));
  // Every output is checked before the run, so that a long run does not end in a result it cannot keep.
  const double runSeconds = static_cast<double>(o.frames ? *o.frames : std::lround(*o.seconds * o.fps)) / o.fps;
  std::vector<std::pair<std::string, std::string>> outputs = {
      {"--dump-scene", o.dumpScene}, {"--dump-store", o.dumpStore}, {"--audio-out", o.audioOut}, {"--store", o.store}};
  for (const Screenshot& s : o.screenshots) {
    if (s.at > runSeconds + 1e-9) {
      std::fprintf(stderr, "bibo: --screenshot %g:%s is past the end of the run at %g s; ask for a longer run\n",
                   s.at, s.file.c_str(), runSeconds);
      return 2;
    }
    outputs.push_back({"--screenshot", s.file});
  }
  for (auto& [option, path] : outputs) {
    std::string why;
    if (!path.empty() && !CanWrite(path, &why)) {
      std::fprintf(stderr, "bibo: %s %s: cannot write the file (%s)\n", option.c_str(), path.c_str(), why.c_str());
      return 2;
    }
  }
  StderrWarnings warnings;
  LogFile logFile;
  if (!o.log.empty() && !logFile.Open(o.log)) {
    std::fprintf(stderr, "bibo: --log %s: cannot write the file\n", o.log.c_str());
    return 2;
  }
  eng::Trace trace;
  if (!o.trace.empty() && !trace.Open(o.trace)) {
    std::fprintf(stderr, "bibo: --trace %s: cannot write the file\n", o.trace.c_str());
    return 2;
  }
  // Each log line is also a trace event, so that it has its frame and time.
  int logEvents = trace.enabled() ? eng::AddLogSink([&trace](eng::LogLevel level, std::string_view text) {
    trace.Emit("log", {{"level", level == eng::LogLevel::Info ? "info" : "warning"}, {"text", text}});
  }) : 0;
  struct SinkGuard {
    int id;
    ~SinkGuard() { if (id) eng::RemoveLogSink(id); }
  } logEventsGuard{logEvents};

  eng::Trace* traced = trace.enabled() ? &trace : nullptr;
  eng::PlatformServices services;
  services.microphone = std::move(mic);
  auto network = std::make_unique<eng::HeadlessNetworkStatus>(traced);
  auto ads = std::make_unique<HouseAdNetwork>(LoadAdSettings(o), o.seed.value_or(1));
  auto share = std::make_unique<eng::HeadlessShareSheet>(traced);
  // The script's "network", "ad" (as the viewer) and "share" lines drive them.
  ScriptedServices scripted{*network, *ads, *share};
  services.network = std::move(network);
  services.ads = std::move(ads);
  services.share = std::move(share);
  services.capture = eng::CreateOffscreenCapture();
  services.folders = std::make_unique<eng::HeadlessAppFolders>(traced, o.cache, kAppFolder);
  auto screenshots = std::make_unique<ScreenshotTaker>(o.screenshots);
  ScreenshotTaker& pictures = *screenshots;
  if (!o.screenshots.empty()) services.renderer = std::move(screenshots);
  services.FillMissing(traced);
  InstalledGrownUpSettings grownUpSettings;  // outlives every scene object
  PlayClock::SetToday(o.today);
  eng::Engine engine(DataDir(o), std::move(services));
  ConfigureEngine(engine);
  engine.random().Seed(o.seed.value_or(1));
  if (o.maxObjects) engine.SetObjectCeiling(*o.maxObjects);
  if (traced) engine.SetTrace(traced);
  if (!o.store.empty() && !engine.store().Open(o.store)) {
    std::fprintf(stderr, "bibo: --store %s: cannot open the file for writing\n", o.store.c_str());
    return 2;
  }
  GrownUpsOfRun grownUps(grownUpSettings.settings, engine, o);
  if (!LoadFirstScene(engine, o)) return 2;
  grownUps.Announce();

  eng::UiInput ui(engine);
  LeavePrompt leave(engine);
  scripted.leave = &leave;
  eng::NullAudioSink sink(engine.mixer());
  std::vector<float> audio;  // --audio-out: the mixed output, kept instead of dropped
  double audioDue = 0;
  const double step = 1.0 / o.fps;
  long frames = o.frames ? *o.frames : std::lround(*o.seconds * o.fps);
  size_t next = 0;
  for (long f = 0; f < frames; ++f) {
    double runTime = (f + 1) * step;  // the frame's unscaled time since the run began
    while (next < events.size() && events[next].at <= runTime + 1e-9) {
      InputEvent e = events[next++];
      engine.QueueInput([&engine, &ui, &scripted, e] { ApplyEvent(engine, ui, scripted, e); });
    }
    engine.Step(step);
    if (leave.leaving()) break;  // the run ends as the app would
    if (o.audioOut.empty()) {
      sink.Advance(step);
    } else {
      eng::Mixer& mixer = engine.mixer();
      audioDue += step * mixer.outputRate();
      int n = static_cast<int>(audioDue);
      audioDue -= n;
      size_t at = audio.size();
      audio.resize(at + static_cast<size_t>(n) * mixer.outputChannels());
      mixer.Render(audio.data() + at, n);
    }
  }
  // What was asked for and could not be made fails the run, after everything else is written.
  bool complete = pictures.ReportUntaken(engine.time().timePrecise());
  if (!o.audioOut.empty()) {
    eng::Mixer& mixer = engine.mixer();
    int frames = static_cast<int>(audio.size() / mixer.outputChannels());
    eng::AudioClip out("output.wav", mixer.outputChannels(), mixer.outputRate(), frames);
    std::copy(audio.begin(), audio.end(), out.data());
    if (!eng::SaveWav(out, o.audioOut)) {
      std::fprintf(stderr, "bibo: --audio-out %s: cannot write the file\n", o.audioOut.c_str());
      complete = false;
    }
  }
  engine.store().Flush();
  if (!o.dumpStore.empty()) complete &= WriteJson(o.dumpStore, DumpStore(engine.store()));
  if (!o.dumpScene.empty()) complete &= WriteJson(o.dumpScene, DumpScene(engine));
  return complete ? 0 : 2;
}

}  // namespace bibo
