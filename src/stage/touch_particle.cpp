// SPDX-License-Identifier: MIT
#include "stage/touch_particle.h"

#include <string>

#include "core/first_touch.h"
#include "engine/animator.h"
#include "engine/collider2d.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace bibo {

namespace {
// Turns touches into trigger contacts: Update places the object, OnTriggerEnter2D reads the tag of
// what it met, and resetpos takes it away again. Awake finds the balloon spawner and the recorder
// by object name; until those, the audio source and the scene's fields are set, a contact has no
// effect. The heart and snow effects are ended by routines that run on after the contact.
constexpr eng::Vec3 kRestPosition{-14, 3, 0};  // off screen, clear of everything on the stage
constexpr float kLowestTouchY = -2.0f;         // a touch must begin above this line to move the probe
constexpr float kEffectSeconds = 6.0f;
constexpr float kEffectVolume = 1.0f;
constexpr int kFirstSong = 12;
constexpr int kLastSong = 16;
// The order is that of the scene's effectsClip list, so both must change together. The last name
// is the number of clips needed.
enum EffectClip : size_t { kHeartClip, kSnowClip, kPopClip, kEffectClipCount };
}  // namespace

void TouchParticle::Describe(eng::TypeBuilder<TouchParticle>& t) {
  t.Field("touchPosition", &TouchParticle::touchPosition);
  t.Field("heartParticle", &TouchParticle::heartParticle);
  t.Field("snow1", &TouchParticle::snow1);
  t.Field("snow2", &TouchParticle::snow2);
  t.Field("effectsClip", &TouchParticle::effectsClip);
  t.Field("animtime", &TouchParticle::animtime);
  t.Field("x", &TouchParticle::x);
  t.Handler("resetpos", &TouchParticle::resetpos);
}

void TouchParticle::Awake() {
  effectSound = GetComponent<eng::AudioSource>();
  if (eng::Object* spawner = engine().Find("Ballon Spawner"))
    ballonSpwanerScript = spawner->GetComponent<BallonSpwaner>();
  if (eng::Object* base = engine().Find("base")) recordVoiceScript = base->GetComponent<RecordVoice>();
}

void TouchParticle::resetpos() { object().SetPosition(kRestPosition); }

void TouchParticle::Update() {
  if (!ReadFirstTouch(engine(), &oneTouch, &touchPosition)) return;
  // Only the start of a touch places the probe, so a dragged finger does not sweep it across the
  // stage. A touch beginning at y = -2 is ignored, one at -1.9 counts.
  if (oneTouch.phase == eng::TouchPhase::Began && touchPosition.y > kLowestTouchY)
    object().SetPosition({touchPosition.x, touchPosition.y, 0});
  if (oneTouch.phase == eng::TouchPhase::Ended) resetpos();
}

void TouchParticle::PlayEffect(size_t clipIndex) { effectSound->PlayOneShot(effectsClip[clipIndex], kEffectVolume); }

void TouchParticle::OnTriggerEnter2D(eng::Collider2D& other) {
  // Checked once up front because the branches below, and PlayEffect with its unchecked index,
  // rely on all of it.
  if (effectsClip.size() < kEffectClipCount || !effectSound || !heartParticle || !snow1 || !snow2 ||
      !ballonSpwanerScript || !recordVoiceScript)
    return;
  eng::Object& touched = other.object();
  // A heart does nothing while its particles play or a balloon is left, so repeated taps neither
  // pile up balloons nor start a second stop routine.
  if (touched.CompareTag("Heart") && !heartParticle->isPlaying() && !engine().FindWithTag("Ballon")) {
    heartParticle->Play();
    ballonSpwanerScript->SpawnMoreBallon();
    StartRoutine(HeartParticles());
    PlayEffect(kHeartClip);
  }
  // snow1 answers for both systems, since they are started and stopped together.
  if (touched.CompareTag("Ice") && !snow1->isPlaying()) {
    snow1->Play();
    snow2->Play();
    StartRoutine(SnowParticles());
    PlayEffect(kSnowClip);
  }
  if (touched.CompareTag("Ballon")) {
    // The collider goes at once so the popping balloon is not touched again during its animation.
    if (auto* collider = touched.GetComponent<eng::CircleCollider2D>()) collider->SetEnabled(false);
    if (auto* animator = touched.GetComponent<eng::Animator>()) animator->SetBool("explode", true);
    PlayEffect(kPopClip);
    engine().Destroy(&touched, animtime);
    eng::LogInfo("touch ballon");
  }
  if (touched.CompareTag("Fanos")) {
    // From the initial 11 the songs run 12, 13, 14, 15, 16 and then 12 again.
    x = x < kLastSong ? x + 1 : kFirstSong;
    recordVoiceScript->PlaySong(x);
    if (!engine().FindWithTag("Ballon")) ballonSpwanerScript->SpawnMoreBallon();
    eng::LogInfo("touch fanos" + std::to_string(x));
  }
  // Leaving after each contact means that the next reaction needs a new touch.
  resetpos();
}

eng::Routine TouchParticle::HeartParticles() {
  co_await eng::WaitForSeconds{kEffectSeconds};
  // The reference is read again after the wait, as the particle system may be gone by then.
  if (eng::ParticleSystem* hearts = heartParticle.get()) {
    hearts->Stop();
    hearts->Clear();
  }
}

eng::Routine TouchParticle::SnowParticles() {
  co_await eng::WaitForSeconds{kEffectSeconds};
  if (eng::ParticleSystem* snow = snow1.get()) snow->Stop();
  if (eng::ParticleSystem* snow = snow2.get()) snow->Stop();
}

ENG_REGISTER_COMPONENT(TouchParticle)

}  // namespace bibo
