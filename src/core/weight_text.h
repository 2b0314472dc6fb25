// Shown weights: kilograms or pounds, two decimals, with the unit in italics.
#pragma once

#include <string>

// weightUnit 1 shows pounds, anything else kilograms: "1.50 <i>kg</i>", "3.31 <i>lb</i>".
std::string ConvertWeight(float kilograms, int weightUnit);
