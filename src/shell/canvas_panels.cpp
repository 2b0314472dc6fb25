/*
 * Gives templates a root stretched over the parent, and places copies of them on a canvas found by
 * name.
 */
#include "shell/canvas_panels.h"

#include "platform/engine.h"
#include "platform/ui.h"

GameObject* CanvasTemplateRoot(Engine& engine, const std::string& name) {
  GameObject* go = engine.CreateGameObject(name);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  return go;
}

GameObject* CreateOnCanvas(Engine& engine, const std::string& canvasName, const std::string& templateName, bool first) {
  GameObject* canvas = engine.Find(canvasName);
  if (!canvas || !engine.HasTemplate(templateName)) return nullptr;
  GameObject* go = engine.Instantiate(templateName, &canvas->transform);
  if (!go) return nullptr;
  // Later siblings are drawn over earlier ones, so first puts the panel behind the canvas's other
  // children.
  if (first)
    go->transform.SetAsFirstSibling();
  else
    go->transform.SetAsLastSibling();
  // For a root stretched with zero sizeDelta, this makes it cover the canvas exactly.
  if (auto* rt = go->GetComponent<RectTransform>()) rt->SetAnchoredPosition({0, 0});
  return go;
}
