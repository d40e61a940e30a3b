// SPDX-License-Identifier: MIT
// Removing and creating children while a loop walks them, from every kind of caller: all children go,
// and a list rebuilt in the same loop ends with exactly its new entries.
#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "engine/registry.h"
#include "engine/ui.h"

namespace {

using core_test::DataFolder;
using core_test::kStep;
using core_test::MakeEngine;

// Destroys the children of a list from inside a loop over that same list, and checks that none is
// skipped and none is visited twice. A scene built from two strings tells ListClearer which loop
// to run and which callback may start it. After one Step the test compares this count, the names
// left in the list and the number of objects in the engine. It holds because a destroyed child
// keeps its place until the frame ends, which the last test checks directly.
int destroyed = 0;

class Entry : public eng::Behaviour {
 public:
  void OnDestroy() override { ++destroyed; }
  static void Describe(eng::TypeBuilder<Entry>& t) {}
};
ENG_REGISTER_COMPONENT(Entry)

// Empties (or rebuilds) `list` the way list code does, from Update, a button or a trigger contact.
class ListClearer : public eng::Behaviour {
 public:
  eng::ObjectRef list;
  std::string style;   // "index", "reverse", "range", "rebuild"
  std::string caller;  // "update", "button", "trigger"

  void Update() override {
    if (caller == "update") Clear();
  }
  void OnTriggerEnter2D(eng::Collider2D&) override {
    if (caller == "trigger") Clear();
  }
  // Runs once per object. In the "rebuild" style a second run would destroy the entries the first
  // one made.
  void Clear() {
    if (done_) return;  // both colliders of the contact hear of it
    done_ = true;
    eng::Object& l = *list.get();
    if (style == "index") {
      // Counts on destroyed children keeping their index. If they left at once, ++i would step
      // over each next one: e0, e2 and e4 would go, and e1, e3 and e5 would stay.
      for (int i = 0; i < l.childCount(); ++i) engine().Destroy(l.GetChild(i));
    } else if (style == "reverse") {
      for (int i = l.childCount() - 1; i >= 0; --i) engine().Destroy(l.GetChild(i));
    } else if (style == "range") {
      for (eng::Object* child : l.children()) engine().Destroy(child);
    } else if (style == "rebuild") {
      // The loop adds to the list it walks, so it must not reach the added children: a walk that
      // did would make "new new e0" and go on.
      for (eng::Object* child : l.children()) {
        engine().Destroy(child);
        engine().CreateObject("new " + child->name(), &l);
      }
    }
  }
  static void Describe(eng::TypeBuilder<ListClearer>& t) {
    t.Field("list", &ListClearer::list);
    t.Field("style", &ListClearer::style);
    t.Field("caller", &ListClearer::caller);
    t.Handler("Clear", &ListClearer::Clear);
  }

 private:
  bool done_ = false;
};
ENG_REGISTER_COMPONENT(ListClearer)

std::string Scene(const std::string& style, const std::string& caller) {
  std::string entries;
  for (int i = 0; i < 6; ++i)
    entries += std::string(i ? "," : "") + R"({"name": "e)" + std::to_string(i) +
               R"(", "components": [{"type": "Entry"}]})";
  // The clearer and the toucher share one position, so their trigger contact comes in every case;
  // the caller string decides whether it counts.
  return R"([{"name": "list", "children": [)" + entries + R"(]},
    {"name": "clearer", "components": [
      {"type": "ListClearer", "list": {"ref": "list"}, "style": ")" + style + R"(", "caller": ")" + caller + R"("},
      {"type": "Button", "onClick": [{"object": "clearer", "handler": "ListClearer.Clear"}]},
      {"type": "CircleCollider2D", "radius": 1, "isTrigger": true}]},
    {"name": "toucher", "components": [{"type": "CircleCollider2D", "radius": 1}]}])";
}

TEST(TreeChangesTest, RemovingChildrenInALoopRemovesEveryOneWhoeverLoops) {
  for (const char* style : {"index", "reverse", "range", "rebuild"})
    for (const char* caller : {"update", "button", "trigger"}) {
      SCOPED_TRACE(std::string(style) + " loop from " + caller);
      destroyed = 0;
      DataFolder data;
      data.Scene("A", Scene(style, caller));
      auto engine = MakeEngine(data);
      std::string error;
      ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
      eng::Object* clearer = engine->Find("clearer");
      if (std::string(caller) == "button")
        engine->QueueInput([clearer] { clearer->GetComponent<eng::Button>()->Deliver(eng::Button::kClick); });
      engine->Step(kStep);
      // Recreated entries have no Entry component, so only the six originals can be counted.
      EXPECT_EQ(destroyed, 6);
      eng::Object* list = engine->Find("list");
      std::vector<std::string> left;
      for (eng::Object* child : list->children()) left.push_back(child->name());
      std::vector<std::string> want;
      if (std::string(style) == "rebuild")
        for (int i = 0; i < 6; ++i) want.push_back("new e" + std::to_string(i));
      EXPECT_EQ(left, want);
      // The 3 are the list, the clearer and the toucher, so a rebuild leaves 9 objects.
      EXPECT_EQ(engine->AllObjects().size(), 3 + want.size());
    }
}

TEST(TreeChangesTest, ARemovedChildStaysInItsListFlaggedUntilTheEndOfTheFrame) {
  DataFolder data;
  data.Scene("A", R"([{"name": "list", "children": [{"name": "a"}, {"name": "b"}]}])");
  auto engine = MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  eng::Object* list = engine->Find("list");
  // No Step has run yet: "a" still fills index 0, but lookups by name already pass over it.
  engine->Destroy(list->GetChild(0));
  ASSERT_EQ(list->childCount(), 2);
  EXPECT_TRUE(list->GetChild(0)->isDestroyed());
  EXPECT_EQ(list->Find("a"), nullptr);
  EXPECT_EQ(engine->Find("list/b"), list->GetChild(1));
  engine->Step(kStep);
  ASSERT_EQ(list->childCount(), 1);
  EXPECT_EQ(list->GetChild(0)->name(), "b");
}

}  // namespace
