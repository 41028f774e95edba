/*
 * Checks sound playback at three levels: reading a clip's length from raw header bytes, playing on
 * a silent device, and playing through the real mixer. The header cases build WAV and Ogg data in
 * memory. The silent tests write clips to a temporary asset root and advance playback with engine
 * steps, so positions can be checked exactly. The mixer tests must also sleep, because that device
 * consumes sound in real time. In both fixtures the clip files are written before they are loaded,
 * and the audio system joins the engine before a source plays; a source without a system only logs
 * a warning.
 */
#include "platform/audio.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/clip_header.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "unit/platform/audio_test_wav.h"

using namespace pf;
namespace fs = std::filesystem;

namespace {

using audio_test::Bytes;
using audio_test::PcmWav;
using audio_test::PutTag;
using audio_test::PutU32;
using audio_test::TempAssetRoot;

// One Ogg page: the header fields the length reader looks at, one segment.
void PutOggPage(Bytes& b, std::uint64_t granule, const Bytes& packet) {
  PutTag(b, "OggS");
  b.push_back(0);  // version
  b.push_back(0);  // header type
  // The 64-bit granule position goes out low half first, as Ogg stores it.
  PutU32(b, static_cast<std::uint32_t>(granule));
  PutU32(b, static_cast<std::uint32_t>(granule >> 32));
  PutU32(b, 1);  // serial
  PutU32(b, 0);  // sequence
  PutU32(b, 0);  // checksum (not checked by a length reader)
  b.push_back(1);
  // One segment has one length byte, and 255 would mean that the packet continues, so a packet may
  // have at most 254 bytes. The packets here have 30 and 20.
  b.push_back(static_cast<std::uint8_t>(packet.size()));
  b.insert(b.end(), packet.begin(), packet.end());
}

// The length is the last page's granule over the rate: 66150 / 44100 = 1.5 s. The middle page
// carries half the samples, so a reader that stopped there would report 0.75 s.
Bytes VorbisOgg(std::uint32_t rate, std::uint64_t samples) {
  Bytes id = {1, 'v', 'o', 'r', 'b', 'i', 's'};
  PutU32(id, 0);  // version
  id.push_back(2);
  PutU32(id, rate);
  // A Vorbis identification header has 30 bytes. The first 16 are filled in: 7 of type and tag, 4
  // of version, 1 of channels and 4 of rate. The rest stay zero.
  id.resize(30, 0);
  Bytes b;
  PutOggPage(b, 0, id);
  PutOggPage(b, samples / 2, Bytes(20, 7));
  PutOggPage(b, samples, Bytes(20, 7));
  return b;
}

struct HeaderCase {
  const char* what;
  Bytes bytes;
  // No value means that the reader must refuse the bytes.
  std::optional<double> seconds;
};

class SoundLengthFromHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(SoundLengthFromHeaderTest, ReadsTheLengthOrRefuses) {
  const HeaderCase& c = GetParam();
  auto seconds = audio::SoundLengthFromHeader(c.bytes);
  // An assertion rather than an expectation, since the lines below dereference both values.
  ASSERT_EQ(seconds.has_value(), c.seconds.has_value()) << c.what;
  if (c.seconds) {
    EXPECT_NEAR(*seconds, *c.seconds, 1e-9) << c.what;
  }
}

Bytes Truncated(Bytes b, std::size_t size) {
  b.resize(size);
  return b;
}

// An unset data size of 0xffffffff must still give 0.5 s, so the length has to come from the bytes
// present. The Ogg cut at 40 keeps the 28-byte page header and 12 bytes of the packet, which ends
// just before the sample rate.
INSTANTIATE_TEST_SUITE_P(
    Files, SoundLengthFromHeaderTest,
    ::testing::Values(
        HeaderCase{"pcm wav", PcmWav(0.25), 0.25},
        HeaderCase{"wav with a padded odd chunk first", PcmWav(0.5, 8000, -1, true), 0.5},
        HeaderCase{"streamed wav with an unset data size", PcmWav(0.5, 8000, 0xffffffff), 0.5},
        HeaderCase{"ogg vorbis", VorbisOgg(44100, 66150), 1.5},
        HeaderCase{"wav cut inside the format chunk", Truncated(PcmWav(0.25), 24), std::nullopt},
        HeaderCase{"ogg without a vorbis header", Truncated(VorbisOgg(44100, 10), 40),
                   std::nullopt},
        HeaderCase{"not a sound", Bytes{'h', 'e', 'l', 'l', 'o'}, std::nullopt},
        HeaderCase{"empty", Bytes{}, std::nullopt}));

// Five frames last exactly as long as the short clip, ten as long as the long one; the frame
// counts below rely on this.
constexpr double kFrame = 0.05;

// A silent device in an engine, with a quarter-second and a half-second clip.
class SilentAudio : public ::testing::Test {
 protected:
  SilentAudio() {
    assets.Write("Sounds/short.wav", PcmWav(0.25));
    assets.Write("Sounds/long.wav", PcmWav(0.5));
    audio =
        engine.AddSystem(std::make_unique<AudioSystem>(AudioSystem::Options{.forceSilent = true}));
    shortClip = AudioClip::LoadResource("Sounds/short");
    longClip = AudioClip::LoadResource("Sounds/long");
  }
  // Playback is left to the test, so it can change the source's settings first. The scene owns the
  // source.
  AudioSource* Source(const std::shared_ptr<AudioClip>& clip, const char* name = "speaker") {
    auto* source = engine.scene().CreateObject(name)->AddComponent<AudioSource>();
    source->clip = clip;
    return source;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }

  // Declared first and so destroyed last: the asset root outlives the engine and the clips.
  TempAssetRoot assets;
  Engine engine;
  AudioSystem* audio = nullptr;
  std::shared_ptr<AudioClip> shortClip, longClip;
};

}  // namespace

TEST_F(SilentAudio, ClipsLoadFromWavFilesWithTheirNameAndLength) {
  ASSERT_TRUE(shortClip);
  EXPECT_EQ(shortClip->name(), "Sounds/short");
  EXPECT_NEAR(shortClip->length(), 0.25, 1e-6);
  // The fixture still holds the clip, so a second load must return the same object.
  EXPECT_EQ(AudioClip::LoadResource("Sounds/short"), shortClip) << "a clip in use is shared";
}

TEST_F(SilentAudio, AMissingOrDamagedClipIsAnErrorLine) {
  // The tag is right but the file ends after six bytes, so this reaches the damaged-file path and
  // not the missing-file one.
  assets.Write("Sounds/broken.wav", Bytes{'R', 'I', 'F', 'F', 0, 0});
  LogCapture log;
  EXPECT_EQ(AudioClip::LoadResource("Sounds/absent"), nullptr);
  EXPECT_EQ(AudioClip::LoadResource("Sounds/broken"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no sound \"Sounds/absent\""));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.wav"));
}

TEST_F(SilentAudio, TheSilentDeviceSaysSoInTheLog) {
  // The capture starts after the fixture's own system was built, so the line it finds comes from
  // the second system.
  LogCapture log;
  AudioSystem other(AudioSystem::Options{.forceSilent = true});
  EXPECT_TRUE(other.silent());
  EXPECT_TRUE(audio->silent());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "audio: silent device (headless)"));
}

TEST_F(SilentAudio, AClipSoundsForItsLengthInRealTimeThenEnds) {
  AudioSource* source = Source(shortClip);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // Four frames make 0.2 s, still inside the clip; the fifth reaches 0.25 s and ends it, which
  // also resets the position to 0.
  for (int frame = 1; frame <= 4; ++frame) {
    engine.Step(kFrame);
    EXPECT_TRUE(source->isPlaying()) << "after frame " << frame;
    EXPECT_NEAR(source->time(), frame * kFrame, 1e-5);
  }
  engine.Step(kFrame);  // 0.25 s have passed
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
  EXPECT_TRUE(audio->PlayingClipNames().empty());
}

TEST_F(SilentAudio, PauseFreezesThePositionAndUnPauseGoesOnFromThere) {
  AudioSource* source = Source(shortClip);
  source->Play();
  Frames(2);
  source->Pause();
  // One second, four times the clip's length, would end the clip if the pause did not hold its
  // position.
  Frames(20);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  EXPECT_NEAR(source->time(), 0.1, 1e-5);
  EXPECT_TRUE(audio->PlayingClipNames().empty()) << "a paused clip does not sound";
  source->Resume();
  EXPECT_TRUE(source->isPlaying());
  Frames(2);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying()) << "0.1 s before the pause and 0.15 s after it";
}

TEST_F(SilentAudio, StopEndsAtOnceAndPauseOrUnPauseThenDoNothing) {
  AudioSource* source = Source(shortClip);
  source->Play();
  Frames(2);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
  // UnPause must not revive a stopped source, and Pause must not mark it as paused.
  source->UnPause();
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(source->isPaused());
}

TEST_F(SilentAudio, PlayAgainStartsOverFromTheBeginning) {
  AudioSource* source = Source(shortClip);
  source->Play();
  Frames(3);
  source->Play();
  EXPECT_EQ(source->time(), 0);
  // Three frames before the second Play and four after it make 0.35 s, more than the clip lasts,
  // so it can only still sound if the count began again.
  Frames(4);
  EXPECT_TRUE(source->isPlaying()) << "the full length counts again from the second Play";
  Frames(1);
  EXPECT_FALSE(source->isPlaying());

  source->Play();
  Frames(1);
  source->Pause();
  source->Play();
  EXPECT_TRUE(source->isPlaying()) << "Play on a paused source starts it over";
  EXPECT_EQ(source->time(), 0);
}

TEST_F(SilentAudio, ALoopingClipWrapsAroundUntilStopped) {
  AudioSource* source = Source(shortClip);
  source->loop = true;
  source->Play();
  Frames(7);  // 0.35 s: one round and 0.1 s
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.1, 1e-5);
  // Another 5 s is 20 whole rounds, so the clip has wrapped many times and must still be playing.
  Frames(100);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentAudio, TwoSourcesPlayIndependently) {
  AudioSource* a = Source(shortClip, "a");
  AudioSource* b = Source(longClip, "b");
  a->Play();
  b->Play();
  // The list does not follow the order of starting: the short clip starts first but comes second.
  EXPECT_EQ(audio->PlayingClipNames(), (std::vector<std::string>{"Sounds/long", "Sounds/short"}));
  Frames(1);
  a->Pause();
  // Six frames in all put b at 0.3 s, while a stays at the 0.05 s it had when paused. Four more
  // frames after UnPause bring a to 0.25 s, its end.
  Frames(5);
  EXPECT_EQ(audio->PlayingClipNames(), (std::vector<std::string>{"Sounds/long"}));
  EXPECT_NEAR(a->time(), 0.05, 1e-5);
  EXPECT_NEAR(b->time(), 0.3, 1e-5);
  a->UnPause();
  b->Stop();
  EXPECT_TRUE(a->isPlaying());
  Frames(4);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
}

TEST_F(SilentAudio, SoundKeepsRealTimeWhileTheGameIsPaused) {
  AudioSource* source = Source(shortClip);
  // Scaled game time now stands still, so the clip can only end within five frames if audio counts
  // unscaled time.
  SetTimeScale(0);
  source->Play();
  Frames(5);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentAudio, HidingTheObjectStopsItsSourceAndShowingItPlaysOnAwake) {
  // No frame is stepped in this test, so each change of isPlaying comes from the calls and not
  // from the clip running out.
  AudioSource* source = Source(longClip);
  source->playOnAwake = true;
  source->Play();
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_FALSE(source->isPlaying()) << "an inactive source does not play";
  source->gameObject().SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  // With playOnAwake off, enabling the source again must not bring back the playback that
  // disabling it ended.
  source->playOnAwake = false;
  source->SetEnabled(false);
  source->SetEnabled(true);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentAudio, ADestroyedSourceLeavesNothingBehind) {
  AudioSource* source = Source(longClip);
  source->Play();
  // The source pointer must not be used after this, so the checks below ask the audio system
  // instead.
  engine.scene().Destroy(&source->gameObject());
  Frames(1);
  EXPECT_TRUE(audio->PlayingClipNames().empty());
  // One second runs past the clip's 0.5 s, the moment at which a leftover entry would have to be
  // ended.
  Frames(20);  // the system must not touch the destroyed source
}

TEST_F(SilentAudio, ACopiedSourceTakesTheSettingsButNotThePlayback) {
  AudioSource* source = Source(longClip);
  source->loop = true;
  source->volume = 0.5f;
  source->Play();
  GameObject* copy = engine.scene().Instantiate(source->gameObject());
  auto* copied = copy->GetComponent<AudioSource>();
  EXPECT_EQ(copied->clip, longClip);
  EXPECT_TRUE(copied->loop);
  EXPECT_EQ(copied->volume, 0.5f);
  EXPECT_FALSE(copied->isPlaying());
  // One name, not two: only the original sounds.
  EXPECT_EQ(audio->PlayingClipNames().size(), 1u);
}

TEST_F(SilentAudio, ASourceWithoutAClipIsSkipped) {
  AudioSource* source = Source(nullptr);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

TEST(AudioWithoutSystem, PlayingIsAWarningAndNothingSounds) {
  TempAssetRoot assets;
  assets.Write("beep.wav", PcmWav(0.25));
  Engine engine;
  auto* source = engine.scene().CreateObject("speaker")->AddComponent<AudioSource>();
  // Loading needs no audio system; the warning comes from Play.
  source->clip = AudioClip::LoadResource("beep");
  LogCapture log;
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no audio system"));
}

TEST(AudioDevice, TheDummyDriverGivesTheSilentDevice) {
  const char* previous = getenv("SDL_AUDIODRIVER");
  // Copied because setenv may invalidate the text that getenv returned; afterwards the old pointer
  // is only compared with null.
  std::string saved = previous ? previous : "";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    // The block ends the system's life before the driver variable is put back.
    AudioSystem audio;
    EXPECT_TRUE(audio.silent());
  }
  if (previous)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

namespace {

// The real mixer on SDL's "disk" driver, which consumes sound in real time
// into a file: no sound card needed.
class MixerAudio : public ::testing::Test {
 protected:
  // The driver variables must be set before the AudioSystem is built. GTEST_SKIP here skips the
  // test body, yet TearDown still runs and restores the environment.
  void SetUp() override {
    assets.Write("short.wav", PcmWav(0.25));
    previousDriver_ = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    // The process id keeps test processes that run side by side from writing to the same file.
    diskFile_ = fs::temp_directory_path() / ("bv_audio_disk_" + std::to_string(getpid()) + ".raw");
    setenv("SDL_DISKAUDIOFILE", diskFile_.c_str(), 1);
    audio = engine.AddSystem(std::make_unique<AudioSystem>());
    if (audio->silent()) GTEST_SKIP() << "SDL has no disk audio driver here";
  }
  void TearDown() override {
    if (previousDriver_.empty())
      unsetenv("SDL_AUDIODRIVER");
    else
      setenv("SDL_AUDIODRIVER", previousDriver_.c_str(), 1);
    unsetenv("SDL_DISKAUDIOFILE");
    std::error_code ec;
    // The error_code form does not throw, which matters when a skipped test never created the
    // file.
    fs::remove(diskFile_, ec);
  }
  AudioSource* Source(const std::shared_ptr<AudioClip>& clip) {
    auto* source = engine.scene().CreateObject("speaker")->AddComponent<AudioSource>();
    source->clip = clip;
    return source;
  }
  // The device plays in real time, so these tests wait in real time.
  void RealFrame(double seconds) {
    // The sleep lets the device consume the sound; the step then lets the engine catch up by the
    // same time.
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    engine.Step(seconds);
  }

  TempAssetRoot assets;
  Engine engine;
  AudioSystem* audio = nullptr;

 private:
  std::string previousDriver_;
  fs::path diskFile_;
};

}  // namespace

TEST_F(MixerAudio, ADecodedClipPlaysOnItsChannelUntilTheDeviceHasPlayedIt) {
  auto clip = AudioClip::LoadResource("short");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 0.25, 0.01);
  AudioSource* source = Source(clip);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(audio->PlayingClipNames(), (std::vector<std::string>{"short"}));
  // Over three times the clip's length, which leaves room for the device's buffering.
  RealFrame(0.8);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(MixerAudio, APausedChannelWaitsForUnPause) {
  AudioSource* source = Source(AudioClip::LoadResource("short"));
  source->Play();
  source->Pause();
  // Long enough for the clip to have ended had the channel kept running, so still being paused
  // shows that it waited.
  RealFrame(0.8);
  EXPECT_TRUE(source->isPaused());
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  RealFrame(0.8);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(MixerAudio, MoreSourcesThanChannelsAllSoundTogether) {
  auto clip = AudioClip::LoadResource("short");
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 40; ++i) {
    sources.push_back(Source(clip));
    // Looping keeps the first sources from running out while the later ones are started.
    sources.back()->loop = true;
    sources.back()->Play();
  }
  RealFrame(0.05);
  for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
  // All 40 share one clip, so the list must hold one entry per source and not merge equal names.
  EXPECT_EQ(audio->PlayingClipNames().size(), 40u);
}
