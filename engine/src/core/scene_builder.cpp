// SPDX-License-Identifier: MIT
#include "scene_builder.h"

#include <set>

#include "engine/log.h"
#include "engine/registry.h"

#include "field_value_access.h"
#include "template_body.h"

namespace eng {

namespace {
// Turns scene and template JSON into objects. BuildObject walks the description tree, creates the
// objects, attaches their components and queues each component in pending_; Finish then loads the
// queued fields, whose codecs call back through LoadContext. The cur* members record where the
// work stands, so that Fail can name the place. Callers build, then Finish, then take the roots
// and Release; without Release the destructor frees everything built.
constexpr int kMaxDepth = 64;

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// The template names being validated right now, to stop a template that contains itself.
std::set<std::string>& TemplatesInValidation() {
  // Shared by all builders, because each nested check runs in a builder of its own.
  static std::set<std::string> names;
  return names;
}
}  // namespace

SceneBuilder::SceneBuilder(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

SceneBuilder::~SceneBuilder() {
  if (owned_) Discard();
}

bool SceneBuilder::Place(std::string_view where, std::string_view problem) {
  if (error_.empty()) error_ = std::string(where) + std::string(problem);
  return false;
}

bool SceneBuilder::Fail(std::string_view problem) {
  // The first error is kept: a more general failure reported on the way out must not hide the
  // cause.
  if (!error_.empty()) return false;
  std::string where = curFile_.empty() ? file_ : curFile_;
  if (!curObject_.empty()) where += ": object '" + curObject_ + "'";
  if (!curComponent_.empty()) where += ", component " + curComponent_;
  std::string field = curField_;
  for (auto& seg : fieldPath) field += seg;
  if (!field.empty()) where += ", field '" + field + "'";
  error_ = where + ": " + std::string(problem);
  return false;
}

bool SceneBuilder::BuildScene(const nlohmann::json& scene) {
  curFile_ = file_;
  if (!scene.is_object()) return Fail("a scene file holds one JSON object with an \"objects\" array");
  for (auto it = scene.begin(); it != scene.end(); ++it)
    if (it.key() != "objects" && it.key() != "name")
      return Fail("unknown key '" + it.key() + "' (a scene has \"name\" and \"objects\")");
  auto objects = scene.find("objects");
  if (objects == scene.end() || !objects->is_array())
    return Fail("a scene file needs an \"objects\" array");
  for (auto& desc : *objects) {
    // A null scope makes references in the scene's own objects start from the roots.
    Object* o = BuildObject(desc, nullptr, nullptr, file_, 0);
    if (!o) return false;
    roots_.push_back(o);
  }
  return true;
}

bool SceneBuilder::BuildTemplate(const Template& tmpl) {
  Object* o = BuildObject(tmpl.body->root, nullptr, nullptr, tmpl.file, 0, /*templateRoot=*/true);
  if (!o) return false;
  roots_.push_back(o);
  return true;
}

// Creates one object and, recursively, its children; nullptr means that Fail has recorded why.
// Objects made before a failure stay in built_ for Discard. `scope` is the root of the enclosing
// template copy, if there is one, and `file` is where the description came from.
Object* SceneBuilder::BuildObject(const nlohmann::json& descIn, Object* parent, Object* scope,
                                  const std::string& file, int depth, bool templateRoot) {
  curFile_ = file;
  curComponent_.clear();
  curField_.clear();
  // Also ends the recursion of a template that has a copy of itself among its children. The root
  // has depth 0, so an object at depth 64 still passes.
  if (depth > kMaxDepth) {
    Fail("objects nested deeper than 64 levels");
    return nullptr;
  }
  if (!descIn.is_object()) {
    Fail(std::string("an object description must be a JSON object, found ") + FieldValueAccess::Wrap(descIn).kind());
    return nullptr;
  }
  // The description is read where it lies, the copy's overrides over the template's own keys: copying
  // it would recurse through every nested value.
  const nlohmann::json* base = &descIn;
  const nlohmann::json* overrides = nullptr;
  std::string file2 = file;
  bool fromTemplate = false;
  if (auto t = descIn.find("template"); t != descIn.end()) {
    if (!t->is_string()) {
      Fail("\"template\" must name a file of data/templates without its .json ending");
      return nullptr;
    }
    std::string err;
    TemplatePtr tmpl = engine_.assets().LoadTemplate(t->get<std::string>(), &err);
    if (!tmpl) {
      Fail(err);
      return nullptr;
    }
    if (!tmpl->body->root.is_object()) {
      Fail("template '" + tmpl->name + "' must hold one JSON object");
      return nullptr;
    }
    // From here the template supplies the object's keys and descIn only the overrides; the
    // children are then built under the template's file name.
    base = &tmpl->body->root;
    overrides = &descIn;
    file2 = tmpl->file;
    fromTemplate = true;
    for (auto it = descIn.begin(); it != descIn.end(); ++it) {
      static const std::set<std::string> overridable = {"name", "tag", "active", "position", "scale", "rotation"};
      if (it.key() == "template") continue;
      if (!overridable.count(it.key())) {
        Fail("'" + it.key() + "' cannot be set on a template copy (only name, tag, active, position, scale, rotation)");
        return nullptr;
      }
    }
  }
  // An override wins over the template's value. Components and children come from the template
  // alone, since the check above refuses them on a copy.
  auto find = [&](const char* key) -> const nlohmann::json* {
    if (overrides)
      if (auto it = overrides->find(key); it != overrides->end()) return &*it;
    auto it = base->find(key);
    return it == base->end() ? nullptr : &*it;
  };

  static const std::set<std::string> keys = {"name", "tag", "active", "position", "scale", "rotation",
                                             "components", "children"};
  const nlohmann::json* nameValue = find("name");
  std::string name = nameValue && nameValue->is_string() ? nameValue->get<std::string>() : "";
  // Set before the name check, so that a nameless child of "Room" is reported as 'Room/'.
  curObject_ = (parent ? parent->path() + "/" : "") + name;
  if (name.empty()) {
    Fail("every object needs a \"name\" string");
    return nullptr;
  }
  // Only the base needs this check, as a copy's own keys were checked above. "template" is not in
  // the set, so a template's root cannot itself be a copy of another template.
  for (auto it = base->begin(); it != base->end(); ++it)
    if (!keys.count(it.key())) {
      Fail("unknown key '" + it.key() + "' (objects have: name, tag, active, position, scale, rotation, components, children, template)");
      return nullptr;
    }

  Object* o = engine_.NewObject(name);
  // Recorded before the steps below can fail, so that Discard finds this object too.
  built_.push_back(o);
  if (parent) o->SetParent(parent);
  // References inside a template point below the copy's root, however the copy is made.
  Object* myScope = fromTemplate || templateRoot ? o : scope;

  auto loadBasic = [&](const char* key, auto& value) {
    const nlohmann::json* it = find(key);
    if (!it) return true;
    curField_ = key;
    bool ok = FieldCodec<std::decay_t<decltype(value)>>::Load(value, FieldValueAccess::Wrap(*it), *this);
    curField_.clear();
    return ok;
  };
  std::string tag = "Untagged";
  bool active = true;
  Vec3 position{}, scale{1, 1, 1};
  float rotation = 0;
  if (!loadBasic("tag", tag) || !loadBasic("active", active) || !loadBasic("position", position) ||
      !loadBasic("scale", scale) || !loadBasic("rotation", rotation))
    return nullptr;
  // A scale with fewer than three entries gets z = 1 whatever the codec left there: a flat [2, 3]
  // must not squash the depth.
  if (const nlohmann::json* given = find("scale"); !given || given->size() < 3) {
    if (given) scale.z = 1;
  }
  o->SetTag(tag);
  o->active_ = active;
  o->SetLocalPosition(position);
  o->SetLocalScale(scale);
  o->SetLocalRotation(rotation);

  if (const nlohmann::json* comps = find("components")) {
    if (!comps->is_array()) {
      Fail("\"components\" must be an array of {\"type\": ...} objects");
      return nullptr;
    }
    for (auto& cd : *comps) {
      curComponent_.clear();
      if (!cd.is_object() || !cd.contains("type") || !cd["type"].is_string()) {
        Fail("every component needs a \"type\" string");
        return nullptr;
      }
      std::string typeName = cd["type"].get<std::string>();
      const TypeInfo* type = Registry::Get().Find(typeName);
      if (!type) {
        Fail("unknown component type '" + typeName + "' (known types: " + Join(Registry::Get().Names()) + ")");
        return nullptr;
      }
      Component* c = o->AttachComponent(type->create());
      // Fields wait for Finish, when the walk has long moved on, so the entry carries its own
      // scope and file for references and messages.
      pending_.push_back({o, c, type, &cd, myScope, file2});
    }
  }
  if (const nlohmann::json* children = find("children")) {
    if (!children->is_array()) {
      Fail("\"children\" must be an array of objects");
      return nullptr;
    }
    for (auto& cd : *children) {
      if (!BuildObject(cd, o, myScope, file2, depth + 1)) return nullptr;
      curFile_ = file2;
    }
  }
  return o;
}

// Needs the whole tree to be built, since a field may refer to an object that comes later.
// Components are filled in build order, a parent's before its children's, and the first bad field
// ends the pass.
bool SceneBuilder::Finish() {
  for (auto& p : pending_) {
    curFile_ = p.file;
    curObject_ = p.object->path();
    curComponent_ = p.type->name;
    curScope_ = p.scope;
    // The JSON library keeps an object's keys sorted by default, so fields load in that order and
    // not as written in the file.
    for (auto it = p.desc->begin(); it != p.desc->end(); ++it) {
      if (it.key() == "type") continue;
      curField_ = it.key();
      // Segments left from the field before would otherwise show up in this field's error message.
      fieldPath.clear();
      const FieldInfo* f = p.type->FindField(it.key());
      if (!f) {
        std::vector<std::string> names;
        for (auto& fi : p.type->fields) names.push_back(fi.name);
        return Fail("unknown field (" + p.type->name + " has: " + (names.empty() ? "no fields" : Join(names)) + ")");
      }
      if (!f->load(*p.component, FieldValueAccess::Wrap(it.value()), *this)) return false;
    }
    curField_.clear();
  }
  curScope_ = nullptr;
  return true;
}

Object* SceneBuilder::ResolveObject(std::string_view path) {
  // Inside a template copy a path starts below the copy's root, and an empty path means that root.
  if (curScope_) {
    if (path.empty()) return curScope_;
    return curScope_->Find(path);
  }
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Object* r : roots_) {
    if (r->name() != head) continue;
    if (slash == std::string_view::npos) return r;
    // Roots may share a name, so a miss goes on to the next one: with two roots "Door",
    // "Door/Handle" finds the handle even if only the second has it. A bare "Door" gives the
    // first.
    if (Object* o = r->Find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

// Proves a template by building a trial copy with all its fields, and remembers success in the
// body so that later calls return at once.
bool SceneBuilder::ValidateTemplate(const Template& tmpl) {
  if (tmpl.body->built) return true;
  auto& inValidation = TemplatesInValidation();
  if (inValidation.count(tmpl.name)) return true;  // a template inside itself is checked by the outer pass
  // Inside another template's check, one that holds that template counts it as good before it is known.
  const bool onItsOwn = inValidation.empty();
  inValidation.insert(tmpl.name);
  // This builder is never released, so its destructor frees the trial objects on return.
  SceneBuilder dry(engine_, tmpl.file);
  bool ok = dry.BuildTemplate(tmpl) && dry.Finish();
  // Must happen on failure too: a name left in the set would make later checks of this template
  // pass unbuilt.
  inValidation.erase(tmpl.name);
  if (!ok) return Fail("template '" + tmpl.name + "' does not build: " + dry.error());
  // If A refers to B and B back to A, checking A lets B pass while A is still open. Only A is
  // marked then; B gets a full check when it is next asked for by itself.
  tmpl.body->built = onItsOwn;
  return true;
}

// Leaves the lists empty, so the destructor's call after an explicit one frees nothing twice.
void SceneBuilder::Discard() {
  // Children were built after their parents: free in reverse.
  for (auto it = built_.rbegin(); it != built_.rend(); ++it) engine_.DiscardBuilt(*it);
  built_.clear();
  roots_.clear();
  pending_.clear();
}

}  // namespace eng
