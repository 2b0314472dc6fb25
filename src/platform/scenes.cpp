/*
 * Keeps scene builders in a list in order of registration and finds them by a linear search on
 * name or build index.
 */
#include "platform/scenes.h"

void SceneRegistry::Register(const std::string& name, int buildIndex, Builder builder) {
  for (auto& e : entries_) {
    if (e.name == name) {
      // A known name is replaced in place, so names stay unique.
      e.buildIndex = buildIndex;
      e.builder = std::move(builder);
      return;
    }
  }
  entries_.push_back({name, buildIndex, std::move(builder)});
}

std::string SceneRegistry::NameAt(int buildIndex) const {
  // Negative indices mark unlisted scenes and may be shared.
  if (buildIndex < 0) return "";
  for (auto& e : entries_)
    if (e.buildIndex == buildIndex) return e.name;
  return "";
}

int SceneRegistry::BuildIndexOf(const std::string& name) const {
  for (auto& e : entries_)
    if (e.name == name) return e.buildIndex;
  return -1;
}

const SceneRegistry::Builder* SceneRegistry::Find(const std::string& name) const {
  for (auto& e : entries_)
    if (e.name == name) return &e.builder;
  return nullptr;
}

std::vector<std::string> SceneRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& e : entries_) out.push_back(e.name);
  return out;
}
