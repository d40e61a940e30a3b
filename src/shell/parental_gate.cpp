// SPDX-License-Identifier: MIT
#include "shell/parental_gate.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "core/grown_up_settings.h"
#include "core/texts.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui.h"

namespace bibo {

namespace {
// Holds an action back until three numbers have been tapped in order. Ask runs the action at once
// if it may, else Show closes any open gate, creates a new one from the template and hands it the
// action through Open. Key then either runs the action or closes the gate without it. The count of
// wrong answers and the end of the pause are shared by all gates, so they outlive each one, while
// GateVisit on a panel above the asker remembers a pass.
constexpr const char* kGateTemplate = "parental_gate";
// Indexed by the digit itself; entry 0 only fills the place, as digits run from 1 to 9.
constexpr const char* kWords[] = {"",          TrLater("one"),   TrLater("two"),   TrLater("three"), TrLater("four"),
                                  TrLater("five"), TrLater("six"), TrLater("seven"), TrLater("eight"), TrLater("nine")};

// Wrong answers in a row, across gates: a child tapping at random is slowed down, not only turned back.
int wrongInARow = 0;
double pauseEnds = 0;  // unscaled seconds

// Climbs from the asker's own object to the root, and the nearest GateVisit wins. Null means no
// panel remembers a pass, so the gate asks each time.
GateVisit* VisitOf(const eng::Behaviour& asker) {
  for (eng::Object* o = &asker.object(); o; o = o->parent())
    if (auto* visit = o->GetComponent<GateVisit>()) return visit;
  return nullptr;
}

}  // namespace

void ParentalGate::Describe(eng::TypeBuilder<ParentalGate>& t) {
  t.Field("question", &ParentalGate::question);
  t.Field("keypad", &ParentalGate::keypad);
  t.Handler("Key", &ParentalGate::Key);
  t.Handler("Cancel", &ParentalGate::Cancel);
}

bool ParentalGate::IsOn() { return GrownUpSettings::Current().On(Setting::ParentalGate); }

bool ParentalGate::Passes(const eng::Behaviour& asker) {
  if (!IsOn()) return true;
  GateVisit* visit = VisitOf(asker);
  return visit && visit->Fresh();
}

bool ParentalGate::Showing(eng::Engine& engine) {
  for (eng::Object* o : engine.roots())
    if (!o->isDestroyed() && o->GetComponent<ParentalGate>()) return true;
  return false;
}

void ParentalGate::Ask(eng::Behaviour& asker, std::function<void()> pass) {
  if (Passes(asker)) {
    pass();
    return;
  }
  Show(asker.engine(), asker.object().handle(), VisitOf(asker), std::move(pass));
}

void ParentalGate::Ask(eng::Engine& engine, std::function<void()> pass) {
  if (!IsOn()) {
    pass();
    return;
  }
  Show(engine, {}, nullptr, std::move(pass));
}

void ParentalGate::Show(eng::Engine& engine, eng::ObjectHandle asker, GateVisit* visit, std::function<void()> pass) {
  // One gate at a time: a second tap on a link replaces the question with a new one.
  for (eng::Object* o : engine.AllObjects())
    if (auto* open = o->isDestroyed() ? nullptr : o->GetComponent<ParentalGate>()) open->Cancel();
  std::string error;
  eng::TemplatePtr tmpl = engine.assets().LoadTemplate(kGateTemplate, &error);
  eng::Object* copy = tmpl ? engine.Instantiate(*tmpl, eng::Vec3{}) : nullptr;
  auto* gate = copy ? copy->GetComponent<ParentalGate>() : nullptr;
  if (!gate) {
    // Without its panel the gate cannot be passed; nothing leaves the app.
    eng::LogWarning("GATE: cannot show the parental gate (data/templates/" + std::string(kGateTemplate) +
                    ".json with a ParentalGate on its root is needed)" + (error.empty() ? "" : ": " + error));
    if (copy) engine.Destroy(copy);
    return;
  }
  // The asker's panel remembers the pass, so what else is on it does not ask again at once.
  eng::ObjectHandle visitObject = visit ? visit->object().handle() : eng::ObjectHandle{};
  // The panel is kept as a handle and resolved again, since it may be destroyed while the gate is
  // open. The pass is noted before the action runs, so a further Ask from that panel inside the
  // action goes straight through.
  gate->Open(asker, [&engine, visitObject, pass = std::move(pass)] {
    if (eng::Object* o = engine.Resolve(visitObject))
      if (auto* v = o->GetComponent<GateVisit>()) v->Passed();
    pass();
  });
}

void ParentalGate::OpenThroughGate(eng::Behaviour& asker, std::string url, std::function<void()> opened) {
  eng::Engine* engine = &asker.engine();
  Ask(asker, [engine, url = std::move(url), opened = std::move(opened)] {
    engine->OpenURL(url);
    if (opened) opened();
  });
}

void ParentalGate::Open(eng::ObjectHandle asker, std::function<void()> pass) {
  asker_ = asker;
  pass_ = std::move(pass);
  // Unscaled time goes on while the game is paused at time scale 0, so the wait still ends there.
  double now = engine().time().unscaledTime();
  if (now < pauseEnds)
    ShowPause(pauseEnds - now);
  else
    ShowQuestion();
}

void ParentalGate::ShowQuestion() {
  paused_ = false;
  matched_ = 0;
  SetKeysPressable(true);
  // Three different numbers, so the same key tapped again and again never passes.
  eng::Random& random = engine().random();
  for (int i = 0; i < kDigits; ++i) {
    int d;
    // Draws again until the digit differs from those before it: after 4 and 7, another 7 is thrown
    // away.
    do d = random.Range(1, 10);
    while ((i > 0 && d == asked_[0]) || (i > 1 && d == asked_[1]));
    asked_[i] = d;
  }
  std::string text = TrFormat("Grown-ups, please tap\n{1}, then {2}, then {3}",
                              {Tr(kWords[asked_[0]]), Tr(kWords[asked_[1]]), Tr(kWords[asked_[2]])});
  if (auto* t = question ? question->GetComponent<eng::Text>() : nullptr) t->SetText(text);
  engine().TraceEvent("gate", {{"state", "shown"}, {"question", text}, {"digits", std::vector<int64_t>(asked_, asked_ + kDigits)}});
}

void ParentalGate::ShowPause(double seconds) {
  paused_ = true;
  SetKeysPressable(false);
  if (auto* t = question ? question->GetComponent<eng::Text>() : nullptr)
    t->SetText(Tr("Not quite. Please wait a moment,\nthen try again"));
  engine().TraceEvent("gate", {{"state", "paused"}, {"seconds", seconds}});
}

void ParentalGate::SetKeysPressable(bool pressable) {
  if (!keypad) return;
  for (eng::Object* key : keypad->children())
    if (auto* button = key->GetComponent<eng::Button>()) button->SetInteractable(pressable);
}

void ParentalGate::Update() {
  if (paused_ && !closed_ && engine().time().unscaledTime() >= pauseEnds) ShowQuestion();
}

void ParentalGate::Key(int digit) {
  // With 4, 7, 2 asked, those keys take matched_ from 0 to 3 and pass. Tapping 4 twice fails,
  // because the second is compared with 7.
  if (closed_ || paused_ || matched_ >= kDigits) return;
  if (digit != asked_[matched_]) {
    // The third wrong answer closes this gate like the others; the pause meets the next one. If it
    // falls at 100 s, a gate opened at 102 s shows the wait for 3 s and then its question.
    if (++wrongInARow >= kWrongAnswersBeforePause) {
      wrongInARow = 0;
      pauseEnds = engine().time().unscaledTime() + kPauseSeconds;
    }
    Close("failed");
    return;
  }
  if (++matched_ < kDigits) return;
  wrongInARow = 0;
  // Moved to a local so the action stays alive even if it destroys this gate while running. With
  // closed_ set first, an action that opens another gate cannot cancel this one a second time.
  std::function<void()> pass = std::move(pass_);
  // An invalid handle means the gate was asked for without a behaviour, so there is no asker to
  // miss.
  bool askerThere = !asker_.valid() || engine().Resolve(asker_) != nullptr;
  // What the gate opens comes before the gate goes, so the scene behind never shows for a frame between.
  closed_ = true;
  engine().TraceEvent("gate", {{"state", "passed"}});
  if (askerThere && pass) pass();
  // The action may already have removed the gate, for example by changing the scene.
  if (!object().isDestroyed()) engine().Destroy(&object());
}

void ParentalGate::Cancel() { Close("cancelled"); }

void ParentalGate::Close(const char* outcome) {
  if (closed_) return;
  closed_ = true;
  matched_ = kDigits;  // keys tapped before the removal at the end of the frame do nothing
  pass_ = nullptr;
  engine().TraceEvent("gate", {{"state", outcome}});
  engine().Destroy(&object());
}

void GateVisit::Passed() {
  passed_ = true;
  passedAt_ = engine().time().unscaledTime();
}

// Passed at 100 s, the panel is fresh until just before 160 s. Going on without the gate does not
// renew the time; only a new pass does.
bool GateVisit::Fresh() const {
  return passed_ && object().activeInHierarchy() && engine().time().unscaledTime() - passedAt_ < kSeconds;
}

ENG_REGISTER_COMPONENT(ParentalGate)
ENG_REGISTER_COMPONENT(GateVisit)

}  // namespace bibo
