// The one place that remembers why the last LoadImage/LoadAnimImage/LoadSound failed.
#include "load_error.h"
#include "platform.h"

namespace {
std::string last_load_error;
}  // namespace

void SetLoadError(const std::string& message) { last_load_error = message; }

std::string LoadError() { return last_load_error; }
