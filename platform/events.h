// Entry points through which a back end hands its messages to the shared code.
#pragma once

namespace events {

void SetKey(int vkey, bool down);  // Windows virtual-key code
void ReleaseAllKeys();             // on focus gained or lost
void RequestClose();
void Tick();  // one timer tick taken from the queue

}  // namespace events
