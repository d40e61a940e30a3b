// SPDX-License-Identifier: MIT
#include "shell/facebook_and_url.h"

#include "shell/parental_gate.h"
#include "shell/store_links.h"

namespace bibo {

// Turns presses on the outbound link buttons into pages opened through the parental gate. Each
// handler looks its address up through the engine at the moment of the press and hands it to
// ParentalGate::OpenThroughGate, so no handler opens a page by itself. The promotion handlers
// differ only in the number they give OpenPromo: installPromo3 asks for StorePageOfPromo(engine(),
// 3).
void FacebookAndURL::Describe(eng::TypeBuilder<FacebookAndURL>& t) {
  // The quoted names are plain text that the compiler does not tie to the methods, so renaming a
  // method leaves its handler name as it was.
  t.Handler("FaceBookGroup", &FacebookAndURL::FaceBookGroup);
  t.Handler("YouTubeChannel", &FacebookAndURL::YouTubeChannel);
  t.Handler("installPromo1", &FacebookAndURL::installPromo1);
  t.Handler("installPromo2", &FacebookAndURL::installPromo2);
  t.Handler("installPromo3", &FacebookAndURL::installPromo3);
  t.Handler("installPromo4", &FacebookAndURL::installPromo4);
  t.Handler("installPromo5", &FacebookAndURL::installPromo5);
  t.Handler("installPromo6", &FacebookAndURL::installPromo6);
  t.Handler("installPromo7", &FacebookAndURL::installPromo7);
  t.Handler("installPromo8", &FacebookAndURL::installPromo8);
  t.Handler("installPromo9", &FacebookAndURL::installPromo9);
  t.Handler("installPromo10", &FacebookAndURL::installPromo10);
  t.Handler("installPromo11", &FacebookAndURL::installPromo11);
  t.Handler("installPromo12", &FacebookAndURL::installPromo12);
  t.Handler("installPromo13", &FacebookAndURL::installPromo13);
  t.Handler("installPromo14", &FacebookAndURL::installPromo14);
}

void FacebookAndURL::FaceBookGroup() { ParentalGate::OpenThroughGate(*this, SocialGroupPage(engine())); }
void FacebookAndURL::YouTubeChannel() { ParentalGate::OpenThroughGate(*this, VideoChannelPage(engine())); }
// `n` counts from 1, as in the handler names, and goes to the lookup unchanged.
void FacebookAndURL::OpenPromo(int n) { ParentalGate::OpenThroughGate(*this, StorePageOfPromo(engine(), n)); }
// Handlers take no argument, so a further promotion needs its own method here, its declaration and
// its line in Describe.
void FacebookAndURL::installPromo1() { OpenPromo(1); }
void FacebookAndURL::installPromo2() { OpenPromo(2); }
void FacebookAndURL::installPromo3() { OpenPromo(3); }
void FacebookAndURL::installPromo4() { OpenPromo(4); }
void FacebookAndURL::installPromo5() { OpenPromo(5); }
void FacebookAndURL::installPromo6() { OpenPromo(6); }
void FacebookAndURL::installPromo7() { OpenPromo(7); }
void FacebookAndURL::installPromo8() { OpenPromo(8); }
void FacebookAndURL::installPromo9() { OpenPromo(9); }
void FacebookAndURL::installPromo10() { OpenPromo(10); }
void FacebookAndURL::installPromo11() { OpenPromo(11); }
void FacebookAndURL::installPromo12() { OpenPromo(12); }
void FacebookAndURL::installPromo13() { OpenPromo(13); }
void FacebookAndURL::installPromo14() { OpenPromo(14); }

ENG_REGISTER_COMPONENT(FacebookAndURL)

}  // namespace bibo
