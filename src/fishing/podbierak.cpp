#include "fishing/podbierak.h"

void Podbierak::UsePodbierak() {
  gameObject()->SetActive(true);
  isPodbierakInUse = true;
}

void Podbierak::RemovePodbierak() {
  if (!isPodbierakInUse || !gameObject()->activeInHierarchy()) return;
  isPodbierakInUse = false;
  Invoke("HidePodbierak", 3.0f, [this] { HidePodbierak(); });
}

void Podbierak::HidePodbierak() { gameObject()->SetActive(false); }
