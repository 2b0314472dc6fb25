// The strip's scroll view: a scroll view that tells the strip when the finger takes hold of
// it and lets go, so a flick can start a spin.
#pragma once

#include "platform/ui_widgets.h"
#include "rewards/karuzela.h"

class KaruzelaScroll : public ScrollRect {
 public:
  Ref<Karuzela> karuzela;

  void OnBeginDrag(PointerEventData& e) override {
    ScrollRect::OnBeginDrag(e);
    if (karuzela && dragging()) karuzela->StartDrag();
  }
  void OnEndDrag(PointerEventData& e) override {
    ScrollRect::OnEndDrag(e);
    if (karuzela) karuzela->EndDrug();
  }
};
