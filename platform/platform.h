// The one header the game includes: every operation it asks of the machine.
// Handles are plain ints; 0 always means "none" (a load or open that failed).
#pragma once

#include <string>

// Window and presentation.
void AppTitle(const std::string& title);
int Graphics(int width, int height, int depth, int hertz, int flags);
void Flip(int sync);  // -1: paced to the hertz given to Graphics
int AppTerminate();   // nonzero once per close request; reading clears it

// Drawing into the 640 x 500 stage. Positions are never scaled; images and
// text are enlarged about their top-left corner by the current scale.
void Cls();
void SetScale(float sx, float sy);
void DrawImage(int image, float x, float y, int cell);
void DrawText(const std::string& text, float x, float y);

// Images. flags -1: masked (pure black transparent without alpha) and filtered.
int LoadImage(const std::string& file, int flags);
int LoadAnimImage(const std::string& file, int cellwidth, int cellheight, int firstcell,
                  int cellcount, int flags);
int ImagesCollide(int image1, int x1, int y1, int cell1, int image2, int x2, int y2, int cell2);

// Sound. loop 1: every play of the sound loops until its channel is stopped.
int LoadSound(const std::string& file, int loop);
int PlaySound(int sound);  // a new channel each call
int ChannelPlaying(int channel);
void StopChannel(int channel);

// Keyboard (Windows virtual-key codes) and the periodic timer.
int KeyDown(int vkey);
int CreateTimer(float hertz);
int WaitTimer(int timer);  // ticks counted since the previous wait

// The one random generator; never seeded. Both bounds of Rand are included;
// Rnd never returns its upper bound.
int Rand(int lo, int hi);
double Rnd(double lo, double hi);

// Binary files, no translation. ReadFile and OpenFile never create a file;
// CreateNewFile creates one that does not exist yet and never truncates.
int ReadFile(const std::string& name);
int OpenFile(const std::string& name, int read, int write);
int CreateNewFile(const std::string& name);
int ReadShort(int file);  // unsigned 16-bit little-endian; missing bytes read as 0
void WriteShort(int file, int value);
int CloseFile(int file);                // 0 when what was written could not be flushed
std::string FileError();                // why the last failed file operation failed
int FileType(const std::string& name);  // 0 nothing there, 1 a file, 2 a directory

// Process.
void Delay(int ms);                                  // takes no events
[[noreturn]] void End();                             // exit status 0
[[noreturn]] void Fail(const std::string& message);  // one line on stderr, exit status 1
void Report(const std::string& message);             // one line on stderr, goes on
std::string LoadError();  // why the last LoadImage/LoadAnimImage/LoadSound gave 0
