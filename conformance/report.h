// What the conformance host prints: one line per check, "ok" or "FAIL", and
// a count of failures that becomes the exit code.
#pragma once

#include <stddef.h>
#include <stdint.h>

// A line of output being composed.
class Line {
 public:
  Line() { buffer_[0] = '\0'; }
  explicit Line(const char* start) : Line() { text(start); }

  Line& text(const char* s);
  Line& character(char c);
  Line& number(long long value);
  Line& hex(uintptr_t value);
  // value with the given number of decimals
  Line& fixed(double value, int decimals);
  // the text in quotes, or (null)
  Line& quoted(const char* s);

  const char* str() const { return buffer_; }

 private:
  char buffer_[600];
  size_t used_ = 0;
};

// Writes the line and a newline to standard output.
void print(const Line& line);
void print(const char* line);

class Report {
 public:
  void section(const char* title);
  bool check(bool ok, const Line& what);
  bool check(bool ok, const char* what) { return check(ok, Line(what)); }
  bool equal(long long got, long long want, const char* what);
  bool equalText(const char* got, const char* want, const char* what);
  // A failure found by the host itself, outside a check of the run.
  void fault(const Line& what);

  int failures() const { return failures_; }
  int checks() const { return checks_; }

 private:
  int failures_ = 0;
  int checks_ = 0;
};

extern Report report;
