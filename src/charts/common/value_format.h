#pragma once

#include <QString>

// A number as "#,##0.###" writes it: thousands grouped with ",", at most three decimals, trailing
// zeros dropped, so a count shows as a plain integer.
QString formatValue(double value);
