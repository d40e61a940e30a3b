// SPDX-License-Identifier: MIT
#include "engine/registry.h"

namespace eng {

Registry& Registry::Get() {
  static Registry registry;
  return registry;
}

const TypeInfo* Registry::Find(std::string_view name) const {
  for (auto& t : types_)
    if (t->name == name) return t.get();
  return nullptr;
}

const TypeInfo* Registry::Add(std::unique_ptr<TypeInfo> info, std::type_index type) {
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

void Registry::SetType(Component& c, const TypeInfo* type) { c.type_ = type; }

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

bool SplitQualifiedHandler(std::string_view qualified, std::string_view* type, std::string_view* handler) {
  size_t dot = qualified.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == qualified.size()) return false;
  *type = qualified.substr(0, dot);
  *handler = qualified.substr(dot + 1);
  return true;
}

}  // namespace eng
