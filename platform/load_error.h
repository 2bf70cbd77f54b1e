// Why the last image or sound load gave handle 0: recorded by the loaders, read by LoadError().
#pragma once

#include <string>

// The message names the file by its full path, since the user may be looking at another
// copy of the assets: e.g. "/opt/morlavix/sounds/given.wav: file not found".
void SetLoadError(const std::string& file, const std::string& why);

// Why a file could not be opened or read (an errno), in the same words for every kind of asset.
std::string FileFault(int error);
