#include "fishing/podbierak.h"

void Podbierak::UsePodbierak() {
  gameObject()->SetActive(true);
  isPodbierakInUse = true;
}

void Podbierak::RemovePodbierak() {
  if (!isPodbierakInUse || !gameObject()->activeInHierarchy()) return;
  isPodbierakInUse = false;
  // The net object is about to hide; the delayed call is kept by the angler's engine.
  Invoke("HidePodbierak", 3.0f, [this] { HidePodbierak(); });
}

void Podbierak::HidePodbierak() { gameObject()->SetActive(false); }
