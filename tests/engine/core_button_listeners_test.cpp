// SPDX-License-Identifier: MIT
// Click listeners bound from code belong to the behaviour that binds them: they go with its object,
// and can be removed one by one or all of an owner's at once.
#include <functional>
#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "engine/registry.h"
#include "engine/ui.h"

namespace {

using core_test::DataFolder;
using core_test::kStep;
using core_test::MakeEngine;

// Shared by the listeners of every Bench; Click() empties it first, so names from an earlier case
// don't leak into the next.
std::vector<std::string> heard;

// Has no behaviour of its own; it exists to be the owner that listeners are tied to.
class Owner : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<Owner>& t) {}
};
ENG_REGISTER_COMPONENT(Owner)

struct Bench {
  // Declared before the engine so that it is destroyed after it, members being destroyed in
  // reverse order.
  DataFolder data;
  std::unique_ptr<eng::Engine> engine;
  eng::Button* button = nullptr;
  // Plain pointers to components that live in the engine; an entry must not be used once its
  // object has been destroyed.
  std::vector<Owner*> owners;
  // ids[i] is the current listener of owners[i]; Rebind() keeps the two in step.
  std::vector<eng::Button::ListenerId> ids;

  // `count` owners, each binding one listener that records its name.
  explicit Bench(int count) {
    data.Scene("A", R"([{"name": "button", "components": [{"type": "Button"}]}])");
    engine = MakeEngine(data);
    std::string error;
    EXPECT_TRUE(engine->LoadSceneNow("A", &error)) << error;
    button = engine->Find("button")->GetComponent<eng::Button>();
    for (int i = 0; i < count; ++i) {
      std::string name = "o" + std::to_string(i);
      owners.push_back(engine->CreateObject(name)->AddComponent<Owner>());
      // The name is captured by value because the loop's string is gone by the time a click runs
      // the listener.
      ids.push_back(button->AddListener(*owners.back(), [name] { heard.push_back(name); }));
    }
  }
  // Binds owner i's listener again, after all the others.
  void Rebind(int i) {
    // Removing first and then adding moves the listener to the end of the order, and its id must
    // be stored anew.
    button->RemoveListener(ids[i]);
    std::string name = owners[i]->object().name();
    ids[i] = button->AddListener(*owners[i], [name] { heard.push_back(name); });
  }
  std::vector<std::string> Click() {
    heard.clear();
    button->Deliver(eng::Button::kClick);
    return heard;
  }
};

TEST(ButtonListenersTest, AListenerGoesWithItsOwnerOrWhenRemoved) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* what;
    std::function<void(Bench&)> change;
    Names want;
  } cases[] = {
      {"all owners there", [](Bench&) {}, {"o0", "o1", "o2"}},
      {"owner's object removed", [](Bench& b) { b.engine->Destroy(&b.owners[1]->object()); }, {"o0", "o2"}},
      {"owner's parent removed",
       [](Bench& b) {
         eng::Object* group = b.engine->CreateObject("group");
         b.owners[0]->object().SetParent(group);
         b.engine->Destroy(group);
       },
       {"o1", "o2"}},
      {"removed by id", [](Bench& b) { EXPECT_TRUE(b.button->RemoveListener(b.ids[2])); }, {"o0", "o1"}},
      {"all of one owner's",
       [](Bench& b) {
         // Gives owner 0 a second listener, so the case shows that both "o0" and "o0 again" go in
         // one call.
         b.button->AddListener(*b.owners[0], [] { heard.push_back("o0 again"); });
         b.button->RemoveListeners(*b.owners[0]);
       },
       {"o1", "o2"}},
      {"an earlier listener removes a later owner",
       [](Bench& b) {
         eng::Object* later = &b.owners[2]->object();
         // Added after o0, o1 and o2. Rebind(2) then makes the order o0, o1, remover, o2, so the
         // owner of o2 is destroyed while the click is still being delivered, and o2 must not be
         // heard.
         b.button->AddListener(*b.owners[0], [&b, later] {
           heard.push_back("remover");
           b.engine->Destroy(later);
         });
         b.Rebind(2);
       },
       {"o0", "o1", "remover"}},
      {"an earlier listener removes a later listener",
       [](Bench& b) {
         b.button->AddListener(*b.owners[0], [&b] {
           heard.push_back("remover");
           // The id is read when the click arrives, not when the lambda is made, so it is the one
           // Rebind(2) stored.
           b.button->RemoveListener(b.ids[2]);
         });
         b.Rebind(2);
       },
       {"o0", "o1", "remover"}},
  };
  for (const Case& c : cases) {
    Bench b(3);
    c.change(b);
    // Runs between the change and the click; in the two remover cases the removal itself happens
    // later, inside the click.
    b.engine->Step(kStep);
    EXPECT_EQ(b.Click(), c.want) << c.what;
  }
}

TEST(ButtonListenersTest, DozensOfOwnersComeAndGo) {
  Bench b(40);
  // Destroys the 20 owners with even indices. No step follows, so the counts below require their
  // listeners to be gone as soon as Destroy returns.
  for (int i = 0; i < 40; i += 2) b.engine->Destroy(&b.owners[i]->object());
  EXPECT_EQ(b.button->listenerCount(), 20);
  EXPECT_EQ(b.Click().size(), 20u);
  EXPECT_FALSE(b.button->RemoveListener(b.ids[0]));  // dropped with its owner
  // Owner 1 is still there, so its id is valid and removing it takes the count from 20 to 19.
  EXPECT_TRUE(b.button->RemoveListener(b.ids[1]));
  EXPECT_EQ(b.button->listenerCount(), 19);
}

}  // namespace
