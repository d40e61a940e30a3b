// SPDX-License-Identifier: MIT
#include "shell/leave_prompt.h"

#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/key_focus.h"
#include "engine/log.h"
#include "engine/ui.h"
#include "core/grown_up_settings.h"
#include "shell/parental_gate.h"

namespace bibo {

using namespace eng;

namespace {
// Decides whether the app may close, asked by Escape (Ask) or by a direct request to quit (Quit).
// Both ways end in Leave: at once, after the dialog, or after the parental gate in kiosk mode.
// Leave stops nothing itself; it flushes the store and sets the flag that leaving() reports.
constexpr const char* kTemplate = "leave_dialog";
}  // namespace

void LeavePrompt::Ask() {
  if (leaving_) return;
  if (GrownUpSettings::Current().On(Setting::Kiosk)) return AskGrownUp();
  // The handle is resolved afresh because the dialog may be gone by now; then a new one is made.
  if (Object* shown = engine_.Resolve(dialog_); shown && !shown->isDestroyed()) {
    Leave();  // Escape twice: the grown-up really means it
    return;
  }
  std::string error;
  TemplatePtr tmpl = engine_.assets().LoadTemplate(kTemplate, &error);
  Object* dialog = tmpl ? engine_.Instantiate(*tmpl, Vec3{}) : nullptr;
  auto* canvas = dialog ? dialog->GetComponent<Canvas>() : nullptr;
  auto* yes = dialog ? dialog->Find("Yes") : nullptr;
  auto* no = dialog ? dialog->Find("No") : nullptr;
  Button* yesButton = yes ? yes->GetComponent<Button>() : nullptr;
  Button* noButton = no ? no->GetComponent<Button>() : nullptr;
  // A dialog lacking either button could not be answered, so it is removed and the app leaves.
  if (!canvas || !yesButton || !noButton) {
    LogWarning(std::string("ENGINE: no leave dialog (") + (tmpl ? "the template needs a Canvas and buttons Yes and No" : error) +
               "); leaving at once");
    if (dialog) engine_.Destroy(dialog);
    Leave();
    return;
  }
  // A scene change must not take the open question away.
  engine_.KeepAcrossLoads(dialog);
  dialog_ = dialog->handle();
  engine_.TraceEvent("leave", {{"state", "asked"}});
  engine_.focus().Focus(*no);  // a key pressed twice stays
  yesButton->AddListener(*canvas, [this] { Leave(); });
  noButton->AddListener(*canvas, [this] {
    if (Object* d = engine_.Resolve(dialog_)) engine_.Destroy(d);
    // Cleared so that the next Escape asks anew instead of counting as the second one.
    dialog_ = {};
    engine_.TraceEvent("leave", {{"state", "stayed"}});
  });
}

void LeavePrompt::Quit() {
  if (leaving_) return;
  if (GrownUpSettings::Current().On(Setting::Kiosk)) return AskGrownUp();
  Leave();
}

void LeavePrompt::AskGrownUp() {
  engine_.TraceEvent("leave", {{"state", "asked"}});
  ParentalGate::Ask(engine_, [this] { Leave(); });
}

void LeavePrompt::Leave() {
  // From here on Ask and Quit return at once.
  leaving_ = true;
  engine_.store().Flush();  // whatever was played is kept
  engine_.TraceEvent("leave", {{"state", "left"}});
}

}  // namespace bibo
