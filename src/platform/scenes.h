// The registry of scene builders, by name and by build position.
#pragma once

#include <functional>
#include <string>
#include <vector>

class Engine;

class SceneRegistry {
 public:
  using Builder = std::function<void(Engine&)>;
  // Registers a builder; buildIndex -1 means "not in the build list" (developer scenes).
  void Register(const std::string& name, int buildIndex, Builder builder);
  bool Has(const std::string& name) const { return Find(name) != nullptr; }
  // Name of the scene at a build position, or "" when there is none.
  std::string NameAt(int buildIndex) const;
  int BuildIndexOf(const std::string& name) const;
  const Builder* Find(const std::string& name) const;
  std::vector<std::string> Names() const;

 private:
  struct Entry {
    std::string name;
    int buildIndex;
    Builder builder;
  };
  std::vector<Entry> entries_;
};
