// SPDX-License-Identifier: MIT
#include "wardrobe/game.h"

#include "core/keys.h"
#include "core/saturating.h"
#include "engine/engine.h"

namespace bibo {

// Guards a single coin keeper and spends or adds coins by reading the store, changing the value
// and writing it straight back. The first instance to wake stays across scene loads; a later one
// destroys its own object.
Game* Game::Instance = nullptr;

void Game::Describe(eng::TypeBuilder<Game>&) {}

void Game::Awake() {
  if (Instance == nullptr) {
    Instance = this;
    engine().KeepAcrossLoads(&object());
  } else {
    engine().Destroy(&object());
  }
}

void Game::Start() { Refresh(); }

void Game::Update() { Refresh(); }

void Game::Refresh() { Coins = engine().settings().GetInt(keys::kCoins); }

void Game::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the live keeper.
  if (Instance == this) Instance = nullptr;
}

void Game::UseCoins(int amount) {
  Refresh();
  Coins = SaturatingSub(Coins, amount);
  engine().settings().SetInt(keys::kCoins, Coins);
}

bool Game::HasEnoughCoins(int amount) {
  Refresh();
  return Coins >= amount;
}

void Game::AddCoins(int amount) {
  Refresh();
  Coins = SaturatingAdd(Coins, amount);
  engine().settings().SetInt(keys::kCoins, Coins);
}

ENG_REGISTER_COMPONENT(Game)

}  // namespace bibo
