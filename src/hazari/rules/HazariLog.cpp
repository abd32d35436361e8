/*
 * Passes each diagnostic line to one replaceable sink; setting an empty sink restores standard
 * error, so HazariLog never calls an empty function.
 */
#include "hazari/rules/HazariLog.h"

#include <iostream>
#include <utility>

namespace {

void WriteToStderr(const std::string& line) {
  std::cerr << line;
  if (line.empty() || line.back() != '\n') std::cerr << '\n';
}

HazariLogSink& Sink() {
  static HazariLogSink sink = WriteToStderr;
  return sink;
}

}  // namespace

void SetHazariLogSink(HazariLogSink sink) {
  Sink() = sink ? std::move(sink) : WriteToStderr;
}

void HazariLog(const std::string& line) {
  Sink()(line);
}
