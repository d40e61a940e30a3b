#include "engine/engine.h"

#include <algorithm>
#include <fstream>

#include "core/builtin_components.h"
#include "core/scene_builder.h"
#include "engine/camera.h"
#include "engine/collider2d.h"
#include "engine/log.h"
#include "engine/microphone.h"
#include "engine/mixer.h"
#include "engine/physics2d.h"
#include "engine/registry.h"
#include "engine/ui.h"

namespace eng {

namespace {
// Game time is a sum of frame steps; a wait that should end on a frame must not miss it by rounding.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Engine::Engine(std::string dataDir, std::unique_ptr<Microphone> microphone, int audioOutputRate)
    : dataDir_(std::move(dataDir)),
      assets_(dataDir_),
      settings_(store_, trace_),
      mixer_(std::make_unique<Mixer>(audioOutputRate, 2)),
      microphone_(std::move(microphone)),
      physics_(std::make_unique<PhysicsWorld2D>()) {
  RegisterBuiltinComponents();
  if (!microphone_) microphone_ = std::make_unique<Microphone>(CreateNoCaptureDevice());
}

Engine::~Engine() {
  for (Object* r : std::vector<Object*>(roots_)) RemoveNow(r);
  FreeDestroyed();
  for (auto& r : routines_) r.handle.destroy();
  routines_.clear();
  store_.Close();
}

// --- services ---------------------------------------------------------------------------------

void Engine::TraceEvent(std::string_view event, nlohmann::ordered_json fields) {
  if (!trace_) return;
  trace_->SetClock(time_.frame_ < 0 ? 0 : time_.frame_, time_.time_);
  trace_->Emit(event, std::move(fields));
}

void Engine::SetTimeScale(float scale) {
  time_.timeScale_ = scale < 0 ? 0 : scale;
  TraceEvent("timescale", {{"value", time_.timeScale_}});
}

void Engine::SetOrientation(ScreenOrientation o) {
  orientation_ = o;
  TraceEvent("orientation", {{"value", o == ScreenOrientation::Portrait ? "portrait" : "landscape-left"}});
}

bool Engine::OpenURL(std::string_view url) {
  if (!IsOpenableAddress(url)) {
    LogWarning("LINKS: refused to open '" + std::string(url) +
               "': only https:// and mailto: addresses are opened");
    return false;
  }
  TraceEvent("link", {{"url", url}});
  if (linkOpener_) linkOpener_->Open(std::string(url));
  return true;
}

Camera* Engine::mainCamera() const {
  for (Camera* c : cameras_)
    if (c->object().inScene_ && c->object().activeInHierarchy()) return c;
  return nullptr;
}

void Engine::SyncColliders() {
  for (Collider2D* c : colliders_)
    if (c->object().inScene_) c->SyncTransform();
}

// --- objects ----------------------------------------------------------------------------------

Object* Engine::NewObject(std::string name) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.object = std::make_unique<Object>(*this, ObjectHandle{index, slot.generation}, std::move(name));
  return slot.object.get();
}

Object* Engine::CreateObject(std::string name, Object* parent) {
  if (parent && parent->destroyed_) {
    LogWarning("ENGINE: cannot create '" + name + "' under the removed object '" + parent->name() + "'");
    return nullptr;
  }
  Object* o = NewObject(std::move(name));
  o->inScene_ = true;
  if (parent)
    o->SetParent(parent);
  else
    roots_.push_back(o);
  return o;
}

Object* Engine::Resolve(ObjectHandle h) const {
  if (!h.valid() || h.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[h.index];
  if (s.generation != h.generation || !s.object || s.object->destroyed_) return nullptr;
  return s.object.get();
}

void Engine::CollectBehaviours(Object& o, std::vector<Behaviour*>& out, bool activeOnly) const {
  if (o.destroyed_ || (activeOnly && !o.active_)) return;
  for (auto& c : o.components_)
    if (c->behaviour_) out.push_back(c->behaviour_);
  for (Object* child : o.children_) CollectBehaviours(*child, out, activeOnly);
}

void Engine::AddToScene(const std::vector<Object*>& built) {
  std::vector<Object*> stack(built.begin(), built.end());
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    o->inScene_ = true;
    for (Object* c : o->children_) stack.push_back(c);
  }
  for (Object* r : built)
    if (!r->parent_) roots_.push_back(r);
  AwakeAndEnable(built);
}

void Engine::AwakeAndEnable(const std::vector<Object*>& roots) {
  std::vector<Behaviour*> all;
  for (Object* r : roots) CollectBehaviours(*r, all, false);
  for (Behaviour* b : all) {
    if (b->object().destroyed_ || b->awoken_) continue;
    b->awoken_ = true;
    b->Awake();
  }
  for (Behaviour* b : all) {
    if (b->object().destroyed_ || !b->object().activeInHierarchy() || !b->enabled_) continue;
    b->OnEnable();
    if (!b->started_ && !b->startQueued_) {
      b->startQueued_ = true;
      startQueue_.push_back({b->object().handle(), b});
    }
  }
}

void Engine::OnHierarchyActivated(Object& root) {
  std::vector<Behaviour*> list;
  CollectBehaviours(root, list, true);
  for (Behaviour* b : list) {
    if (b->object().destroyed_ || !b->enabled_ || !b->awoken_) continue;
    b->OnEnable();
    if (!b->started_ && !b->startQueued_) {
      b->startQueued_ = true;
      startQueue_.push_back({b->object().handle(), b});
    }
  }
}

void Engine::OnHierarchyDeactivated(Object& root) {
  // The root is already inactive: collect the behaviours that were active below it.
  std::vector<Behaviour*> list;
  for (auto& c : root.components_)
    if (c->behaviour_) list.push_back(c->behaviour_);
  for (Object* child : root.children_) CollectBehaviours(*child, list, true);
  for (Behaviour* b : list)
    if (!b->object().destroyed_ && b->enabled_ && b->awoken_) b->OnDisable();
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Object& o = object();
  if (!o.inScene_ || !o.activeInHierarchy() || o.isDestroyed() || !awoken_) return;
  if (enabled) {
    OnEnable();
    if (!started_ && !startQueued_) {
      startQueued_ = true;
      engine().startQueue_.push_back({o.handle(), this});
    }
  } else {
    OnDisable();
  }
}

Object* Engine::BuildCopy(const Template& tmpl) {
  SceneBuilder builder(*this, tmpl.file);
  if (!builder.BuildTemplate(tmpl) || !builder.Finish()) {
    LogWarning("ENGINE: cannot copy template '" + tmpl.name + "': " + builder.error());
    return nullptr;
  }
  Object* root = builder.roots().front();
  builder.Release();
  return root;
}

Object* Engine::Instantiate(const Template& tmpl, Vec3 position) {
  Object* root = BuildCopy(tmpl);
  if (!root) return nullptr;
  root->SetLocalPosition(position);
  root->SetLocalRotation(0);
  AddToScene({root});
  return root;
}

Object* Engine::Instantiate(const Template& tmpl, Object* parent) {
  if (parent && parent->destroyed_) {
    LogWarning("ENGINE: cannot copy template '" + tmpl.name + "' under the removed object '" + parent->name() + "'");
    return nullptr;
  }
  Object* root = BuildCopy(tmpl);
  if (!root) return nullptr;
  if (parent) root->SetParent(parent);
  AddToScene({root});
  return root;
}

void Engine::Destroy(Object* object, float delaySeconds) {
  if (!object || object->destroyed_) return;
  if (delaySeconds > 0) {
    pendingDestroys_.push_back({object->handle(), time_.time_ + delaySeconds});
    return;
  }
  RemoveNow(object);
}

void Engine::RemoveNow(Object* object) {
  if (object->destroyed_) return;
  bool wasActive = object->inScene_ && object->activeInHierarchy();
  std::vector<Behaviour*> list;
  CollectBehaviours(*object, list, false);
  std::vector<bool> activeBefore;
  for (Behaviour* b : list) activeBefore.push_back(b->object().activeInHierarchy());
  // Mark the whole subtree before any callback, so a behaviour that removes its own object (or an
  // ancestor) from OnDisable or OnDestroy does not start the removal again.
  std::vector<Object*> subtree;
  std::vector<Object*> stack{object};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    if (o->destroyed_) continue;
    o->destroyed_ = true;
    subtree.push_back(o);
    for (Object* c : o->children_) stack.push_back(c);
  }
  if (wasActive)
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]->enabled_ && list[i]->awoken_ && activeBefore[i]) list[i]->OnDisable();
  for (Behaviour* b : list)
    if (b->awoken_) b->OnDestroy();
  if (object->parent_ || object->inScene_) object->DetachFromParent();
  // The memory goes in FreeDestroyed at the end of the frame.
  for (Object* o : subtree) {
    for (auto& c : o->components_) c->OnDetach();
    doomed_.push_back(o);
  }
}

void Engine::DiscardBuilt(Object* object) {
  if (!object->destroyed_) {
    object->destroyed_ = true;
    for (auto& c : object->components_) c->OnDetach();
  }
  FreeSlot(object->handle_.index);
}

void Engine::FreeSlot(uint32_t index) {
  Slot& slot = slots_[index];
  slot.object.reset();
  if (++slot.generation == 0) slot.generation = 1;  // generation 0 means "no object"
  freeSlots_.push_back(index);
}

void Engine::FreeDestroyed() {
  if (doomed_.empty()) return;
  std::vector<Object*> doomed;
  doomed.swap(doomed_);
  std::erase_if(startQueue_, [](auto& e) { return e.second->object().destroyed_; });
  std::erase_if(routines_, [this](RoutineEntry& r) {
    if (Resolve(r.owner)) return false;
    r.handle.destroy();
    return true;
  });
  std::erase_if(calls_, [this](const Call& c) { return !Resolve(c.owner); });
  // Children go before their parents' memory: Object destructors do not touch relatives.
  for (Object* o : doomed) FreeSlot(o->handle_.index);
}

void Engine::KeepAcrossLoads(Object* object) {
  if (!object) return;
  while (object->parent_) object = object->parent_;  // only whole root objects survive a load
  object->keepAcrossLoads_ = true;
}

namespace {
Object* FindInTree(Object& o, std::string_view name, bool byTag) {
  if (o.isDestroyed() || !o.activeSelf()) return nullptr;
  if (byTag ? o.tag() == name : o.name() == name) return &o;
  for (Object* c : o.children())
    if (Object* f = FindInTree(*c, name, byTag)) return f;
  return nullptr;
}
void FindAllInTree(Object& o, std::string_view tag, std::vector<Object*>& out) {
  if (o.isDestroyed() || !o.activeSelf()) return;
  if (o.tag() == tag) out.push_back(&o);
  for (Object* c : o.children()) FindAllInTree(*c, tag, out);
}
}  // namespace

Object* Engine::Find(std::string_view name) const {
  if (name.find('/') != std::string_view::npos) {
    size_t slash = name.find('/');
    for (Object* r : roots_)
      if (r->name() == name.substr(0, slash) && !r->destroyed_)
        if (Object* o = r->Find(name.substr(slash + 1)); o && o->activeInHierarchy()) return o;
    return nullptr;
  }
  for (Object* r : roots_)
    if (Object* o = FindInTree(*r, name, false)) return o;
  return nullptr;
}

Object* Engine::FindWithTag(std::string_view tag) const {
  for (Object* r : roots_)
    if (Object* o = FindInTree(*r, tag, true)) return o;
  return nullptr;
}

std::vector<Object*> Engine::FindAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  for (Object* r : roots_) FindAllInTree(*r, tag, out);
  return out;
}

std::vector<Object*> Engine::AllObjects() const {
  std::vector<Object*> out;
  std::vector<Object*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    if (o->destroyed_) continue;
    out.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  return out;
}

// --- scenes -----------------------------------------------------------------------------------

bool Engine::LoadBuildList(std::string* error) {
  std::string path = dataDir_ + "/build.json";
  std::ifstream in(path);
  if (!in) {
    *error = path + ": missing; it lists the scenes of the build: {\"scenes\": [\"Start\", \"Game\", ...]}";
    return false;
  }
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
    *error = path + ": expected {\"scenes\": [\"Start\", \"Game\", ...]}";
    return false;
  }
  if (std::ifstream cin{dataDir_ + "/config.json"}) {
    config_ = nlohmann::json::parse(cin, nullptr, false);
    if (config_.is_discarded() || !config_.is_object()) {
      *error = dataDir_ + "/config.json: expected one JSON object of configuration values";
      config_ = nlohmann::json::object();
      return false;
    }
  }
  buildScenes_.clear();
  for (auto& s : j["scenes"]) {
    if (!s.is_string()) {
      *error = path + ": every entry of \"scenes\" must be a scene name";
      return false;
    }
    buildScenes_.push_back(s.get<std::string>());
  }
  return true;
}

std::string Engine::ConfigString(std::string_view key) const {
  auto it = config_.find(key);
  if (it == config_.end() || !it->is_string()) {
    LogWarning("ENGINE: no text \"" + std::string(key) + "\" in " + dataDir_ + "/config.json");
    return "";
  }
  return it->get<std::string>();
}

int Engine::activeSceneBuildIndex() const {
  for (size_t i = 0; i < buildScenes_.size(); ++i)
    if (buildScenes_[i] == sceneName_) return static_cast<int>(i);
  return -1;
}

bool Engine::BuildScene(std::string_view name, std::vector<Object*>* roots, std::string* error) {
  std::string file = dataDir_ + "/scenes/" + std::string(name) + ".json";
  std::ifstream in(file);
  if (!in) {
    *error = file + ": no such scene file (scene names are the file names in data/scenes)";
    return false;
  }
  nlohmann::json scene;
  try {
    scene = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    *error = file + ": malformed JSON: " + e.what();
    return false;
  }
  SceneBuilder builder(*this, file);
  if (!builder.BuildScene(scene) || !builder.Finish()) {
    *error = builder.error();
    return false;
  }
  *roots = builder.roots();
  builder.Release();
  return true;
}

void Engine::UnloadScene() {
  for (Object* r : std::vector<Object*>(roots_))
    if (!r->keepAcrossLoads_) RemoveNow(r);
  FreeDestroyed();
  // Routines and calls of the old scene end with it, including pending removals.
  std::erase_if(pendingDestroys_, [this](const PendingDestroy& p) { return !Resolve(p.object); });
}

bool Engine::LoadSceneNow(std::string_view name, std::string* error) {
  if (inFrame_) {
    // The frame's callers still hold the old scene's objects: replace it at the end of the frame.
    LogWarning("ENGINE: LoadSceneNow inside a frame; '" + std::string(name) + "' loads at the end of the frame");
    LoadScene(name);
    return true;
  }
  std::vector<Object*> roots;
  if (!BuildScene(name, &roots, error)) return false;
  UnloadScene();
  sceneName_ = std::string(name);
  TraceEvent("scene", {{"name", sceneName_}});
  AddToScene(roots);
  return true;
}

void Engine::LoadScene(std::string_view name) { pendingScene_ = std::string(name); }

void Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes_.size())) {
    LogWarning("ENGINE: no scene at build index " + std::to_string(buildIndex) + " (data/build.json lists " +
               std::to_string(buildScenes_.size()) + ")");
    return;
  }
  pendingScene_ = buildScenes_[buildIndex];
}

// --- frames -----------------------------------------------------------------------------------

void Engine::AddTicker(FrameTicker* ticker) { tickers_.push_back(ticker); }
void Engine::RemoveTicker(FrameTicker* ticker) { std::erase(tickers_, ticker); }


void Engine::RunStarts() {
  std::vector<std::pair<ObjectHandle, Behaviour*>> queue;
  queue.swap(startQueue_);
  for (auto& [h, b] : queue) {
    if (!Resolve(h)) continue;
    b->startQueued_ = false;
    if (b->started_ || !b->enabled_ || !b->object().activeInHierarchy()) continue;
    b->started_ = true;
    b->Start();
  }
}

void Engine::RunInputQueue() {
  std::vector<std::function<void()>> events;
  events.swap(inputQueue_);
  for (auto& e : events) e();
}

void Engine::RunUpdates() {
  std::vector<Behaviour*> list;
  list.reserve(slots_.size());
  for (Object* r : roots_) CollectBehaviours(*r, list, true);
  for (Behaviour* b : list) {
    Object& o = b->object();
    if (o.destroyed_ || !b->started_ || !b->enabled_ || !o.activeInHierarchy()) continue;
    b->Update();
  }
}

void Engine::Invoke(Behaviour& b, std::string_view handler, float delay, float period) {
  calls_.push_back({b.object().handle(), &b, std::string(handler), time_.time_ + delay, period});
}

void Behaviour::Invoke(std::string_view handler, float delaySeconds) { engine().Invoke(*this, handler, delaySeconds, -1); }
void Behaviour::InvokeRepeating(std::string_view handler, float firstDelay, float period) {
  engine().Invoke(*this, handler, firstDelay, period);
}
void Behaviour::CancelInvoke() { engine().CancelInvoke(*this); }
void Behaviour::StartRoutine(Routine routine) { engine().StartRoutine(*this, std::move(routine)); }

void Engine::CancelInvoke(Behaviour& b) {
  ++b.invokeEpoch_;
  std::erase_if(calls_, [&b](const Call& c) { return c.behaviour == &b; });
}

void Engine::RunCalls() {
  struct Due {
    Call call;
    uint32_t epoch;
  };
  std::vector<Due> due;
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (it->due <= time_.time_ + kTimeEpsilon && Resolve(it->owner)) {
      due.push_back({*it, it->behaviour->invokeEpoch_});
      it = calls_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& d : due) {
    if (!Resolve(d.call.owner) || d.call.behaviour->invokeEpoch_ != d.epoch) continue;
    Behaviour& b = *d.call.behaviour;
    if (d.call.period >= 0) {
      Call next = d.call;
      next.due += std::max(d.call.period, 0.0f) > 0 ? d.call.period : time_.delta_;
      calls_.push_back(next);
    }
    const HandlerInfo* h = b.type() ? b.type()->FindHandler(d.call.handler) : nullptr;
    if (!h) {
      LogWarning("ENGINE: " + (b.type() ? b.type()->name : std::string("behaviour")) + " has no public handler '" +
                 d.call.handler + "' to call (declare it with t.Handler in its Describe)");
      continue;
    }
    h->call(b, 0);
  }
}

bool Engine::ResumeRoutine(RoutineEntry& r) {
  r.handle.resume();
  if (r.handle.done()) {
    r.handle.destroy();
    return false;
  }
  WaitRequest req = r.handle.promise().request;
  r.wait = req.kind;
  r.due = time_.time_ + req.seconds;
  r.frame = time_.frame_;
  return true;
}

void Engine::StartRoutine(Behaviour& b, Routine routine) {
  RoutineEntry r{b.object().handle(), routine.Release(), WaitKind::None, 0, time_.frame_};
  if (!r.handle) return;
  if (ResumeRoutine(r)) routines_.push_back(r);
}

void Engine::RunRoutines(bool endOfFrame) {
  std::vector<RoutineEntry> ready;
  for (auto it = routines_.begin(); it != routines_.end();) {
    bool isReady = endOfFrame ? it->wait == WaitKind::EndOfFrame
                              : (it->wait == WaitKind::Seconds && it->due <= time_.time_ + kTimeEpsilon) ||
                                    (it->wait == WaitKind::NextFrame && it->frame < time_.frame_);
    if (isReady) {
      ready.push_back(*it);
      it = routines_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& r : ready) {
    if (!Resolve(r.owner)) {
      r.handle.destroy();
      continue;
    }
    if (ResumeRoutine(r)) routines_.push_back(r);
  }
}

void Engine::Step(double unscaledSeconds) {
  inFrame_ = true;
  time_.frame_++;
  time_.unscaledDelta_ = unscaledSeconds;
  time_.unscaledTime_ += unscaledSeconds;
  time_.delta_ = unscaledSeconds * time_.timeScale_;
  time_.time_ += time_.delta_;
  if (trace_) trace_->SetClock(time_.frame_, time_.time_);

  RunStarts();
  RunInputQueue();

  SyncColliders();
  physics_->Step(static_cast<float>(time_.delta_), [this](uint64_t a, uint64_t b) {
    auto* ca = reinterpret_cast<Collider2D*>(a);
    auto* cb = reinterpret_cast<Collider2D*>(b);
    DeliverTriggerEnter(*ca, *cb);
  });

  RunUpdates();
  RunCalls();
  RunRoutines(false);
  for (FrameTicker* t : std::vector<FrameTicker*>(tickers_)) t->Tick(static_cast<float>(time_.delta_));
  if (renderer_) renderer_->Render(*this);
  RunRoutines(true);

  // Taken out first: a removed behaviour's OnDestroy may ask for more delayed removals.
  std::vector<PendingDestroy> due;
  std::erase_if(pendingDestroys_, [&](const PendingDestroy& p) {
    if (p.due > time_.time_ + kTimeEpsilon) return false;
    due.push_back(p);
    return true;
  });
  for (const PendingDestroy& p : due)
    if (Object* o = Resolve(p.object)) RemoveNow(o);
  FreeDestroyed();
  store_.Flush();
  inFrame_ = false;  // the frame's steps are over: nothing holds the old scene any more
  if (pendingScene_) {
    std::string name = *pendingScene_;
    pendingScene_.reset();
    std::string error;
    if (!LoadSceneNow(name, &error)) LogWarning("ENGINE: cannot load scene '" + name + "': " + error);
  }
  input_.EndFrame();
  // The microphone writes into clips that a source may be playing on the audio thread.
  mixer_->RunLocked([&] { microphone_->Update(unscaledSeconds); });
}

void Engine::DeliverTriggerEnter(Collider2D& a, Collider2D& b) {
  // Both objects hear of the contact; a behaviour may remove either, so re-check between calls.
  auto notify = [](Collider2D& self, Collider2D& other) {
    Object& o = self.object();
    if (o.isDestroyed() || other.object().isDestroyed()) return;
    std::vector<Behaviour*> list;
    for (auto& c : o.components())
      if (c->behaviour_) list.push_back(c->behaviour_);
    for (Behaviour* beh : list)
      if (!o.isDestroyed() && !other.object().isDestroyed() && beh->enabled_ && beh->started_ &&
          o.activeInHierarchy())
        beh->OnTriggerEnter2D(other);
  };
  notify(a, b);
  notify(b, a);
}

// --- calls by name ----------------------------------------------------------------------------

bool Engine::CallHandler(Object& target, std::string_view qualified, std::optional<int> arg, std::string* error) {
  std::string_view typeName, handlerName;
  if (!SplitQualifiedHandler(qualified, &typeName, &handlerName)) {
    *error = "handler '" + std::string(qualified) + "' must be written as Type.Handler";
    return false;
  }
  const TypeInfo* type = Registry::Get().Find(typeName);
  if (!type) {
    *error = "unknown component type '" + std::string(typeName) + "'";
    return false;
  }
  Component* c = type->findOn(target);
  if (!c) {
    *error = "object '" + target.path() + "' has no " + type->name + " component";
    return false;
  }
  const HandlerInfo* h = type->FindHandler(handlerName);
  if (!h) {
    *error = type->name + " has no public handler '" + std::string(handlerName) + "'";
    return false;
  }
  if (h->takesInt != arg.has_value()) {
    *error = type->name + "." + h->name + (h->takesInt ? " takes an integer \"arg\"" : " takes no \"arg\"");
    return false;
  }
  h->call(*c, arg.value_or(0));
  return true;
}

}  // namespace eng
