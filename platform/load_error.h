// Why the last image or sound load gave handle 0: recorded by the loaders, read by LoadError().
#pragma once

#include <string>

// The message names the file, e.g. "sounds/given.wav: no such file".
void SetLoadError(const std::string& message);
