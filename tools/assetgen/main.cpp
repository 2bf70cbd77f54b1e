// morlavix-assetgen OUTDIR: writes every picture and sound of the game under
// OUTDIR/graphics and OUTDIR/sounds, the same bytes on every run.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "assets.h"
#include "writers.h"

namespace assetgen {

// Every writer reports failure through this. It prints the message after the program name on
// stderr and exits with status 1, so control never returns to the caller.
void Die(const std::string& message) {
  std::fprintf(stderr, "morlavix-assetgen: %s\n", message.c_str());
  std::exit(1);
}

namespace {

void WritePictures(const std::string& dir) {
  // Each picture is built in memory and then written whole. A failed write ends the run, and files
  // written earlier stay in place.
  WritePng(dir + "/morlavix2.PNG", HeroStrip());
  WritePng(dir + "/twingo.png", Car());
  WritePng(dir + "/receptive.png", ReceptiveIcon());
  WritePng(dir + "/powerup.png", PowerupIcon());
  WritePng(dir + "/speed.png", SpeedIcon());
  WritePng(dir + "/clock.png", ClockIcon());
  WritePng(dir + "/background.png", Background());
  // Only the title picture is written as JPEG, at quality 90.
  WriteJpeg(dir + "/menu.jpg", TitlePicture(), 90);
  WritePng(dir + "/dude1.png", KindStrip(Dude1()));
  WritePng(dir + "/dude2.png", KindStrip(Dude2()));
  WritePng(dir + "/dude3.png", KindStrip(Dude3()));
  WritePng(dir + "/dude4.png", KindStrip(Dude4()));
  WritePng(dir + "/cop.png", KindStrip(Cop()));
}

void WriteSounds(const std::string& dir) {
  WriteWav(dir + "/given.wav", GivenSound(), kEffectRate);
  WriteWav(dir + "/hurt.wav", HurtSound(), kEffectRate);
  WriteWav(dir + "/powerup.wav", PowerupSound(), kEffectRate);
  // In vorbisenc's VBR scale, which runs from -0.1 to 1.0, quality 0.0 is a low middle setting.
  WriteOgg(dir + "/title.ogg", TitleTune(), kMusicRate, 0.0f);
  WriteOgg(dir + "/music.ogg", GameTune(), kMusicRate, 0.0f);
}

}  // namespace

}  // namespace assetgen

int main(int argc, char** argv) {
  // A wrong argument count exits with status 2, which keeps it apart from the status 1 used by
  // Die.
  if (argc != 2) {
    std::fprintf(stderr, "usage: morlavix-assetgen OUTDIR\n");
    return 2;
  }
  std::string out = argv[1];
  std::error_code error;
  // Folders that already exist are not an error, and any missing parent folders are created as
  // well.
  std::filesystem::create_directories(out + "/graphics", error);
  std::filesystem::create_directories(out + "/sounds", error);
  if (error) assetgen::Die("cannot create folders under " + out);
  assetgen::WritePictures(out + "/graphics");
  assetgen::WriteSounds(out + "/sounds");
  return 0;
}
