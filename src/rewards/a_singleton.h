// A component with one live instance for the whole run, found or made on first use: the
// first one among the loaded objects becomes the instance and any other is destroyed; with
// none loaded, the template named after the type is made (or a bare object carrying T).
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/object.h"

template <class T>
class ASingleton : public Behaviour {
 public:
  static T* Instance() {
    if (!Engine::HasCurrent()) return nullptr;
    Engine& e = Engine::Current();
    if (T* live = e.RunLongInstance<T>(); live && !live->IsDestroyPending()) return live;
    T* chosen = nullptr;
    for (T* t : e.FindObjectsOfType<T>(true)) {
      if (t->IsDestroyPending()) continue;
      if (!chosen)
        chosen = t;
      else
        e.Destroy(t->gameObject());
    }
    if (!chosen) {
      GameObject* go = e.HasTemplate(T::kTemplateName) ? e.Instantiate(T::kTemplateName) : nullptr;
      if (!go) go = e.CreateGameObject(T::kTemplateName);
      chosen = go->GetComponent<T>();
      if (!chosen) chosen = go->AddComponent<T>();
    }
    e.ClaimRunLong(chosen);
    return chosen;
  }

  // A later copy (a scene that brings its own) goes away at once.
  void Awake() override {
    Engine& e = engine();
    T* live = e.RunLongInstance<T>();
    if (live && live != this && !live->IsDestroyPending()) e.Destroy(gameObject());
  }
};
