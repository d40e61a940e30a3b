// SPDX-License-Identifier: MIT
#pragma once
// The grown-ups' settings of one run: read from their files, taken over from an older progress store,
// changed by the command line for the run, and applied to the engine (volumes, mute, the microphone)
// from the start and at every change.
#include "core/grown_up_settings.h"
#include "engine/engine.h"
#include "options.h"

namespace bibo {

/// The files a run reads: --config (else, for the desktop app, $XDG_CONFIG_HOME/bibo/settings.ini or
/// ~/.config/bibo/settings.ini) and settings.ini in bibo/ of each of $XDG_CONFIG_DIRS (default /etc/xdg).
/// A headless run reads none without --config, so that it never depends on the machine's settings.
GrownUpSettings::Files GrownUpSettingsFiles(const Options& o);

/// Loads `settings` (which the run declares before its engine and installs as the current ones, so that
/// they outlive every scene object) and applies them to `engine` for as long as it lives.
class GrownUpsOfRun {
 public:
  GrownUpsOfRun(GrownUpSettings& settings, eng::Engine& engine, const Options& o);
  ~GrownUpsOfRun();
  GrownUpsOfRun(const GrownUpsOfRun&) = delete;
  GrownUpsOfRun& operator=(const GrownUpsOfRun&) = delete;
  /// Writes the settings the run starts with to the trace ("settings": values, locked, file).
  void Announce();

 private:
  void Apply();
  GrownUpSettings& settings_;
  eng::Engine& engine_;
  int listener_ = 0;
};

}  // namespace bibo
