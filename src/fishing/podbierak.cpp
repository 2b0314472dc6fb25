#include "fishing/podbierak.h"

void Podbierak::UsePodbierak() {}
void Podbierak::RemovePodbierak() {}
void Podbierak::HidePodbierak() {}
