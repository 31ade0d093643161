// The artwork generator, run as the build runs it: every picture the game loads is written,
// loads, has the size the hit tests rely on and a transparent box around its shape, and two
// runs write the same bytes.

#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

enum class Kind { aircraft, rocket, bullet, scenery, screen };

struct Expected {
  const char* file;
  Kind kind;
};

// Every file that the menu, the two missions and the medal screen load.
const Expected pictures[] = {
    {"menu.bmp", Kind::screen},
    {"medal_of_velmo.bmp", Kind::scenery},
    // Both missions.
    {"pa_fighter.bmp", Kind::aircraft},
    {"pa_rocket.bmp", Kind::rocket},
    {"pa_bullet.bmp", Kind::bullet},
    {"explode1.bmp", Kind::aircraft},
    {"explode2.bmp", Kind::aircraft},
    {"s_explosion1.bmp", Kind::rocket},
    {"s_explosion2.bmp", Kind::rocket},
    // Mission 1.
    {"enemy_fighter_2.bmp", Kind::aircraft},
    {"enemy_plane.bmp", Kind::aircraft},
    {"enemy_rocket.bmp", Kind::rocket},
    {"tree1.bmp", Kind::scenery},
    {"tree2.bmp", Kind::scenery},
    {"terrain.bmp", Kind::scenery},
    {"starting_line.bmp", Kind::scenery},
    {"building1.bmp", Kind::scenery},
    {"building2.bmp", Kind::scenery},
    {"building3.bmp", Kind::scenery},
    {"building4.bmp", Kind::scenery},
    {"building5.bmp", Kind::scenery},
    {"road.bmp", Kind::scenery},
    {"car1.bmp", Kind::scenery},
    {"car1_2.bmp", Kind::scenery},
    // Mission 2.
    {"enemy_fighter.bmp", Kind::aircraft},
    {"enemy_plane_2.bmp", Kind::aircraft},
    {"enemy_fighter_3.bmp", Kind::aircraft},
    {"enemy_big_rocket.bmp", Kind::aircraft},
    {"enemy_rocket_2.bmp", Kind::rocket},
    {"enemy_rocket_3.bmp", Kind::rocket},
    {"island1.bmp", Kind::scenery},
    {"island2.bmp", Kind::scenery},
    {"island3.bmp", Kind::scenery},
    {"island4.bmp", Kind::scenery},
    {"island5.bmp", Kind::scenery},
    {"island6.bmp", Kind::scenery},
    {"island7.bmp", Kind::scenery},
    {"wave1.bmp", Kind::scenery},
    {"wave2.bmp", Kind::scenery},
    {"wave3.bmp", Kind::scenery},
    {"wave4.bmp", Kind::scenery},
};

// The size each kind must have, where the game fixes it (0: ours to choose).
struct Size {
  int w, h;
};
Size size_of(Kind kind) {
  switch (kind) {
    case Kind::aircraft:
      return {83, 63};
    case Kind::rocket:
      return {39, 35};
    case Kind::bullet:
      return {5, 5};
    case Kind::screen:
      return {640, 480};
    case Kind::scenery:
      break;
  }
  return {0, 0};
}

std::string make_temp_folder() {
  std::string pattern = (fs::temp_directory_path() / "velmo-art-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    return {};
  }
  return pattern;
}

int run_generator(const std::string& arguments) {
  return std::system(
      ("\"" + std::string(VELMO_ART) + "\" " + arguments + " >/dev/null 2>&1").c_str());
}

std::string bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Picture_deleter {
  void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using Picture = std::unique_ptr<BITMAP, Picture_deleter>;

// Two runs of the generator into two fresh folders, shared by every test of the file.
class Art_test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (std::string& folder : folders) {
      folder = make_temp_folder();
      ASSERT_FALSE(folder.empty());
      ASSERT_EQ(run_generator(folder + "/data"), 0);
    }
  }
  static void TearDownTestSuite() {
    for (const std::string& folder : folders) {
      std::error_code ignored;
      fs::remove_all(folder, ignored);
    }
  }
  static fs::path first(const std::string& file) { return fs::path(folders[0]) / "data" / file; }
  static fs::path second(const std::string& file) { return fs::path(folders[1]) / "data" / file; }

  static std::string folders[2];
};

std::string Art_test::folders[2];

const int pink = 0xff00ff;

int rgb_at(BITMAP* b, int x, int y) {
  const int c = getpixel(b, x, y);
  return (getr(c) << 16) | (getg(c) << 8) | getb(c);
}

TEST_F(Art_test, WritesExactlyThePicturesTheGameLoads) {
  std::set<std::string> expected;
  for (const Expected& p : pictures) {
    expected.insert(p.file);
  }
  std::set<std::string> written;
  // The sounds written beside them have a test of their own.
  for (const auto& entry : fs::directory_iterator(first(""))) {
    if (entry.path().extension() == ".bmp") {
      written.insert(entry.path().filename().string());
    }
  }
  EXPECT_EQ(written, expected);
}

TEST_F(Art_test, EveryPictureLoadsWithItsSizeAndATransparentBox) {
  for (const Expected& p : pictures) {
    SCOPED_TRACE(p.file);
    const Picture picture(load_bmp(first(p.file).c_str(), nullptr));
    ASSERT_NE(picture, nullptr);
    BITMAP* b = picture.get();
    const Size size = size_of(p.kind);
    if (size.w > 0) {
      EXPECT_EQ(b->w, size.w);
      EXPECT_EQ(b->h, size.h);
    }
    if (p.kind == Kind::screen) {
      continue;
    }
    // Corners transparent, so no sprite shows its box; the shape on the hit-test centre.
    EXPECT_EQ(rgb_at(b, 0, 0), pink);
    EXPECT_EQ(rgb_at(b, b->w - 1, 0), pink);
    EXPECT_EQ(rgb_at(b, 0, b->h - 1), pink);
    EXPECT_EQ(rgb_at(b, b->w - 1, b->h - 1), pink);
    if (p.kind != Kind::scenery) {
      EXPECT_NE(rgb_at(b, b->w / 2, b->h / 2), pink);
    }
  }
}

TEST_F(Art_test, RocketsAreSlimBodiesInTransparentMargins) {
  for (const char* file :
       {"pa_rocket.bmp", "enemy_rocket.bmp", "enemy_rocket_2.bmp", "enemy_rocket_3.bmp"}) {
    SCOPED_TRACE(file);
    const Picture picture(load_bmp(first(file).c_str(), nullptr));
    ASSERT_NE(picture, nullptr);
    for (int y = 0; y < picture->h; ++y) {
      for (int x = 0; x < picture->w; ++x) {
        if (x < 10 || x > 28) {
          ASSERT_EQ(rgb_at(picture.get(), x, y), pink) << "at " << x << ", " << y;
        }
      }
    }
  }
}

// ISLES draws a destroyed aircraft under its explosion until the explosion parks it, and a
// struck rocket flies on under its own; the picture drawn on top must hide them.
TEST_F(Art_test, ExplosionsHideWhatIsDrawnUnderThem) {
  struct Cover {
    const char* explosion;
    std::vector<const char*> under;
  };
  const Cover covers[] = {
      // The fighter's explosion is its first picture alone.
      {"explode1.bmp", {"pa_fighter.bmp"}},
      // An enemy's shows its second picture on top in every frame.
      {"explode2.bmp",
       {"enemy_fighter.bmp", "enemy_plane_2.bmp", "enemy_fighter_3.bmp", "enemy_big_rocket.bmp"}},
      // A rocket's shows its first picture on top in every frame.
      {"s_explosion1.bmp",
       {"pa_rocket.bmp", "enemy_rocket.bmp", "enemy_rocket_2.bmp", "enemy_rocket_3.bmp"}},
  };
  for (const Cover& cover : covers) {
    const Picture explosion(load_bmp(first(cover.explosion).c_str(), nullptr));
    ASSERT_NE(explosion, nullptr);
    for (const char* file : cover.under) {
      SCOPED_TRACE(std::string(cover.explosion) + " over " + file);
      const Picture wreck(load_bmp(first(file).c_str(), nullptr));
      ASSERT_NE(wreck, nullptr);
      ASSERT_EQ(wreck->w, explosion->w);
      ASSERT_EQ(wreck->h, explosion->h);
      int showing = 0;
      for (int y = 0; y < wreck->h; ++y) {
        for (int x = 0; x < wreck->w; ++x) {
          showing += rgb_at(wreck.get(), x, y) != pink && rgb_at(explosion.get(), x, y) == pink;
        }
      }
      EXPECT_EQ(showing, 0);
    }
  }
}

TEST_F(Art_test, TheMenuPanelIsLeftBlack) {
  const Picture menu(load_bmp(first("menu.bmp").c_str(), nullptr));
  ASSERT_NE(menu, nullptr);
  for (int y = 148; y <= 439; ++y) {
    for (int x = 31; x <= 414; ++x) {
      ASSERT_EQ(rgb_at(menu.get(), x, y), 0) << "at " << x << ", " << y;
    }
  }
}

TEST_F(Art_test, TwoRunsWriteTheSameBytes) {
  for (const Expected& p : pictures) {
    SCOPED_TRACE(p.file);
    const std::string bytes = bytes_of(first(p.file));
    EXPECT_FALSE(bytes.empty());
    EXPECT_TRUE(bytes == bytes_of(second(p.file)));
  }
}

TEST_F(Art_test, WritesAContactSheetOfEveryPicture) {
  const fs::path sheet = fs::path(folders[0]) / "sheet.bmp";
  ASSERT_EQ(run_generator("--sheet " + sheet.string()), 0);
  const Picture picture(load_bmp(sheet.c_str(), nullptr));
  ASSERT_NE(picture, nullptr);
  // Wide enough for the road twice over, and tall enough for every picture.
  EXPECT_GE(picture->w, 2 * 640);
  EXPECT_GE(picture->h, 480);
}

TEST_F(Art_test, RefusesUnknownArguments) {
  EXPECT_NE(run_generator(""), 0);
  EXPECT_NE(run_generator("--sheet"), 0);
  EXPECT_NE(run_generator("--sheets x.bmp"), 0);
}

}  // namespace
