// SPDX-License-Identifier: MIT
#include "shell/parental_gate.h"

#include <utility>

#include "core/keys.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui.h"

namespace bibo {

namespace {
constexpr const char* kGateTemplate = "parental_gate";
constexpr const char* kWords[] = {"", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
}  // namespace

void ParentalGate::Describe(eng::TypeBuilder<ParentalGate>& t) {
  t.Field("question", &ParentalGate::question);
  t.Handler("Key", &ParentalGate::Key);
  t.Handler("Cancel", &ParentalGate::Cancel);
}

bool ParentalGate::IsOn(eng::Engine& engine) { return engine.settings().GetInt(keys::kParentalGate) == 1; }

void ParentalGate::Ask(eng::Behaviour& asker, std::function<void()> pass) {
  eng::Engine& engine = asker.engine();
  if (!IsOn(engine)) {
    pass();
    return;
  }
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
  gate->Open(asker.object().handle(), std::move(pass));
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
  matched_ = 0;
  // Three different numbers, so the same key tapped again and again never passes.
  eng::Random& random = engine().random();
  for (int i = 0; i < kDigits; ++i) {
    int d;
    do d = random.Range(1, 10);
    while ((i > 0 && d == asked_[0]) || (i > 1 && d == asked_[1]));
    asked_[i] = d;
  }
  std::string text = std::string("Grown-ups, please tap\n") + kWords[asked_[0]] + ", then " + kWords[asked_[1]] +
                     ", then " + kWords[asked_[2]];
  if (auto* t = question ? question->GetComponent<eng::Text>() : nullptr) t->SetText(text);
  engine().TraceEvent("gate", {{"state", "shown"}, {"question", text}});
}

void ParentalGate::Key(int digit) {
  if (matched_ >= kDigits) return;
  if (digit != asked_[matched_]) {
    Close("failed");
    return;
  }
  if (++matched_ < kDigits) return;
  std::function<void()> pass = std::move(pass_);
  bool askerThere = engine().Resolve(asker_) != nullptr;
  Close("passed");
  if (askerThere && pass) pass();
}

void ParentalGate::Cancel() { Close("cancelled"); }

void ParentalGate::Close(const char* outcome) {
  matched_ = kDigits;  // keys tapped before the removal at the end of the frame do nothing
  pass_ = nullptr;
  engine().TraceEvent("gate", {{"state", outcome}});
  engine().Destroy(&object());
}

ENG_REGISTER_COMPONENT(ParentalGate)

}  // namespace bibo
