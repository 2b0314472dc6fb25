// A marker over one fishing location on the quest map's globe: locked, open or reached,
// with the location's name. It follows its point on the globe across the screen.
#pragma once

#include "platform/object.h"
#include "platform/ui.h"

class MapPointer : public Behaviour {
 public:
  int quest_id = 0;     // quest location index within the country
  int LocationID = 0;   // location id (licences)
  Ref<GameObject> LockedIcon;
  Ref<GameObject> OpenIcon;
  Ref<GameObject> ReachedIcon;
  Ref<Text> LocNametext;
  int country_id = 0;
  Ref<GameObject> HandleObjectMap;  // the point on the globe it follows

  void Start() override;
  void LateUpdate() override;
  // Shows the icon of the location's licence and targets.
  void Refresh();
  // Opens the location's panel on the map.
  void Select();
  // Moves the marker over its point (hidden while the point is behind the globe).
  void Follow();
};
