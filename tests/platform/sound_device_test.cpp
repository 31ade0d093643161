// The game's effects and music on a started sound device (SDL's dummy and disk drivers): what the
// mixer really plays, not only what the game asked for.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/sound/mixer_library.h"
#include "platform/sound/music.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_convert.h"
#include "platform/sound/sound_keeper.h"
#include "platform/sound/sound_work.h"
#include "platform/sound/vorbis_books.h"
#include "platform/window/events.h"
#include "support/ogg_pages.h"
#include "support/play_folder.h"
#include "support/stderr_pipe.h"
#include "support/test_audio.h"
#include "support/wav_bytes.h"

namespace {

// The mixer's levels for the player's volumes of 0 to 10.
int mixer_level(int volume) {
  return volume * MIX_MAX_VOLUME / 10;
}

class Sound_device_test : public ::testing::Test {
 protected:
  Sound_device_test() {
    link_game_sounds();
    set_sound_volume(7);
    set_music_volume(5);
  }
  ~Sound_device_test() override {
    stop_music();
    stop_sound();
  }

  // Starts the sound as start-up does; true when it said nothing.
  bool start() {
    Stderr_pipe errors;
    start_sound();
    start_music();
    said = errors.text();
    return said.empty();
  }

  Play_folder folder;
  std::string said;
};

TEST_F(Sound_device_test, AnEffectTakesAMixerChannelAtTheEffectsVolume) {
  ASSERT_TRUE(start()) << said;
  ASSERT_TRUE(sound_device_started());
  EXPECT_EQ(mixer().Playing(-1), 0);
  play_sound(Sound::enemy_explosion);
  EXPECT_EQ(mixer().Playing(-1), 1);
  EXPECT_EQ(mixer().Volume(-1, -1), mixer_level(7));
  set_sound_volume(3);
  EXPECT_EQ(mixer().Volume(-1, -1), mixer_level(3)) << "the next effect plays at the new volume";
}

TEST_F(Sound_device_test, AtVolumeZeroNothingPlays) {
  set_sound_volume(0);
  set_music_volume(0);
  ASSERT_TRUE(start()) << said;
  play_sound(Sound::medal);
  play_music(Music::menu);
  EXPECT_EQ(mixer().Playing(-1), 0) << "no channel taken";
  EXPECT_EQ(mixer().VolumeMusic(-1), 0);
}

TEST_F(Sound_device_test, TheMusicPlaysLoopingAtItsOwnVolume) {
  ASSERT_TRUE(start()) << said;
  play_music(Music::base);
  EXPECT_EQ(mixer().PlayingMusic(), 1);
  EXPECT_EQ(mixer().GetMusicType(nullptr), MUS_OGG);
  EXPECT_EQ(mixer().VolumeMusic(-1), mixer_level(5));
  set_music_volume(8);
  EXPECT_EQ(mixer().VolumeMusic(-1), mixer_level(8)) << "the settings screen is heard at once";
  EXPECT_EQ(mixer().Volume(-1, -1), mixer_level(7)) << "and the effects keep theirs";
}

TEST_F(Sound_device_test, APieceAskedForBeforeTheDeviceOpensPlaysOnceItIs) {
  play_music(Music::isles);
  ASSERT_TRUE(start()) << said;
  EXPECT_EQ(mixer().PlayingMusic(), 1);
  EXPECT_EQ(mixer().VolumeMusic(-1), mixer_level(5));
}

TEST_F(Sound_device_test, ManyEffectsAtOnceNeverCutTheMusic) {
  ASSERT_TRUE(start()) << said;
  play_music(Music::isles);
  // The longest effects, a second and more each: no channel is free again before the count.
  for (int round = 0; round < 5; ++round) {
    for (const Sound long_one : {Sound::medal, Sound::fighter_explosion, Sound::mission_complete,
                                 Sound::enemy_explosion}) {
      play_sound(long_one);
    }
  }
  EXPECT_EQ(mixer().Playing(-1), mixer().AllocateChannels(-1)) << "every channel busy";
  EXPECT_EQ(mixer().PlayingMusic(), 1);
  EXPECT_EQ(mixer().VolumeMusic(-1), mixer_level(5));
}

TEST_F(Sound_device_test, APieceAskedForDuringAFadeLetsTheFadeGoOnAndTheGameWithIt) {
  ASSERT_TRUE(start()) << said;
  play_music(Music::base);
  fade_music();
  EXPECT_EQ(mixer().FadingMusic(), MIX_FADING_OUT);
  // Back at the menu before the fade is over (an abandoned flight). The fade of a second plays
  // on in real time here, so had the game been held until it ended, or the piece cut, it would
  // no longer be fading.
  play_music(Music::menu);
  tend_sound();
  EXPECT_EQ(mixer().FadingMusic(), MIX_FADING_OUT);
  EXPECT_EQ(mixer().PlayingMusic(), 1);
}

// SDL's events of audio devices gone: only that of the device the game plays on is its loss.
struct Device_gone {
  const char* what;
  bool ours;
  bool capture;
  bool lost;
};

void PrintTo(const Device_gone& row, std::ostream* out) {
  *out << row.what;
}

class Device_gone_test : public Sound_device_test,
                         public ::testing::WithParamInterface<Device_gone> {};

TEST_P(Device_gone_test, IsLetGoOfAndADeviceFoundAgainPlaysWhatTheGameAskedFor) {
  ASSERT_TRUE(start()) << said;
  play_music(Music::base);
  const SDL_AudioDeviceID ours = playing_device();
  ASSERT_NE(ours, 0u);
  Stderr_pipe errors;
  ASSERT_TRUE(remove_audio_device(GetParam().ours ? ours : 0, GetParam().capture));
  pump_events();
  tend_sound();
  if (!GetParam().lost) {
    finish_sound_work();
    tend_sound();
    EXPECT_TRUE(sound_device_started());
    EXPECT_EQ(playing_device(), ours) << "the same device plays on";
    EXPECT_EQ(errors.text(), "");
    return;
  }
  EXPECT_FALSE(sound_device_started()) << "silent until a device is there again";
  play_sound(Sound::gun_shot);
  play_music(Music::isles);
  set_sound_volume(4);
  ASSERT_TRUE(mixer_brings_about([] {
    tend_sound();
    return sound_device_started();
  }));
  EXPECT_EQ(errors.text(),
            "velmo: the sound device went away; the game plays silent until there is one again\n"
            "velmo: a sound device is there now; the game plays sound\n");
  EXPECT_NE(playing_device(), 0u);
  EXPECT_EQ(mixer().PlayingMusic(), 1) << "the piece asked for while silent";
  EXPECT_EQ(mixer().VolumeMusic(-1), mixer_level(5));
  play_sound(Sound::enemy_explosion);
  EXPECT_EQ(mixer().Playing(-1), 1);
  EXPECT_EQ(mixer().Volume(-1, -1), mixer_level(4)) << "the volume set while silent";
}

INSTANTIATE_TEST_SUITE_P(
    Events, Device_gone_test,
    ::testing::Values(Device_gone{"the device the game plays on", true, false, true},
                      Device_gone{"an output device never opened", false, false, false},
                      Device_gone{"a capture device", true, true, false}));

// A clock of the test's for the looks for a device, which it moves on itself.
class Sound_clock {
 public:
  Sound_clock() { set_sound_clock(read); }
  ~Sound_clock() { set_sound_clock(nullptr); }
  Sound_clock(const Sound_clock&) = delete;
  Sound_clock& operator=(const Sound_clock&) = delete;
  void advance(int64_t us) { now_us += us; }

 private:
  static int64_t read() { return now_us; }
  static inline int64_t now_us = 0;
};

// Lets a look for a device that tend_sound() may have begun come to its end, and takes it up.
void look_to_the_end() {
  tend_sound();
  finish_sound_work();
  tend_sound();
}

TEST_F(Sound_device_test, ADeviceThereOnlyAfterTheStartIsTakenUpAtTheNextLook) {
  Sound_clock clock;
  {
    const Audio_driver none("velmo_no_such_driver");
    Stderr_pipe errors;
    start_sound();
    start_music();
    play_music(Music::menu);
    ASSERT_FALSE(sound_device_started());
    clock.advance(sound_look_again_us);
    look_to_the_end();
    EXPECT_FALSE(sound_device_started()) << "still none there";
    said = errors.text();
  }
  EXPECT_EQ(said,
            "velmo: no sound device could be opened; the game plays silent until there is "
            "one\n")
      << "a look that finds nothing says nothing";
  // SDL's dummy driver again: a device is there now, found at the next look and not before.
  Stderr_pipe errors;
  clock.advance(sound_look_again_us - 1);
  look_to_the_end();
  EXPECT_FALSE(sound_device_started()) << "looked again too soon";
  clock.advance(1);
  look_to_the_end();
  ASSERT_TRUE(sound_device_started());
  EXPECT_EQ(errors.text(), "velmo: a sound device is there now; the game plays sound\n");
  EXPECT_EQ(mixer().PlayingMusic(), 1) << "the piece asked for while silent";
  play_sound(Sound::menu_key);
  EXPECT_EQ(mixer().Playing(-1), 1);
}

// A sound file missing or damaged is told in a line, and the rest of the sound plays.
struct Bad_file {
  const char* what;
  const char* path;
  std::optional<std::string> bytes;  // none: the file is missing
  const char* said;
};

void PrintTo(const Bad_file& row, std::ostream* out) {
  *out << row.what;
}

class Sound_files_test : public Sound_device_test,
                         public ::testing::WithParamInterface<Bad_file> {};

TEST_P(Sound_files_test, AreToldInALineAndTheRestPlays) {
  // The data folder holds links to the build's files: the link goes, not what it points to.
  folder.remove(GetParam().path);
  if (GetParam().bytes) {
    folder.write(GetParam().path, *GetParam().bytes);
  }
  EXPECT_FALSE(start());
  EXPECT_EQ(said, GetParam().said);
  play_music(Music::menu);
  EXPECT_EQ(mixer().PlayingMusic(), 1);
  play_sound(Sound::enemy_explosion);
  EXPECT_EQ(mixer().Playing(-1), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Sound_files_test,
    ::testing::Values(
        Bad_file{"a piece of music missing", "data/music_base.ogg", std::nullopt,
                 "velmo: the music data/music_base.ogg is missing; make it again with: velmo-art "
                 "data\n"},
        Bad_file{"a piece of music damaged", "data/music_isles.ogg", "OggS, and then nothing",
                 "velmo: the music data/music_isles.ogg is damaged; make it again with: velmo-art "
                 "data\n"},
        Bad_file{"an effect missing", "data/medal.wav", std::nullopt,
                 "velmo: some sound effects are missing; make them again with: velmo-art data\n"},
        Bad_file{"an effect damaged", "data/gun_shot.wav", "RIFF",
                 "velmo: the sound effect data/gun_shot.wav is damaged; make it again with: "
                 "velmo-art data\n"},
        // At 1,000 Hz every byte becomes 88 of the device's: the whole 4 MB file once took
        // 1.5 GB.
        Bad_file{"an effect too long", "data/menu_key.wav",
                 wav_bytes(1, 1000, 8, std::string(1000 * most_effect_seconds + 1, '\x90')),
                 "velmo: the sound effect data/menu_key.wav lasts longer than 10 seconds; make it "
                 "again with: velmo-art data\n"}));

// A piece of music that the decoder cannot play, whether the game's check finds it or it loads
// but cannot start, is named once, as a damaged one is, and the game goes on without it: the
// other pieces and the effects play, and the menu is silent.
struct Unplayable_piece {
  const char* what;
  std::string (*bytes)(const Play_folder& folder);
};

void PrintTo(const Unplayable_piece& row, std::ostream* out) {
  *out << row.what;
}

// How many more values the books of `piece` may hold.
size_t room_for_books(const std::string& piece) {
  return static_cast<size_t>(most_book_values) - read_books(setup_in(piece)).values;
}

class Unplayable_piece_test : public Sound_device_test,
                              public ::testing::WithParamInterface<Unplayable_piece> {};

TEST_P(Unplayable_piece_test, IsNamedOnceAndTheGamePlaysOnWithoutIt) {
  const std::string bytes = GetParam().bytes(folder);
  ASSERT_GT(bytes.size(), 7000u);
  folder.remove("data/music_menu.ogg");
  folder.write("data/music_menu.ogg", bytes);
  Stderr_pipe errors;
  start_sound();
  start_music();
  play_music(Music::menu);
  EXPECT_EQ(mixer().PlayingMusic(), 0);
  play_sound(Sound::menu_key);
  EXPECT_EQ(mixer().Playing(-1), 1);
  play_music(Music::base);
  EXPECT_EQ(mixer().PlayingMusic(), 1);
  play_music(Music::menu);
  EXPECT_EQ(mixer().PlayingMusic(), 0);
  EXPECT_EQ(
      errors.text(),
      "velmo: the music data/music_menu.ogg is damaged; make it again with: velmo-art data\n");
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, Unplayable_piece_test,
    ::testing::Values(
        // Found by fuzzing: a codebook that cannot be built, which the decoder finds only when
        // the mixer seeks to the start; decoding after that would divide by zero.
        Unplayable_piece{"a codebook that cannot be built",
                         [](const Play_folder&) {
                           std::ifstream file(std::string(VELMO_SOURCE_DIR) +
                                                  "/tests/fixtures/music_unplayable.ogg",
                                              std::ios::binary);
                           return std::string(std::istreambuf_iterator<char>(file),
                                              std::istreambuf_iterator<char>());
                         }},
        Unplayable_piece{"the game's piece paged to no length",
                         [](const Play_folder& folder) {
                           return paged_to_no_length(folder.read("data/music_menu.ogg"));
                         }},
        // libvorbis builds a book's tables on the stack of the thread that starts the piece:
        // these overflowed the game's, which died as the menu's music started.
        Unplayable_piece{"the game's piece with a book of 700,000 entries",
                         [](const Play_folder& folder) {
                           return with_more_books(folder.read("data/music_menu.ogg"),
                                                  {whole_book(700000)});
                         }},
        Unplayable_piece{"the game's piece with a book that brings its books to the cap of all",
                         [](const Play_folder& folder) {
                           const std::string piece = folder.read("data/music_menu.ogg");
                           return with_more_books(piece, {whole_book(room_for_books(piece))});
                         }}));

// The game's piece with books as big as may be, as many as its books may hold in all, plays: the
// decoder builds them all when the piece starts.
TEST_F(Sound_device_test, APieceWithBooksUpToTheCapsPlays) {
  const std::string piece = folder.read("data/music_menu.ogg");
  const size_t room = room_for_books(piece);
  const size_t most_entries = static_cast<size_t>(most_book_entries);
  std::vector<Book> books(room / most_entries, whole_book(most_entries));
  books.push_back(whole_book(room % most_entries));
  folder.remove("data/music_menu.ogg");
  folder.write("data/music_menu.ogg", with_more_books(piece, books));
  ASSERT_TRUE(start()) << said;
  play_music(Music::menu);
  EXPECT_EQ(mixer().PlayingMusic(), 1);
}

// On the disk driver at full speed, where seconds of the mixer's time go by in a moment.
class Sound_device_at_speed_test : public Sound_device_test {
 protected:
  Audio_driver driver{"disk", Audio_driver::at_full_speed()};
};

TEST_F(Sound_device_at_speed_test, TheMusicLoopsOnPastTheEndOfItsPiece) {
  ASSERT_TRUE(start()) << said;
  Mixer_watch watch;
  play_music(Music::menu);
  const double length = mixer().MusicDuration(nullptr);
  ASSERT_GT(length, 60.0);
  ASSERT_TRUE(watch.let_play(length + 2.0));
  watch.loudest_since_asked();
  ASSERT_TRUE(watch.let_play(0.5));
  EXPECT_GT(watch.loudest_since_asked(), 0.05) << "heard after its end";
  ASSERT_EQ(mixer().PlayingMusic(), 1);
  // Held where it is, the piece has played for longer than it lasts: it is in its second round.
  mixer().PauseMusic();
  const double played = static_cast<double>(watch.frames()) / watch.rate();
  EXPECT_LT(mixer().GetMusicPosition(nullptr), played - length / 2) << "from its start again";
  watch.stop();
}

TEST_F(Sound_device_at_speed_test, AFadeEndsThePieceInAboutASecond) {
  ASSERT_TRUE(start()) << said;
  Mixer_watch watch;
  play_music(Music::base);
  ASSERT_TRUE(watch.let_play(0.5));
  fade_music();
  ASSERT_TRUE(mixer_brings_about([&watch] { return watch.music_ended() >= 0; }));
  const double took = static_cast<double>(watch.music_ended() - watch.fade_began()) / watch.rate();
  EXPECT_NEAR(took, 1.0, 0.1);
  watch.stop();
}

TEST_F(Sound_device_at_speed_test, AMissionLeftFadesOverASecondAndTheMenusPieceFollows) {
  ASSERT_TRUE(start()) << said;
  Mixer_watch watch;
  play_music(Music::base);
  ASSERT_TRUE(watch.let_play(0.5));
  // What the end of a flight does, and the menu after it at once.
  fade_music();
  play_music(Music::menu);
  ASSERT_TRUE(mixer_brings_about([&watch] {
    tend_sound();
    return watch.music_began_again() >= 0;
  })) << "the menu's piece never began";
  const double took = static_cast<double>(watch.music_ended() - watch.fade_began()) / watch.rate();
  EXPECT_NEAR(took, 1.0, 0.1) << "the mission's piece faded out over a second";
  EXPECT_EQ(mixer().FadingMusic(), MIX_NO_FADING);
  EXPECT_EQ(mixer().VolumeMusic(-1), mixer_level(5)) << "at its full volume";
  watch.stop();
}

TEST_F(Sound_device_at_speed_test, ThePromptLowersTheMusicToAThirdInAGlideAndRaisesItAfter) {
  ASSERT_TRUE(start()) << said;
  play_music(Music::base);
  Mixer_watch watch;
  ASSERT_TRUE(watch.let_play(0.2));
  const int full = mixer_level(5);
  lower_music(true);
  ASSERT_TRUE(mixer_brings_about([full] { return mixer().VolumeMusic(-1) == full / 3; }));
  ASSERT_TRUE(watch.let_play(0.2));
  lower_music(false);
  ASSERT_TRUE(mixer_brings_about([full] { return mixer().VolumeMusic(-1) == full; }));
  ASSERT_TRUE(watch.let_play(0.1));
  watch.stop();

  // Down in steps over about 150 ms, then up again the same way: never a jump.
  const std::vector<Mixer_watch::Step> steps = watch.volumes();
  ASSERT_GE(steps.size(), 3u);
  ASSERT_EQ(steps.front().volume, full);
  const auto low = std::find_if(steps.begin(), steps.end(), [full](const Mixer_watch::Step& s) {
    return s.volume == full / 3;
  });
  ASSERT_NE(low, steps.end());
  const auto high = std::find_if(low, steps.end(),
                                 [full](const Mixer_watch::Step& s) { return s.volume == full; });
  ASSERT_NE(high, steps.end());
  for (const auto& way : {std::make_pair(steps.begin(), low), std::make_pair(low, high)}) {
    EXPECT_GE(way.second - way.first, 4) << "steps of the glide";
    for (auto step = way.first; step < way.second; ++step) {
      EXPECT_LE(std::abs(step[1].volume - step[0].volume), full / 3) << "no jump";
    }
    const double seconds =
        static_cast<double>(way.second->frame - way.first[1].frame) / watch.rate();
    EXPECT_NEAR(seconds, 0.15, 0.06);
  }
  EXPECT_EQ(mixer().PlayingMusic(), 1);
}

// Without a device, whatever the reason, the game says so in one line and plays silent.
struct No_device {
  const char* what;
  const char* driver;
  std::vector<std::pair<std::string, std::string>> settings;
};

void PrintTo(const No_device& row, std::ostream* out) {
  *out << row.what;
}

class Without_a_device : public ::testing::TestWithParam<No_device> {};

TEST_P(Without_a_device, OneLineAndSilence) {
  Play_folder folder;
  link_game_sounds();
  const Audio_driver driver(GetParam().driver, GetParam().settings);
  Stderr_pipe errors;
  start_sound();
  start_music();
  play_sound(Sound::gun_shot);
  play_music(Music::menu);
  lower_music(true);
  fade_music();
  stop_music();
  stop_sound();
  EXPECT_EQ(errors.text(),
            "velmo: no sound device could be opened; the game plays silent until there is one\n");
  EXPECT_FALSE(sound_device_started());
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, Without_a_device,
    ::testing::Values(
        No_device{"a driver this machine has not", "velmo_no_such_driver", {}},
        No_device{"a device that cannot be opened",
                  "disk",
                  {{"SDL_DISKAUDIOFILE", "/velmo-no-such-folder/sound.raw"}}},
        // ALSA would tell stderr of the missing device in lines of its own.
        No_device{"ALSA without its device", "alsa", {{"AUDIODEV", "velmo_no_such_device"}}}));

}  // namespace
