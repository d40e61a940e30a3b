// SPDX-License-Identifier: MIT
#include "engine/engine.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/collider2d.h"
#include "engine/key_focus.h"
#include "engine/log.h"
#include "engine/microphone.h"
#include "engine/mixer.h"
#include "engine/registry.h"
#include "engine/translations.h"
#include "engine/trace.h"
#include "engine/ui.h"

#include "builtin_components.h"
#include "object_store.h"
#include "physics/physics2d.h"
#include "prefetch.h"
#include "scene_loader.h"
#include "scheduler.h"

namespace eng {

// Runs the game: holds the objects, scenes, physics, mixer and scheduler, and moves them on one
// frame at a time in Step. A frame goes through starts, input, physics contacts, updates,
// scheduled calls, rendering and removals, and a scene requested on the way is loaded after those
// steps. Built objects enter through AddToScene, which wakes their behaviours and queues their
// Start. They leave through RemoveNow, which marks and detaches them, while FreeDestroyed releases
// the memory later, so loops that call behaviours can still test destroyed_ on the pointers they
// hold.
Engine::Engine(std::string dataDir, PlatformServices services, int audioOutputRate)
    : dataDir_(std::move(dataDir)),
      assets_(dataDir_),
      settings_(store_, trace_),
      focus_(std::make_unique<KeyFocus>(*this)),
      mixer_(std::make_unique<Mixer>(audioOutputRate, 2)),
      physics_(std::make_unique<PhysicsWorld2D>()),
      services_(std::move(services)),
      objects_(std::make_unique<ObjectStore>()),
      scheduler_(std::make_unique<Scheduler>(*objects_, time_)),
      scenes_(std::make_unique<SceneLoader>(dataDir_)) {
  RegisterBuiltinComponents();
  services_.FillMissing(nullptr);
  if (services_.ads) services_.ads->Attach(*this);
  services_.microphone->SetRecordingObserver([this](const Microphone::RecordingEvent& e) {
    if (e.started)
      TraceEvent("mic", {{"action", "start"}, {"device", e.device}, {"loop", e.loop}, {"length", e.lengthSec},
                         {"rate", e.frequency}});
    else
      TraceEvent("mic", {{"action", "end"}, {"device", e.device}});
  });
}

Engine::~Engine() {
  // The observer captures this Engine, so it is cleared before anything it reaches is torn down.
  services_.microphone->SetRecordingObserver(nullptr);
  // OnDisable and OnDestroy handlers can create new root objects, so the loop walks a copy of the
  // list. Unlike UnloadScene, it takes the roots marked to be kept as well.
  for (Object* r : std::vector<Object*>(objects_->roots())) RemoveNow(r);
  FreeDestroyed();
  if (buttonVoice_.generation) mixer_->DestroyVoice(buttonVoice_);
  store_.Close();
}

// --- services ---------------------------------------------------------------------------------

bool Engine::PlayInterfaceClick(float volume) {
  // An unset buttonSound_ means the config has not been asked yet, and a null clip inside it means
  // there is no usable sound. Storing the null clip first keeps a missing or broken sound from
  // being looked up, and warned about, at each click.
  if (!buttonSound_) {
    buttonSound_ = ClipPtr{};
    if (auto rel = scenes_->OptionalConfigString("buttonSound")) {
      std::string error;
      buttonSound_ = assets_.LoadClip(*rel, &error);
      if (!*buttonSound_) LogWarning("ENGINE: the button sound \"buttonSound\" of config.json: " + error);
    }
  }
  if (!*buttonSound_) return false;
  if (!buttonVoice_.generation) buttonVoice_ = mixer_->CreateVoice();
  mixer_->PlayOneShot(buttonVoice_, *buttonSound_, volume);
  return true;
}

void Engine::PlayButtonSound(const Object& button) {
  // A true result means buttonSound_ holds a real clip, so its name can be read here.
  if (PlayInterfaceClick(1.0f)) TraceEvent("click", {{"object", button.name()}, {"clip", (*buttonSound_)->name()}});
}

// Softer than a press, so that going round the buttons is heard without sounding like pressing them.
void Engine::PlayFocusSound() { PlayInterfaceClick(0.3f); }

void Engine::TraceEvent(std::string_view event, std::initializer_list<TraceField> fields) {
  if (!trace_) return;
  // Events sent while frame_ is still negative are stamped as frame 0.
  trace_->SetClock(time_.frame_ < 0 ? 0 : time_.frame_, time_.time_);
  trace_->Emit(event, fields.begin(), fields.size());
}

void Engine::TraceEvent(std::string_view event, const std::vector<TraceField>& fields) {
  if (!trace_) return;
  trace_->SetClock(time_.frame_ < 0 ? 0 : time_.frame_, time_.time_);
  trace_->Emit(event, fields.data(), fields.size());
}

void Engine::SetTargetFrameRate(int fps) {
  time_.targetFrameRate_ = fps;
  services_.pacer->SetTargetFrameRate(fps);
}

void Engine::SetTimeScale(float scale) {
  // A negative scale counts as 0: asking for -2 stops the scaled clock instead of running it
  // backwards, while unscaledTime_ goes on.
  time_.timeScale_ = scale < 0 ? 0 : scale;
  TraceEvent("timescale", {{"value", time_.timeScale_}});
}

void Engine::SetOrientation(ScreenOrientation o) {
  orientation_ = o;
  TraceEvent("orientation", {{"value", o == ScreenOrientation::Portrait ? "portrait" : "landscape-left"}});
}

size_t Engine::liveObjectCount() const { return objects_->liveCount(); }
Object* Engine::Resolve(ObjectHandle handle) const { return objects_->Resolve(handle); }
Object* Engine::Find(std::string_view name) const { return objects_->Find(name); }
Object* Engine::FindWithTag(std::string_view tag) const { return objects_->FindWithTag(tag); }
std::vector<Object*> Engine::FindAllWithTag(std::string_view tag) const { return objects_->FindAllWithTag(tag); }
std::vector<Object*> Engine::AllObjects() const { return objects_->AllObjects(); }
std::vector<Object*> Engine::roots() const { return objects_->roots(); }
Object* Engine::NewObject(std::string name) { return objects_->New(*this, std::move(name)); }

std::string Engine::ConfigString(std::string_view key) const { return scenes_->ConfigString(key); }
bool Engine::LoadBuildList(std::string* error) { return scenes_->LoadBuildList(error); }
const std::vector<std::string>& Engine::buildScenes() const { return scenes_->buildScenes(); }
// Only leaves a request. Step picks it up when the frame's steps are over, so the current objects
// stay in place until then.
void Engine::LoadScene(std::string_view name) { scenes_->Request(name); }
void Engine::LoadScene(int buildIndex) { scenes_->Request(buildIndex); }
const std::string& Engine::activeSceneName() const { return scenes_->activeName(); }
int Engine::activeSceneBuildIndex() const { return scenes_->activeBuildIndex(); }

void Engine::Invoke(Behaviour& b, std::string_view handler, float delay, float period) {
  scheduler_->Invoke(b, handler, delay, period);
}
void Engine::CancelInvoke(Behaviour& b) { scheduler_->CancelInvoke(b); }
void Engine::StartRoutine(Behaviour& b, Routine routine) { scheduler_->StartRoutine(b, std::move(routine)); }

bool Engine::OpenURL(std::string_view url) {
  if (std::string why; !CheckOpenableAddress(url, outboundQueryKeys_, &why)) {
    // A hostile address is not echoed whole into the log.
    std::string shown(url.substr(0, 120));
    // Control characters and bytes outside ASCII become '?', so a line break in the address cannot
    // split the log line. A two-byte UTF-8 letter shows as two question marks.
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    LogWarning("LINKS: refused to open '" + shown + (url.size() > 120 ? "...'" : "'") + ": " + why);
    return false;
  }
  services_.links->Open(std::string(url));
  return true;
}

Camera* Engine::mainCamera() const {
  // Cameras are listed when they attach, which can be before AddToScene sets inScene_; those are
  // passed over. The result is null when no listed camera is in the scene and active.
  for (Camera* c : cameras_)
    if (c->object().inScene_ && c->object().activeInHierarchy()) return c;
  return nullptr;
}

void Engine::RegisterCollider(Collider2D* collider) {
  // listIndex_ must equal the collider's place in colliders_, as UnregisterCollider clears that
  // slot without searching.
  collider->listIndex_ = colliders_.size();
  colliders_.push_back(collider);
}

// A removal leaves a hole, closed at the next sync: removing many colliders in one frame stays linear,
// and the list keeps the order they attached in (which decides the order their shapes are made).
void Engine::UnregisterCollider(Collider2D* collider) {
  colliders_[collider->listIndex_] = nullptr;
  colliderHoles_ = true;
}

void Engine::SyncColliders() {
  if (colliderHoles_) {
    std::erase(colliders_, nullptr);
    // Closing the holes shifts the later entries, so the places are written anew: in [A, null, C],
    // C goes from 2 to 1.
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->listIndex_ = i;
    colliderHoles_ = false;
  }
  for (size_t i = 0; i < colliders_.size(); ++i) {
    PrefetchAhead(colliders_, i);
    // A collider whose object is built but not yet added to the scene gets no shape until
    // AddToScene has marked it.
    if (colliders_[i]->object().inScene_) colliders_[i]->SyncTransform();
  }
}

// --- objects ----------------------------------------------------------------------------------

Object* Engine::CreateObject(std::string name, Object* parent) {
  // RemoveNow gathers a subtree once, before its callbacks. A child hung below it afterwards would
  // miss its own OnDestroy and detaching.
  if (parent && parent->destroyed_) {
    LogWarning("ENGINE: cannot create '" + name + "' under the removed object '" + parent->name() + "'");
    return nullptr;
  }
  Object* o = NewObject(std::move(name));
  o->inScene_ = true;
  if (parent)
    o->SetParent(parent);
  else
    objects_->AddRoot(o);
  // TraceEvent tests trace_ as well; testing it here spares building the path when nothing is
  // traced.
  if (trace_) TraceEvent("spawn", {{"path", o->path()}, {"source", "code"}});
  return o;
}

// Lists an object's own behaviours before those of its children, depth first. With activeOnly an
// inactive object cuts off its whole branch, but the parents above the starting object are not
// looked at.
void Engine::CollectBehaviours(Object& o, std::vector<Behaviour*>& out, bool activeOnly) const {
  if (o.destroyed_ || (activeOnly && !o.active_)) return;
  out.insert(out.end(), o.behaviours_.begin(), o.behaviours_.end());
  if (o.hasChildren_)
    for (Object* child : o.children_) CollectBehaviours(*child, out, activeOnly);
}

// Marks every object of the new trees before the first Awake runs, so a handler that looks at
// another object of the same batch finds it in the scene already.
void Engine::AddToScene(const std::vector<Object*>& built) {
  std::vector<Object*> stack(built.begin(), built.end());
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    o->inScene_ = true;
    // The text that came with the object is the key for the lookup. This happens before Awake, so
    // a text set by an Awake handler is not looked up here.
    if (translations_)
      if (auto* text = o->GetComponent<Text>()) text->SetText(translations_->Find(text->text()));
    for (Object* c : o->children_) stack.push_back(c);
  }
  for (Object* r : built)
    if (!r->parent_) objects_->AddRoot(r);
  AwakeAndEnable(built);
}

// Calls the Awake of the whole batch before its first OnEnable, so an OnEnable handler can count
// on its neighbours being awake. Inactive objects get Awake too, but OnEnable and a queued Start
// wait until they are active. Each state is tested again right before the call, since an earlier
// handler may have changed it.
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
    QueueStart(*b);
  }
}

void Engine::WakeAttached(Behaviour& b) {
  b.awoken_ = true;
  b.Awake();
  // Awake may have removed or deactivated the object, or disabled the behaviour, so this is judged
  // after it.
  if (b.object().destroyed_ || !b.object().activeInHierarchy() || !b.enabled_) return;
  b.OnEnable();
  QueueStart(b);
}

// startQueued_ keeps a behaviour that is enabled, disabled and enabled again before its start from
// being queued twice. The handle stored beside the pointer lets RunStarts notice that the object
// is gone.
void Engine::QueueStart(Behaviour& b) {
  if (b.started_ || b.startQueued_) return;
  b.startQueued_ = true;
  startQueue_.push_back({b.object().handle(), &b});
}

void Engine::OnHierarchyActivated(Object& root) {
  std::vector<Behaviour*> list;
  CollectBehaviours(root, list, true);
  for (Behaviour* b : list) {
    // A behaviour that is not awake yet is left to AwakeAndEnable, which calls OnEnable after its
    // Awake.
    if (b->object().destroyed_ || !b->enabled_ || !b->awoken_) continue;
    b->OnEnable();
    QueueStart(*b);
  }
}

void Engine::OnHierarchyDeactivated(Object& root) {
  // The root is already inactive: collect the behaviours that were active below it.
  std::vector<Behaviour*> list(root.behaviours_.begin(), root.behaviours_.end());
  // CollectBehaviours would stop at the inactive root, so the root's own behaviours are copied
  // directly and the walk starts at its children.
  for (Object* child : root.children_) CollectBehaviours(*child, list, true);
  for (Behaviour* b : list)
    if (!b->object().destroyed_ && b->enabled_ && b->awoken_) b->OnDisable();
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Object& o = object();
  // The flag is stored in any case. For a behaviour that is not awake or not active,
  // AwakeAndEnable or OnHierarchyActivated reads it when its turn comes.
  if (!o.inScene_ || !o.activeInHierarchy() || o.isDestroyed() || !awoken_) return;
  if (enabled) {
    OnEnable();
    engine().QueueStart(*this);
  } else {
    OnDisable();
  }
}

// Counts the living objects before the copy, not the ones the template will add: with a ceiling of
// 1000 and 999 alive, a template of ten objects is still copied and makes 1009. The set of names
// limits the warning to one per template.
bool Engine::UnderCeiling(const Template& tmpl) {
  if (objects_->liveCount() < objectCeiling_) return true;
  if (ceilingWarned_.insert(tmpl.name).second)
    LogWarning("ENGINE: " + std::to_string(objects_->liveCount()) + " objects are alive, the most allowed: template '" +
               tmpl.name + "' is not copied (does something copy it without end? --max-objects N raises the ceiling)");
  return false;
}

Object* Engine::Instantiate(const Template& tmpl, Vec3 position) {
  if (!UnderCeiling(tmpl)) return nullptr;
  Object* root = scenes_->BuildCopy(*this, tmpl);
  if (!root) return nullptr;
  // Replaces the position and rotation the template gave its root. It is done before AddToScene,
  // so Awake handlers see the final place.
  root->SetLocalPosition(position);
  root->SetLocalRotation(0);
  AddToScene({root});
  if (trace_) TraceEvent("spawn", {{"path", root->path()}, {"template", tmpl.name}});
  return root;
}

Object* Engine::Instantiate(const Template& tmpl, Object* parent) {
  if (parent && parent->destroyed_) {
    LogWarning("ENGINE: cannot copy template '" + tmpl.name + "' under the removed object '" + parent->name() + "'");
    return nullptr;
  }
  if (!UnderCeiling(tmpl)) return nullptr;
  Object* root = scenes_->BuildCopy(*this, tmpl);
  if (!root) return nullptr;
  // The parent is set before AddToScene, which would otherwise list the copy as a root and judge
  // whether it is active without its parent.
  if (parent) root->SetParent(parent);
  AddToScene({root});
  if (trace_) TraceEvent("spawn", {{"path", root->path()}, {"template", tmpl.name}});
  return root;
}

void Engine::Destroy(Object* object, float delaySeconds) {
  if (!object || object->destroyed_) return;
  if (delaySeconds > 0) {
    // Only the handle is kept, so an object removed sooner by other means is skipped in
    // RunDueRemovals. A delay of zero or less removes the object at once.
    scheduler_->RemoveLater(object->handle(), delaySeconds);
    return;
  }
  if (trace_) TraceEvent("destroy", {{"path", object->path()}});
  RemoveNow(object);
}

// Takes an object and everything below it out of the game: OnDisable for what was active,
// OnDestroy for what was awake, then the detaching of components. The memory stays until
// FreeDestroyed, so callers further up can still read destroyed_.
void Engine::RemoveNow(Object* object) {
  if (object->destroyed_) return;
  bool wasActive = object->inScene_ && object->activeInHierarchy();
  std::vector<Behaviour*> list;
  CollectBehaviours(*object, list, false);
  std::vector<bool> activeBefore;
  // Noted before any callback, as an OnDisable handler may change which objects are active. A
  // behaviour that was inactive here gets no OnDisable.
  for (Behaviour* b : list) activeBefore.push_back(b->object().activeInHierarchy());
  // Mark the whole subtree before any callback, so a behaviour that removes its own object (or an
  // ancestor) from OnDisable or OnDestroy does not start the removal again.
  std::vector<Object*> subtree;
  std::vector<Object*> stack{object};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    // A branch removed earlier can still hang below its parent until the memory is freed; its own
    // removal has already dealt with it.
    if (o->destroyed_) continue;
    o->destroyed_ = true;
    subtree.push_back(o);
    for (Object* c : o->children_) stack.push_back(c);
  }
  if (wasActive)
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]->enabled_ && list[i]->awoken_ && activeBefore[i]) list[i]->OnDisable();
  // Disabled and inactive behaviours hear OnDestroy too, as long as their Awake was called.
  for (Behaviour* b : list)
    if (b->awoken_) b->OnDestroy();
  // It leaves its parent's children and its memory goes in FreeDestroyed, at the end of the frame.
  for (Object* o : subtree) {
    // Components detach after the callbacks above, so an OnDestroy handler can still reach its
    // object's voices and collider shapes.
    for (auto& c : o->components_) c->OnDetach();
    objects_->Doom(o);
  }
}

// Drops a single object at once, without OnDisable or OnDestroy and without visiting its children.
// The test keeps components that RemoveNow has already detached from being detached twice.
void Engine::DiscardBuilt(Object* object) {
  if (!object->destroyed_) {
    object->destroyed_ = true;
    for (auto& c : object->components_) c->OnDetach();
  }
  objects_->Free(object->handle_.index);
}

void Engine::FreeDestroyed() {
  if (!objects_->hasDoomed()) return;
  // Must come before FreeDoomed: the test reads through the queued behaviour pointers, which
  // belong to the objects about to be freed.
  std::erase_if(startQueue_, [](auto& e) { return e.second->object().destroyed_; });
  scheduler_->DropEnded();
  objects_->FreeDoomed();
}

void Engine::KeepAcrossLoads(Object* object) {
  if (!object) return;
  while (object->parent_) object = object->parent_;  // only whole root objects survive a load
  // UnloadScene looks for this mark on root objects only, which is why the loop climbs to the top
  // first.
  object->keepAcrossLoads_ = true;
}

// --- scenes -----------------------------------------------------------------------------------

void Engine::UnloadScene() {
  for (Object* r : std::vector<Object*>(objects_->roots()))
    if (!r->keepAcrossLoads_) RemoveNow(r);
  FreeDestroyed();
  // Routines and calls of the old scene end with it, including pending removals.
  scheduler_->DropEndedRemovals();
}

bool Engine::LoadSceneNow(std::string_view name, std::string* error) {
  if (inFrame_) {
    // The frame's callers still hold the old scene's objects: replace it at the end of the frame.
    LogWarning("ENGINE: LoadSceneNow inside a frame; '" + std::string(name) + "' loads at the end of the frame");
    // Here a true result means that the request was taken, not that the scene exists. If building
    // fails later, Step logs it and this caller's error stays untouched.
    LoadScene(name);
    return true;
  }
  std::vector<Object*> roots;
  // The new scene is built while the old one still stands, so a failure here leaves the running
  // scene as it was.
  if (!scenes_->BuildScene(*this, name, &roots, error)) return false;
  // The new roots are not in the object store's root list until AddToScene, so this removes the
  // old scene without touching them.
  UnloadScene();
  scenes_->SetActiveName(std::string(name));
  TraceEvent("scene", {{"name", scenes_->activeName()}});
  AddToScene(roots);
  return true;
}

// --- frames -----------------------------------------------------------------------------------

void Engine::AddTicker(FrameTicker* ticker) {
  // SIZE_MAX marks a ticker that is not listed, so adding it twice does nothing. RemoveTicker
  // relies on the same value, which is not below any list size.
  if (ticker->tickerSlot_ != SIZE_MAX) return;
  ticker->tickerSlot_ = tickers_.size();
  tickers_.push_back(ticker);
}

void Engine::RemoveTicker(FrameTicker* ticker) {
  // A hole instead of an erase: a scene of many animated objects then leaves in linear time.
  const size_t slot = ticker->tickerSlot_;
  if (slot >= tickers_.size() || tickers_[slot] != ticker) return;
  tickers_[slot] = nullptr;
  ticker->tickerSlot_ = SIZE_MAX;
  ++tickerHoles_;
}

void Engine::TickComponents(float deltaTime) {
  // Holes are closed here, before the pass begins, and not in RemoveTicker, where a Tick that
  // removes another ticker would shift the list under the running loop.
  if (tickerHoles_) {
    std::erase(tickers_, nullptr);
    for (size_t i = 0; i < tickers_.size(); ++i) tickers_[i]->tickerSlot_ = i;
    tickerHoles_ = 0;
  }
  // Tickers added during the pass tick from the next frame on; removed ones are skipped at once.
  const size_t count = tickers_.size();
  for (size_t i = 0; i < count; ++i) {
    // A ticker's own fields follow its FrameTicker part: two lines hold what a Tick reads first.
    PrefetchAhead(tickers_, i, 128);
    // tickReads_ is a field of the ticker itself, so it is followed at half the distance, when the
    // earlier prefetch has had time to bring the ticker in.
    if (i + kPrefetchAhead / 2 < count)
      if (const FrameTicker* next = tickers_[i + kPrefetchAhead / 2]; next && next->tickReads_)
        __builtin_prefetch(next->tickReads_);
    if (FrameTicker* t = tickers_[i]) t->Tick(deltaTime);
  }
}


void Engine::RunStarts() {
  std::vector<std::pair<ObjectHandle, Behaviour*>> queue;
  // The queue is swapped out first: a Start handler that creates behaviours fills the new, empty
  // queue, and those wait for the next frame unless a trigger contact starts them sooner.
  queue.swap(startQueue_);
  for (auto& [h, b] : queue) {
    // The handle is checked before b is touched, since b belongs to that object.
    if (!Resolve(h)) continue;
    // Cleared ahead of the tests below, so a behaviour found disabled or inactive now can be
    // queued again when it is switched on.
    b->startQueued_ = false;
    if (b->started_ || !b->enabled_ || !b->object().activeInHierarchy()) continue;
    b->started_ = true;
    b->Start();
  }
}

void Engine::RunInputQueue() {
  std::vector<std::function<void()>> events;
  // An event that queues another one adds to the emptied queue, so the new one runs in the next
  // frame and this loop's list does not change.
  events.swap(inputQueue_);
  for (auto& e : events) e();
}

void Engine::RunUpdates() {
  // The list is complete before the first Update, so objects made by an Update handler are not
  // visited in this pass. Those removed or disabled meanwhile are caught by the tests in the
  // second loop.
  std::vector<Behaviour*> list;
  list.reserve(objects_->slotCount());
  const std::vector<Object*>& roots = objects_->roots();
  for (size_t i = 0; i < roots.size(); ++i) {
    PrefetchAhead(roots, i);
    CollectBehaviours(*roots[i], list, true);
  }
  for (size_t i = 0; i < list.size(); ++i) {
    PrefetchAhead(list, i);
    Behaviour* b = list[i];
    Object& o = b->object();
    if (o.destroyed_ || !b->started_ || !b->enabled_ || !o.activeInHierarchy()) continue;
    b->Update();
  }
}

// The period of -1 stands for a call that does not repeat.
void Behaviour::Invoke(std::string_view handler, float delaySeconds) { engine().Invoke(*this, handler, delaySeconds, -1); }
void Behaviour::InvokeRepeating(std::string_view handler, float firstDelay, float period) {
  engine().Invoke(*this, handler, firstDelay, period);
}
void Behaviour::CancelInvoke() { engine().CancelInvoke(*this); }
void Behaviour::StartRoutine(Routine routine) { engine().StartRoutine(*this, std::move(routine)); }

void Engine::RunDueRemovals() {
  // Taken out first: a removed behaviour's OnDestroy may ask for more delayed removals.
  for (ObjectHandle h : scheduler_->TakeDueRemovals())
    if (Object* o = Resolve(h); o && !o->destroyed_) {
      if (trace_) TraceEvent("destroy", {{"path", o->path()}});
      RemoveNow(o);
    }
}

void Engine::Step(double unscaledSeconds) {
  inFrame_ = true;
  time_.frame_++;
  time_.unscaledDelta_ = unscaledSeconds;
  time_.unscaledTime_ += unscaledSeconds;
  // Scaling touches delta_ and time_ but not the unscaled pair: a step of 0.02 s at scale 0.5
  // moves time_ by 0.01 and unscaledTime_ by 0.02.
  time_.delta_ = unscaledSeconds * time_.timeScale_;
  time_.time_ += time_.delta_;
  if (trace_) trace_->SetClock(time_.frame_, time_.time_);

  // Starts come before updates, because RunUpdates passes over behaviours that have not started.
  RunStarts();
  RunInputQueue();
  mainThread_.Drain(*objects_);

  // Input handlers may have moved objects, so the shapes follow them before the physics step looks
  // for contacts.
  SyncColliders();
  physics_->Step(static_cast<float>(time_.delta_));
  DeliverTriggerEnters();

  RunUpdates();
  scheduler_->RunCalls();
  scheduler_->RunRoutines(false);
  TickComponents(static_cast<float>(time_.delta_));
  focus_->Settle();
  if (services_.renderer) services_.renderer->Render(*this);
  // The flag splits the routines into two passes, one before the picture is drawn and this one
  // after it.
  scheduler_->RunRoutines(true);
  // Delayed removals run just ahead of FreeDestroyed, so their memory goes in the same frame.
  RunDueRemovals();
  FreeDestroyed();
  store_.Flush();
  if (trace_ && store_.notice() != tracedNotice_) {
    tracedNotice_ = store_.notice();
    TraceEvent("notice", {{"text", tracedNotice_}});
  }
  // Must be cleared before the load below: with inFrame_ still set, LoadSceneNow would only file
  // the request again and the scene would be put off in every frame.
  inFrame_ = false;  // the frame's steps are over: nothing holds the old scene any more
  if (auto requested = scenes_->TakeRequest()) {
    const std::string& name = *requested;
    std::string error;
    if (!LoadSceneNow(name, &error)) LogWarning("ENGINE: cannot load scene '" + name + "': " + error);
  }
  input_.EndFrame();
  // The microphone writes into clips that a source may be playing on the audio thread.
  mixer_->RunLocked([&] { services_.microphone->Update(unscaledSeconds); });
}

void Engine::DeliverTriggerEnters() {
  // Read after the step, in the order found: a copy, as handlers may create colliders and a query
  // may sync them. An earlier contact's handlers may have removed or disabled either collider, or
  // moved its object away (the touch probe jumps back after its first contact): such a pair is not
  // delivered.
  const std::vector<TriggerEnter> enters = physics_->triggerEnters();
  for (const TriggerEnter& e : enters) {
    // Asked before the user data is followed, because a collider detached by an earlier handler
    // has had its shape destroyed.
    if (!physics_->IsEnabled(e.a) || !physics_->IsEnabled(e.b)) continue;
    auto* ca = reinterpret_cast<Collider2D*>(e.userDataA);
    auto* cb = reinterpret_cast<Collider2D*>(e.userDataB);
    // Only this pair is synced, so that Overlapping compares where the two objects are now and not
    // where the step found them.
    for (Collider2D* c : {ca, cb})
      if (c->object().inScene_) c->SyncTransform();
    if (physics_->Overlapping(ca->id(), cb->id())) DeliverTriggerEnter(*ca, *cb);
  }
}

void Engine::DeliverTriggerEnter(Collider2D& a, Collider2D& b) {
  // Both objects hear of the contact; a behaviour may remove either, so re-check between calls.
  auto notify = [](Collider2D& self, Collider2D& other) {
    Object& o = self.object();
    auto gone = [&] { return o.isDestroyed() || other.object().isDestroyed() || !o.activeInHierarchy(); };
    if (gone()) return;
    // A handler may add behaviours to the object, so the loop runs over a copy.
    const std::vector<Behaviour*> list(o.behaviours_.begin(), o.behaviours_.end());
    for (Behaviour* beh : list) {
      if (gone() || !beh->enabled_) continue;
      // A behaviour made after this frame's starts (in the input step, say) meets this physics step
      // before its first frame: it starts now, so the contact is neither lost nor met unstarted.
      if (!beh->started_) {
        // Neither started nor waiting to start: such a behaviour has not been enabled in an active
        // object yet, or was passed over by RunStarts, so it does not hear of the contact.
        if (!beh->startQueued_) continue;
        // Its entry stays in the start queue; RunStarts finds started_ set and does not call Start
        // again.
        beh->started_ = true;
        beh->Start();
        // Start itself may have removed either object or disabled the behaviour.
        if (gone() || !beh->enabled_) continue;
      }
      beh->OnTriggerEnter2D(other);
    }
  };
  // The first collider's handlers run to the end before the second's. If they remove either
  // object, the second side is not told.
  notify(a, b);
  notify(b, a);
}

// --- calls by name ----------------------------------------------------------------------------

bool Engine::CallHandler(Object& target, std::string_view qualified, std::optional<int> arg, std::string* error) {
  // Resolves a name such as Door.Open in steps: the type Door, its component on the target, then
  // the handler Open. Each failure fills in the error and returns before anything is called.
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
  // What counts is whether an argument was given, not its value: an explicit 0 is refused by a
  // handler that takes none.
  if (h->takesInt != arg.has_value()) {
    *error = type->name + "." + h->name + (h->takesInt ? " takes an integer \"arg\"" : " takes no \"arg\"");
    return false;
  }
  // The 0 is only a filler for handlers without an argument, as the test above has made sure that
  // the others have one.
  h->call(*c, arg.value_or(0));
  return true;
}

}  // namespace eng
