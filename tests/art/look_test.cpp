// The look of a flight, counted: at two moments of the committed replays, how much of the frame
// is still the flat colour the frame is cleared to. The pictures are there to turn that colour
// into ground and sea; a change to them that lets the flat colour take the screen back fails.

#include <gtest/gtest.h>

#include <allegro.h>
#include <loadpng.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include "replay/replay_player.h"
#include "support/play_folder.h"

namespace fs = std::filesystem;

namespace {

// The committed replays lie beside this folder.
const fs::path replays = fs::path(__FILE__).parent_path().parent_path() / "replays";

struct Reference {
  const char* replay;
  uint32_t tick;
  int fill;           // the colour the frame is cleared to, 0xRRGGBB
  double most_share;  // of the frame's pixels that may still show it
};

// clang-format off
const Reference references[] = {
    // replay                       tick  fill      most
    {"base_completed.vrp",            25, 0x008000, 0.50},  // THE BASE's green field
    {"isles_completed_medal.vrp",    500, 0x0000ff, 0.70},  // ISLES' blue sea
};
// clang-format on

void PrintTo(const Reference& reference, std::ostream* out) {
  *out << reference.replay << " at tick " << reference.tick;
}

// The replay, cut after `tick`: the flight stops there, and only the frames up to it are flown
// and written.
Replay cut_after(const fs::path& path, uint32_t tick) {
  Replay replay;
  std::string why;
  EXPECT_TRUE(read_replay_file(path.string(), replay, why)) << why;
  uint32_t kept = 0;
  for (size_t k = 0; k < replay.runs.size(); ++k) {
    if (kept + replay.runs[k].ticks >= tick) {
      replay.runs[k].ticks = tick - kept;
      replay.runs.resize(k + 1);
      break;
    }
    kept += replay.runs[k].ticks;
  }
  return replay;
}

double fill_share(BITMAP* frame, int fill) {
  long count = 0;
  for (int y = 0; y < frame->h; ++y) {
    for (int x = 0; x < frame->w; ++x) {
      const int c = getpixel(frame, x, y);
      count += ((getr(c) << 16) | (getg(c) << 8) | getb(c)) == fill ? 1 : 0;
    }
  }
  return static_cast<double>(count) / (frame->w * frame->h);
}

class Artwork_look : public ::testing::TestWithParam<Reference> {};

TEST_P(Artwork_look, TheFillColourCoversLessThanItsShareOfTheFrame) {
  const Reference& reference = GetParam();
  Play_folder folder;
  Replay_options options;
  options.headless = true;
  options.frames = "frames";
  options.every = static_cast<int>(reference.tick);
  ASSERT_EQ(frames_folder_problem(options.frames), "");
  // The cut replay ends by running past its last tick, which the player reports; only the
  // frame matters here.
  run_replay(cut_after(replays / reference.replay, reference.tick), options);

  char name[32];
  std::snprintf(name, sizeof name, "frames/frame_%06u.png", reference.tick);
  BITMAP* frame = load_png(name, nullptr);
  ASSERT_NE(frame, nullptr) << name;
  const double share = fill_share(frame, reference.fill);
  destroy_bitmap(frame);
  // Pictures change no rule, so the frame is the same on every run: the share is exact.
  EXPECT_LT(share, reference.most_share);
  // And it is the mission's frame, with the fill showing between the pictures.
  EXPECT_GT(share, 0.1);
}

INSTANTIATE_TEST_SUITE_P(ReferenceFrames, Artwork_look, ::testing::ValuesIn(references),
                         [](const ::testing::TestParamInfo<Reference>& info) {
                           return fs::path(info.param.replay).stem().string();
                         });

}  // namespace
