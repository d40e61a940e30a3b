// SPDX-License-Identifier: MIT
#pragma once
// Builds objects from scene and template descriptions in two passes: first every object and component
// (so references can point anywhere in the file), then every field. Nothing built joins the running
// scene until the whole build succeeded.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/field_codec.h"

namespace eng {

class SceneBuilder : public LoadContext {
 public:
  SceneBuilder(Engine& engine, std::string file);
  ~SceneBuilder() override;

  /// Builds the objects of a scene file's "objects" array as roots.
  bool BuildScene(const nlohmann::json& scene);
  /// Builds one template copy as a single root.
  bool BuildTemplate(const Template& tmpl);
  /// Runs the field pass; after it succeeds the caller owns roots().
  bool Finish();
  /// Frees everything built (after an error, or for a dry run).
  void Discard();
  const std::vector<Object*>& roots() const { return roots_; }
  const std::string& error() const { return error_; }

  // LoadContext
  Object* ResolveObject(std::string_view path) override;
  AssetCache& assets() override { return engine_.assets(); }
  bool Fail(std::string_view problem) override;
  bool ValidateTemplate(const Template& tmpl) override;

 private:
  struct PendingComponent {
    Object* object;
    Component* component;
    const TypeInfo* type;
    const nlohmann::json* desc;  // inside the scene or template being built, which outlives Finish
    Object* scope;  // template root for references, or nullptr for the scene
    std::string file;
  };
  Object* BuildObject(const nlohmann::json& desc, Object* parent, Object* scope, const std::string& file,
                      int depth, bool templateRoot = false);
  bool Place(std::string_view where, std::string_view problem);

  Engine& engine_;
  std::string file_;
  std::vector<Object*> roots_;
  std::vector<Object*> built_;
  std::vector<PendingComponent> pending_;
  // Where the current error happens, for messages.
  std::string curFile_;
  std::string curObject_;
  std::string curComponent_;
  std::string curField_;
  Object* curScope_ = nullptr;
  std::string error_;
  bool owned_ = true;

 public:
  /// Hands the built objects to the caller (after Finish).
  void Release() { owned_ = false; }
};

}  // namespace eng
