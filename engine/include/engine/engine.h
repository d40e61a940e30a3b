// SPDX-License-Identifier: MIT
#pragma once
// The engine: the facade over scene objects, scenes, time, delayed calls, routines and services, and
// the frame loop that drives them.
//
// One frame (Engine::Step), in order:
//   1. time advances by the frame step (game time scaled by the time scale)
//   2. Start of every behaviour due to start (objects active, not yet started), in creation order
//   3. input of the frame is applied (pointer state; scripted or device button clicks call handlers)
//   4. results posted from other threads run, in the order posted (mainThread())
//   5. physics finds new overlaps; read after the step -> OnTriggerEnter2D, each pair only if it still
//      overlaps when its turn comes (an earlier handler may have moved one of the two away). A collider
//      made in any step meets the next physics step; a behaviour made since step 2 starts before its
//      first contact
//   6. Update of every active, enabled, started behaviour (a snapshot: objects made during the pass
//      update from the next frame on)
//   7. delayed and repeating calls that are due, then routines whose wait is over
//   8. engine components advance (animators and their events, particles)
//   9. rendering (when the platform has a renderer)
//  10. end of frame: routines waiting for it, removals that are due, the settings store is flushed
//      (a change of its notice is traced), and a requested scene load replaces the scene
//  11. the frame's input ends (a began touch becomes stationary, an ended one goes), and the microphone
//      advances by the unscaled frame time, filling its recordings (the speakers' thread pulls the
//      sound; in a headless run the runner renders it after the step)
// Nothing mutates the object tree while the engine iterates it: a removed object gets no more steps
// at once but stays in its parent's children (flagged isDestroyed) until step 10 takes it out, and
// Object::children() is a copy, so a loop over children may remove, create or move children.
//
// Where the parts live (engine/include/engine/ is what behaviours and the app use; the engine's own
// parts are private headers beside their code, in engine/src/<module>/):
//   engine/src/core/object_store.h   objects in generation-checked slots, roots, finds
//   engine/src/core/scheduler.h      delayed and repeating calls by name, routines, delayed removals
//   engine/src/core/scene_loader.h   build list, configuration, scene files and template copies
//   engine/src/core/scene_builder.h  a scene or template built whole before it joins the scene
//   engine/src/physics/physics2d.h   the overlap world behind the colliders
//   engine/services.h      platform services (microphone, links, network, renderer, adverts, screen
//                          capture, app folders, frame pacing, share sheet), one bundle; the app
//                          brings its own advert network and share sheet
//   engine/backend.h       the desktop: window (pointer input, keys, quit requests), speakers,
//                          microphone, offscreen drawing, screen capture, folders, link opener
//   engine/desktop_programs.h  starting programs (no shell, no inherited descriptors), e-mail, clipboard
//   engine/xdg_folders.h   the user's config, data, cache, state and pictures folders
//   engine/pointer_rules.h  mouse and fingers as one pointer, for the window and the headless runner
//   engine/main_thread_queue.h  results from other threads, run at step 4
//   engine/component.h     the behaviour lifecycle (pinned by tests/engine/core_lifecycle_test.cpp)
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/input.h"
#include "engine/main_thread_queue.h"
#include "engine/mixer.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/services.h"
#include "engine/settings.h"
#include "engine/settings_store.h"
#include "engine/time.h"
#include "engine/trace_field.h"

namespace eng {

class Mixer;
class Microphone;
class ObjectStore;
class Trace;
class Translations;
class Scheduler;
class SceneLoader;
class Camera;
class PhysicsWorld2D;
class Collider2D;
class KeyFocus;

enum class ScreenOrientation { Portrait, LandscapeLeft };

/// Engine-side components that advance once per frame at step 8 (animators, particles).
class FrameTicker {
 public:
  virtual ~FrameTicker() = default;
  virtual void Tick(float deltaTime) = 0;

 protected:
  /// Memory its Tick reads first besides itself (an animator's object), asked for ahead of its turn.
  const void* tickReads_ = nullptr;

 private:
  friend class Engine;
  size_t tickerSlot_ = SIZE_MAX;  // its place in the engine's list while it is added
};

class Engine {
 public:
  /// `dataDir` holds build.json, scenes/, templates/ and assets/; empty members of `services` get
  /// their headless twins.
  explicit Engine(std::string dataDir, PlatformServices services = {}, int audioOutputRate = 48000);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- services -------------------------------------------------------------------------------
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Settings& settings() { return settings_; }
  SettingsStore& store() { return store_; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  /// Keyboard play: the focus the keys move between the screen's buttons.
  KeyFocus& focus() { return *focus_; }
  const KeyFocus& focus() const { return *focus_; }
  Mixer& mixer() { return *mixer_; }
  Microphone& microphone() { return *services_.microphone; }
  /// The platform services the engine was built with.
  PlatformServices& services() { return services_; }
  /// Hands results from other threads to the main thread (step 4).
  MainThreadQueue& mainThread() { return mainThread_; }
  AssetCache& assets() { return assets_; }
  PhysicsWorld2D& physics() { return *physics_; }
  /// The trace of a headless run, or nullptr.
  Trace* trace() { return trace_; }
  void SetTrace(Trace* trace) { trace_ = trace; }
  /// Writes one trace event when a trace is attached: TraceEvent("play", {{"object", name}, {"pitch", 1.3f}}).
  void TraceEvent(std::string_view event, std::initializer_list<TraceField> fields = {});
  void TraceEvent(std::string_view event, const std::vector<TraceField>& fields);
  void SetTimeScale(float scale);
  /// Asks the platform for `fps` frames per second (the desktop paces itself to it).
  void SetTargetFrameRate(int fps);
  ScreenOrientation orientation() const { return orientation_; }
  void SetOrientation(ScreenOrientation o);
  /// Whether the internet can be reached now, as the platform tells.
  Reachability reachability() const { return services_.network->Current(); }
  /// Opens an https or mailto address through the link opener; anything else is refused with a warning
  /// (see CheckOpenableAddress).
  bool OpenURL(std::string_view url);
  /// The query keys that the app's https addresses use; a query with any other key is refused.
  void SetOutboundQueryKeys(std::vector<std::string> keys) { outboundQueryKeys_ = std::move(keys); }
  const std::vector<std::string>& outboundQueryKeys() const { return outboundQueryKeys_; }
  /// The texts of scenes and templates in the user's language: each Text's text is replaced by its
  /// translation when its object joins the scene. `t` outlives the engine; nullptr: texts as written.
  void SetTranslations(const Translations* t) { translations_ = t; }
  const Translations* translations() const { return translations_; }
  /// Plays the interface's click (configuration "buttonSound", a clip below assets/) for a pressed
  /// button; nothing when none is configured. Traced as "click" with the button's name.
  void PlayButtonSound(const Object& button);
  /// The same click, quietly: the keys' focus moving on to another button (traced as its "focus").
  void PlayFocusSound();
  /// The main camera (the first active object with a Camera), or nullptr.
  Camera* mainCamera() const;

  // --- objects --------------------------------------------------------------------------------
  /// A new, empty, active object in the running scene.
  Object* CreateObject(std::string name, Object* parent = nullptr);
  /// Copies a template into the scene at a world position with no rotation; its behaviours awake at
  /// once and start before their first frame. nullptr (and a log warning) on a bad template.
  Object* Instantiate(const Template& tmpl, Vec3 position);
  /// Copies a template as the last child of `parent`, keeping the template's local values.
  Object* Instantiate(const Template& tmpl, Object* parent);
  /// Most objects alive at once: a template copy that would start past it is refused with a warning
  /// naming the template (a spawner that copies itself would otherwise grow without end).
  void SetObjectCeiling(size_t most) { objectCeiling_ = most; }
  size_t objectCeiling() const { return objectCeiling_; }
  size_t liveObjectCount() const;
  static constexpr size_t kDefaultObjectCeiling = 20000;
  /// Removes the object and its children: at once (no more steps, finds skip it) or after `delay`
  /// seconds of game time. It leaves its parent's children, and its memory goes, at step 10.
  void Destroy(Object* object, float delaySeconds = 0);
  /// Keeps a root object when another scene loads.
  void KeepAcrossLoads(Object* object);
  Object* Resolve(ObjectHandle handle) const;
  /// The first active object named `name` (a "a/b" path also works), or nullptr.
  Object* Find(std::string_view name) const;
  /// The first active object with the tag, or nullptr.
  Object* FindWithTag(std::string_view tag) const;
  /// All active objects with the tag.
  std::vector<Object*> FindAllWithTag(std::string_view tag) const;
  /// Every live object, parents before children, in scene order.
  std::vector<Object*> AllObjects() const;
  /// A copy of the root objects in scene order (removed ones flagged until step 10), like children().
  std::vector<Object*> roots() const;

  // --- scenes ---------------------------------------------------------------------------------
  /// A text of data/config.json (outbound addresses, identifiers); "" and a warning when absent.
  std::string ConfigString(std::string_view key) const;
  /// Loads the build list (data/build.json) and the configuration (data/config.json, optional);
  /// false and *error when one is bad.
  bool LoadBuildList(std::string* error);
  const std::vector<std::string>& buildScenes() const;
  /// Replaces the running scene now (start-up and tests). On error the old scene keeps running.
  bool LoadSceneNow(std::string_view name, std::string* error);
  /// Replaces the scene at the end of this frame.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  const std::string& activeSceneName() const;
  /// The running scene's index in the build list, or -1.
  int activeSceneBuildIndex() const;

  // --- frames ---------------------------------------------------------------------------------
  /// Runs one frame of `unscaledSeconds` (the fixed step in headless runs).
  void Step(double unscaledSeconds);
  /// Adds a per-frame component advance (step 8).
  void AddTicker(FrameTicker* ticker);
  void RemoveTicker(FrameTicker* ticker);
  /// Runs `event` at step 3 of the next frame (pointer input, button events, scripted calls).
  void QueueInput(std::function<void()> event) { inputQueue_.push_back(std::move(event)); }

  // --- calls by name --------------------------------------------------------------------------
  /// Calls "Type.Handler" on the object's component of that type; false and *error when there is none.
  bool CallHandler(Object& target, std::string_view qualified, std::optional<int> arg, std::string* error);
  void Invoke(Behaviour& b, std::string_view handler, float delay, float period);
  void CancelInvoke(Behaviour& b);
  void StartRoutine(Behaviour& b, Routine routine);

  // Engine components that the frame loop or the services look at, kept as they attach and detach.
  void RegisterCollider(Collider2D* collider);
  void UnregisterCollider(Collider2D* collider);
  /// Moves every collider's physics shape to its object's transform.
  void SyncColliders();
  void RegisterCamera(Camera* camera) { cameras_.push_back(camera); }
  void UnregisterCamera(Camera* camera) { std::erase(cameras_, camera); }

  // Internal: lifecycle hooks used by Object.
  void OnHierarchyActivated(Object& root);
  void OnHierarchyDeactivated(Object& root);

 private:
  friend class SceneBuilder;
  friend class Object;
  friend class Behaviour;

  Object* NewObject(std::string name);
  void AddToScene(const std::vector<Object*>& built);
  void DiscardBuilt(Object* object);
  void RemoveNow(Object* object);
  void FreeDestroyed();
  void UnloadScene();
  void RunStarts();
  void RunUpdates();
  // Step 8: animators and particles advance, in the order they were added.
  void TickComponents(float deltaTime);
  void RunInputQueue();
  // Step 5: the enters of the physics step, read after it, each told to both objects' behaviours.
  void DeliverTriggerEnters();
  void DeliverTriggerEnter(Collider2D& a, Collider2D& b);
  void RunDueRemovals();
  void QueueStart(Behaviour& b);
  void CollectBehaviours(Object& o, std::vector<Behaviour*>& out, bool activeOnly) const;
  void AwakeAndEnable(const std::vector<Object*>& roots);
  /// Wakes a behaviour attached to an object already in the scene, as a template copy is woken.
  void WakeAttached(Behaviour& b);

  std::string dataDir_;
  std::string tracedNotice_;  // the store's notice as last traced
  AssetCache assets_;
  Time time_;
  Random random_;
  SettingsStore store_;
  Trace* trace_ = nullptr;
  Settings settings_;
  Input input_;
  std::unique_ptr<KeyFocus> focus_;
  std::unique_ptr<Mixer> mixer_;
  std::unique_ptr<PhysicsWorld2D> physics_;
  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
  MainThreadQueue mainThread_;  // before the services: a service's thread may post until it stops
  PlatformServices services_;

  // Private to the engine's core (engine/src/core): objects in their slots, calls by name and
  // routines, scene files.
  std::unique_ptr<ObjectStore> objects_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<SceneLoader> scenes_;
  std::vector<std::pair<ObjectHandle, Behaviour*>> startQueue_;  // awoken, waiting for their start step
  std::vector<FrameTicker*> tickers_;  // in the order added; removed ones leave nullptr until step 8
  size_t tickerHoles_ = 0;
  std::vector<Collider2D*> colliders_;
  bool colliderHoles_ = false;  // removed colliders left nullptr in colliders_
  std::vector<Camera*> cameras_;  // in attach order: the first active one is the main camera
  std::vector<std::function<void()>> inputQueue_;
  VoiceId buttonVoice_;  // made on the first click; sounds of the interface, not of any object
  std::optional<ClipPtr> buttonSound_;  // looked up on the first click
  /// Plays the interface's click at `volume`; false when none is configured.
  bool PlayInterfaceClick(float volume);
  bool inFrame_ = false;
  size_t objectCeiling_ = kDefaultObjectCeiling;
  std::vector<std::string> outboundQueryKeys_;
  const Translations* translations_ = nullptr;
  std::set<std::string> ceilingWarned_;  // templates already named in a ceiling warning
  bool UnderCeiling(const Template& tmpl);
};

}  // namespace eng
