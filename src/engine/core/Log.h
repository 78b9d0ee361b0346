// Plain log lines for diagnostics. Lines go to standard error (standard
// output is kept for the automation's JSON), or to a sink a test installs.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace eng {

// printf-style; a newline is added.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logLine(const std::string& line);
// Replaces where lines go; an empty function restores standard error.
void setLogSink(std::function<void(const std::string&)> sink);

// Runs a game callback; an exception it throws is logged as one "error: ..."
// line and goes no further, so one failing callback never stops the frame
// (the timer, action or event that called it stays consistent).
template <class F>
void guarded(F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    logLine(std::string("error: ") + e.what());
  }
}

}  // namespace eng
