// The desktop device: opens addresses with xdg-open, started with an argument vector.
#pragma once

#include "platform/device.h"

class DesktopDevice : public Device {
 protected:
  bool Launch(const std::string& url) override;
};
