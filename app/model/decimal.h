// Numbers as a Portuguese reader writes them: with a decimal comma.
#ifndef APP_MODEL_DECIMAL_H
#define APP_MODEL_DECIMAL_H

#include <string>

// The shortest text that reads back as exactly `value`, with a decimal
// comma ("0,1", "299,5", "1,2e-05"). Independent of the C locale.
std::string decimal_text(double value);

// `value` with exactly `decimals` digits after a decimal comma ("12,30").
std::string fixed_text(double value, int decimals);

// Reads a finite number written with a decimal comma or a decimal point,
// with blanks around it allowed ("1,0", " 1.5 ", "2"). False for anything
// else: empty, text after the number, two separators, infinities, NaN.
bool read_decimal(const std::string& text, double& value);

#endif
