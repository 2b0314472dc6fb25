// Marks a running tutorial: fishing only asks whether one exists in the scene. The tutorial
// itself replaces this file.
#pragma once

#include "platform/object.h"

class TutorialManager : public Behaviour {};
