#include "core/weight_text.h"

#include <iomanip>
#include <locale>
#include <sstream>

std::string ConvertWeight(float kilograms, int weightUnit) {
  // Computed in double like the shown conversion factor, so 1.5 kg shows 3.31 lb.
  double value = weightUnit == 1 ? static_cast<double>(kilograms) * 2.2046 : static_cast<double>(kilograms);
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << std::fixed << std::setprecision(2) << value << (weightUnit == 1 ? " <i>lb</i>" : " <i>kg</i>");
  return out.str();
}
