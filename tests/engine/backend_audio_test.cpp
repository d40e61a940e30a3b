// SPDX-License-Identifier: MIT
// Speakers and microphone on SDL. SDL's "disk" audio driver stands in for a sound card: it plays into
// a file and captures from one (SDL_DISKAUDIOFILEIN), so the real capture path runs without a
// microphone; an unknown driver stands for a machine without any sound device.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/backend.h"
#include "engine/microphone.h"
#include "engine/mixer.h"
#include "support/environment.h"

namespace {

namespace fs = std::filesystem;

class AudioDriver {
 public:
  explicit AudioDriver(const char* name) : dir_(fs::temp_directory_path() / ("bibo-audio-" + std::to_string(getpid()))) {
    fs::create_directories(dir_);
    env_.Set("SDL_AUDIODRIVER", name);
    env_.Set("SDL_DISKAUDIOFILE", (dir_ / "out.raw").string());
    env_.Set("SDL_DISKAUDIOFILEIN", (dir_ / "in.raw").string());
  }
  ~AudioDriver() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // What the capture device reads: raw native floats, in the format the device was opened with.
  void Hear(const std::vector<float>& samples) const {
    std::ofstream(dir_ / "in.raw", std::ios::binary)
        .write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 4));
  }

 private:
  fs::path dir_;
  bibo_test::Environment env_;
};

// Reads until `count` samples came or the device stopped delivering for a long while.
std::vector<float> ReadSamples(eng::CaptureBackend& capture, const std::string& device, size_t count) {
  std::vector<float> got;
  std::vector<float> block(4096);
  for (int idle = 0; got.size() < count && idle < 500; ++idle) {
    int n = capture.Read(device, block.data(), static_cast<int>(block.size()));
    if (n > 0) idle = 0;
    got.insert(got.end(), block.begin(), block.begin() + n);
    SDL_Delay(10);
  }
  return got;
}

TEST(BackendCaptureTest, TheDiskDriverIsHeardThroughTheDefaultDevice) {
  AudioDriver driver("disk");
  std::vector<float> ramp(4000);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / ramp.size() - 0.5f;
  driver.Hear(ramp);
  auto capture = eng::CreateSdlCapture();
  std::vector<std::string> devices = capture->Devices();
  ASSERT_EQ(devices.size(), 1u);
  int minFreq = -1, maxFreq = -1;
  capture->Caps(devices[0], &minFreq, &maxFreq);
  EXPECT_EQ(minFreq, 0);
  EXPECT_EQ(maxFreq, 0);
  EXPECT_FALSE(capture->Open("no such microphone", 16000));
  ASSERT_TRUE(capture->Open(devices[0], 16000));
  std::vector<float> got = ReadSamples(*capture, devices[0], ramp.size());
  ASSERT_GE(got.size(), ramp.size());
  for (size_t i = 0; i < ramp.size(); ++i) ASSERT_FLOAT_EQ(got[i], ramp[i]) << "sample " << i;
  capture->Close(devices[0]);
  EXPECT_EQ(capture->Read(devices[0], got.data(), 10), 0);
}

TEST(BackendCaptureTest, TheMicrophoneRecordsFromTheSdlDevice) {
  AudioDriver driver("disk");
  driver.Hear(std::vector<float>(8000, 0.25f));
  eng::Microphone mic(eng::CreateSdlCapture());
  ASSERT_EQ(mic.devices().size(), 1u);
  eng::ClipPtr clip = mic.Start("", false, 1, 8000);
  ASSERT_NE(clip, nullptr);
  for (int i = 0; i < 500 && mic.GetPosition("") < 800; ++i) {
    SDL_Delay(10);
    mic.Update(0.01);
  }
  EXPECT_GE(mic.GetPosition(""), 800);
  mic.End("");
}

TEST(BackendCaptureTest, NoSoundDeviceIsAnEmptyListAndSilence) {
  AudioDriver driver("no-such-driver");
  auto capture = eng::CreateSdlCapture();
  EXPECT_TRUE(capture->Devices().empty());
  EXPECT_FALSE(capture->Open("", 16000));
  float sample;
  EXPECT_EQ(capture->Read("", &sample, 1), 0);
  eng::Mixer mixer;
  EXPECT_EQ(eng::AudioOutput::Open(mixer), nullptr);
}

TEST(BackendAudioOutputTest, OpensTheDefaultOutputWithSmallBuffers) {
  AudioDriver driver("disk");
  eng::Mixer mixer;
  auto speakers = eng::AudioOutput::Open(mixer);
  ASSERT_NE(speakers, nullptr);
  EXPECT_GT(speakers->bufferFrames(), 0);
  EXPECT_LE(speakers->bufferFrames(), 1024);
}

}  // namespace
