// SPDX-License-Identifier: MIT
#pragma once
// The coin keeper: one for the whole run (it survives scene loads), holding the balance read from the
// store every frame and the spending operations the shops call.
#include "engine/component.h"
#include "engine/registry.h"

namespace bibo {

class Game : public eng::Behaviour {
 public:
  static Game* Instance;  ///< the live keeper; null until the first one is created

  void UseCoins(int amount);
  bool HasEnoughCoins(int amount);
  void AddCoins(int amount);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(eng::TypeBuilder<Game>& t);

 private:
  /// Takes the stored balance before a spend: coins credited since this keeper's last frame (a reward,
  /// a farming tick) are counted instead of being overwritten by an older cached value.
  void Refresh();
  int Coins = 0;  ///< cached balance
};

}  // namespace bibo
