// Decimal text <-> floating-point numbers, the same on every C++ library the
// game is built with. (The standard's floating-point from_chars/to_chars are
// missing from the web build's library, and the stream and strtod readers
// differ between libraries on what else they accept: hex, "inf", locales.)
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Reads a plain decimal number: an optional '-', digits with at most one '.'
// (at least one digit), and an optional exponent `e`/`E` with an optional sign
// and digits. The whole text must be that; no spaces, no '+', no hex, no
// "inf"/"nan". A value too large or too small for a double is refused rather
// than turned into infinity or zero. The result is correctly rounded.
std::optional<double> parseDecimal(std::string_view text);

// The shortest decimal text that reads back as exactly `f` ("16.56" for
// 16.56f, not "16.559999465942383"), in the "C" locale's form.
std::string shortestText(float f);
// The double nearest that shortest text: how a float is shown in JSON.
double shortestValue(float f);

}  // namespace eng
