#include "engine/core/NumberText.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>

namespace eng {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// True when `t` is exactly the grammar parseDecimal reads.
bool isPlainDecimal(std::string_view t) {
  size_t i = 0, n = t.size();
  if (i < n && t[i] == '-') ++i;
  size_t digits = 0;
  while (i < n && isDigit(t[i])) ++i, ++digits;
  if (i < n && t[i] == '.') {
    ++i;
    while (i < n && isDigit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < n && isDigit(t[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == n;
}

// A stream in the classic locale: no thousands grouping, '.' as the point,
// whatever the process's locale is.
template <class T>
bool readClassic(const std::string& s, T& out) {
  std::istringstream in(s);
  in.imbue(std::locale::classic());
  in >> out;
  return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

}  // namespace

std::optional<double> parseDecimal(std::string_view text) {
  if (!isPlainDecimal(text)) return std::nullopt;
  // The grammar is checked above, so the libraries agree on what follows;
  // they differ only outside it. Out of range counts as unreadable.
  double v = 0;
  if (!readClassic(std::string(text), v) || !std::isfinite(v)) return std::nullopt;
  // Both libraries' streams fail on overflow. Below the normal range one
  // library's stream fails and another's reads a subnormal: refused alike.
  if (v != 0 && std::fabs(v) < DBL_MIN) return std::nullopt;
  // Underflow to zero from nonzero digits:
  if (v == 0) {
    for (char c : text) {
      if (c == 'e' || c == 'E') break;
      if (c >= '1' && c <= '9') return std::nullopt;
    }
  }
  return v;
}

std::string shortestText(float f) {
  if (!std::isfinite(f)) return std::isnan(f) ? "nan" : (f < 0 ? "-inf" : "inf");
  char buf[48];
  // Nine significant digits always read back as the same float; the first
  // precision that does is the shortest form.
  for (int prec = 1; prec <= 9; ++prec) {
    std::snprintf(buf, sizeof buf, "%.*g", prec, double(f));
    for (char& c : buf)
      if (c == ',') c = '.';  // a process locale with a decimal comma
    float back = 0;
    if (readClassic(buf, back) && back == f) break;
  }
  return buf;
}

double shortestValue(float f) {
  if (!std::isfinite(f)) return double(f);
  double v = 0;
  return readClassic(shortestText(f), v) ? v : double(f);
}

}  // namespace eng
