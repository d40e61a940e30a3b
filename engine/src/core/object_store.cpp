// SPDX-License-Identifier: MIT
#include "object_store.h"

#include <algorithm>

namespace eng {

// Keeps objects in reusable slots and names them by slot index and generation; Free raises the
// generation, so older handles stop resolving. Removal has two stages: an object marked destroyed
// already fails Resolve while its memory stays, and FreeDoomed later unlinks it and frees its
// slot. The searches walk the trees from the roots in order, depth first, parents before children.
Object* ObjectStore::New(Engine& engine, std::string name) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.object = std::make_unique<Object>(engine, ObjectHandle{index, slot.generation}, std::move(name));
  return slot.object.get();
}

Object* ObjectStore::Resolve(ObjectHandle h) const {
  if (!h.valid() || h.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[h.index];
  // After one Free a new slot is at generation 2, so a handle made with generation 1 fails here
  // even if another object now fills the slot.
  if (s.generation != h.generation || !s.object || s.object->isDestroyed()) return nullptr;
  return s.object.get();
}

void ObjectStore::Free(uint32_t index) {
  Slot& slot = slots_[index];
  slot.object.reset();
  if (++slot.generation == 0) slot.generation = 1;  // generation 0 means "no object"
  freeSlots_.push_back(index);
}

void ObjectStore::RemoveRoot(Object* root) { std::erase(roots_, root); }

bool ObjectStore::IsRoot(const Object* object) const {
  return std::find(roots_.begin(), roots_.end(), object) != roots_.end();
}

void ObjectStore::FreeDoomed() {
  std::vector<Object*> doomed;
  doomed.swap(doomed_);
  auto removed = [](const Object* o) { return o->destroyed_; };
  // The lists are cleaned before anything is freed: the test reads destroyed_ through each
  // pointer, which would dangle afterwards.
  std::erase_if(roots_, removed);
  std::vector<Object*> parents;  // live parents that lose children, each once
  for (Object* o : doomed)
    if (o->parent_ && !o->parent_->destroyed_) parents.push_back(o->parent_);
  std::sort(parents.begin(), parents.end());
  parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
  for (Object* p : parents) {
    std::erase_if(p->children_, removed);
    p->ChildrenChanged();
  }
  // Object destructors do not touch relatives: the order of freeing does not matter.
  for (Object* o : doomed) Free(o->handle().index);
}

Object* ObjectStore::FindInTree(Object& o, std::string_view name, bool byTag) {
  // An inactive object hides its whole subtree, so a match found further down is active in the
  // hierarchy too.
  if (o.isDestroyed() || !o.activeSelf()) return nullptr;
  if (byTag ? o.tag() == name : o.name() == name) return &o;
  for (Object* c : o.children_)
    if (Object* f = FindInTree(*c, name, byTag)) return f;
  return nullptr;
}
void ObjectStore::FindAllInTree(Object& o, std::string_view tag, std::vector<Object*>& out) {
  if (o.isDestroyed() || !o.activeSelf()) return;
  if (o.tag() == tag) out.push_back(&o);
  for (Object* c : o.children_) FindAllInTree(*c, tag, out);
}

Object* ObjectStore::Find(std::string_view name) const {
  // Object::Find ignores the active state, so its result is checked here; a miss moves on to the
  // next root of the same name.
  if (size_t slash = name.find('/'); slash != std::string_view::npos) {
    for (Object* r : roots_)
      if (r->name() == name.substr(0, slash) && !r->isDestroyed())
        if (Object* o = r->Find(name.substr(slash + 1)); o && o->activeInHierarchy()) return o;
    return nullptr;
  }
  for (Object* r : roots_)
    if (Object* o = FindInTree(*r, name, false)) return o;
  return nullptr;
}

Object* ObjectStore::FindWithTag(std::string_view tag) const {
  for (Object* r : roots_)
    if (Object* o = FindInTree(*r, tag, true)) return o;
  return nullptr;
}

std::vector<Object*> ObjectStore::FindAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  for (Object* r : roots_) FindAllInTree(*r, tag, out);
  return out;
}

std::vector<Object*> ObjectStore::AllObjects() const {
  std::vector<Object*> out;
  // The stack gives back its last item first, so roots and children go in reversed to come out in
  // scene order: with roots A and B, A's whole tree comes before B. Inactive objects are included.
  std::vector<Object*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    if (o->isDestroyed()) continue;
    out.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  return out;
}

}  // namespace eng
