// SPDX-License-Identifier: MIT
#include "engine/registry.h"

namespace eng {

// Keeps the component types by name, with the fields and handlers that can be looked up in each.
// Begin opens a fresh TypeInfo in described_, and Finish files it under its name and its C++ type,
// so the two come in pairs. Searches by name are linear and give nullptr for an unknown one.
Registry& Registry::Get() {
  static Registry registry;
  return registry;
}

const TypeInfo* Registry::Find(std::string_view name) const {
  for (auto& t : types_)
    if (t->name == name) return t.get();
  return nullptr;
}

TypeInfo& Registry::Begin(const char* name, std::unique_ptr<Component> (*make)(),
                          Component* (*findOn)(const Object&)) {
  described_ = std::make_unique<TypeInfo>();
  TypeInfo* raw = described_.get();
  raw->name = name;
  // The raw pointer stays good after Finish, which moves the owning unique_ptr but not the
  // TypeInfo itself.
  raw->create = [raw, make]() {
    std::unique_ptr<Component> c = make();
    c->type_ = raw;
    return c;
  };
  raw->findOn = findOn;
  return *raw;
}

const TypeInfo* Registry::Finish(std::type_index type) {
  std::unique_ptr<TypeInfo> info = std::move(described_);
  // The first description under a name wins; a later one is freed here and the earlier is
  // returned.
  if (const TypeInfo* existing = Find(info->name)) return existing;
  const TypeInfo* raw = info.get();
  types_.push_back(std::move(info));
  byType_[type] = raw;
  return raw;
}

const TypeInfo* Registry::TypeOf(const Component& c) const {
  auto it = byType_.find(std::type_index(typeid(c)));
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> Registry::Names() const {
  std::vector<std::string> names;
  for (auto& t : types_) names.push_back(t->name);
  return names;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const HandlerInfo* TypeInfo::FindHandler(std::string_view handler) const {
  for (auto& h : handlers)
    if (h.name == handler) return &h;
  return nullptr;
}

void TypeInfo::AddField(const char* name,
                        std::function<bool(Component&, const FieldValue&, LoadContext&)> load) {
  fields.push_back({name, std::move(load)});
}

void TypeInfo::AddHandler(const char* name, bool takesInt, std::function<void(Component&, int)> call) {
  handlers.push_back({name, takesInt, std::move(call)});
}

bool SplitQualifiedHandler(std::string_view qualified, std::string_view* type, std::string_view* handler) {
  size_t dot = qualified.find('.');
  // Text is needed on both sides of the first dot: "Door.Open" splits, while ".Open" and "Door."
  // fail and leave the outputs untouched.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == qualified.size()) return false;
  *type = qualified.substr(0, dot);
  *handler = qualified.substr(dot + 1);
  return true;
}

}  // namespace eng
