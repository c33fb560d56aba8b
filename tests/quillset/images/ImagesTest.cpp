// The built-in images: the id table and its fallback, the positional caches
// and what a server's preload fills.
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include <wx/dcclient.h>
#include <wx/dcbuffer.h>

#include "tests/quillset/uibase/controls/ButtonTestSupport.h"
#include "tests/quillset/uibase/controls/GuiFixture.h"
#include "quillset/images/BuiltinImages.h"
#include "quillset/images/Glyphs.h"
#include "quillset/images/PngGlyphs.h"

using namespace uitest;

namespace {

// Both ends are included and entries are read by plain index, so the cache must already be larger
// than the last position asked for.
int ValidEntries(const std::vector<wxBitmap>& cache, int from, int to) {
  int n = 0;
  for (int i = from; i <= to; ++i) n += cache[i].IsOk();
  return n;
}

// Stands in for the server during a preload. It reports a chosen level, can turn into a server
// being destroyed after a set number of questions, and records each change of the loading flag in
// order.
class FakeServer : public BitmapPreloadServer {
 public:
  explicit FakeServer(int level, int destroyedAfter = -1) : level(level), destroyedAfter(destroyedAfter) {}
  // With -1 the first test fails and nothing is counted. With 10 the first ten questions get false
  // and all later ones true; with 0 the very first is true. The counter is mutable because the
  // question is const.
  bool IsBeingDestroyed() const override { return destroyedAfter >= 0 && asked++ >= destroyedAfter; }
  void SetLoadingBitmaps(bool on) override { loading.push_back(on); }
  int GetBookletMakerLevel() const override { return level; }
  int level;
  int destroyedAfter;
  mutable int asked = 0;
  std::vector<bool> loading;
};

}  // namespace

TEST(BuiltinImages, AnUnknownIdGivesTheFallbackImage) {
  QVBuiltinImages images;
  const wxBitmap fallback = images.GetBitmapById(3050);
  ASSERT_TRUE(fallback.IsOk());
  EXPECT_EQ(fallback.GetSize(), wxSize(32, 32));
  EXPECT_TRUE(SamePixels(images.GetBitmapById(12345), fallback));
  EXPECT_TRUE(SamePixels(images.GetBitmapById(-1), fallback));
  EXPECT_TRUE(SamePixels(images.GetBitmapById(4960), fallback)) << "a row without an image";
  EXPECT_FALSE(SamePixels(images.GetBitmapById(4000), fallback));
  // IsSameAs compares the shared bitmap data and not the pixels, so two separate calls must give
  // two separate bitmaps.
  EXPECT_FALSE(images.GetBitmapById(4000).IsSameAs(images.GetBitmapById(4000))) << "made afresh each time";
  EXPECT_TRUE(images.bitmapCache.empty()) << "images by id need no cache";
  EXPECT_EQ(QVBuiltinImages::GetIconSize(), wxSize(32, 32));
}

TEST(BuiltinImages, TheIdTableHoldsItsSizes) {
  std::map<std::pair<int, int>, int> sizes;
  int rows = 0;
  // IdImage gives an invalid image for an id without one, where GetBitmapById would give the
  // fallback. That is why the sweep can count the real images.
  for (int id = 0; id <= 10200; ++id) {
    const wxImage image = qvimages::IdImage(id);
    if (image.IsOk()) {
      ++rows;
      ++sizes[{image.GetWidth(), image.GetHeight()}];
    }
  }
  EXPECT_EQ(rows, 326) << "330 rows, four of them without an image";
  // The sizes below add up to the total: 287 + 14 + 9 + 4 + 4 + 3 + 2 + 3 = 326. A picture changed
  // to a size not listed therefore lowers one of these counts.
  EXPECT_EQ((sizes[{32, 32}]), 287);
  EXPECT_EQ((sizes[{20, 22}]), 14);
  EXPECT_EQ((sizes[{52, 101}]), 9);
  EXPECT_EQ((sizes[{8, 8}]), 4);
  EXPECT_EQ((sizes[{59, 67}]), 4);
  EXPECT_EQ((sizes[{14, 11}]), 3);
  EXPECT_EQ((sizes[{19, 21}]), 2);
  EXPECT_EQ((sizes[{30, 30}] + sizes[{26, 31}] + sizes[{26, 26}]), 3);
}

TEST(BuiltinImages, AccessorsBeforeAnyPreloadMakeTheCaches) {
  QVBuiltinImages images;
  // The first access sizes all three caches, whichever accessor is used, and then fills the entry
  // asked for.
  wxBitmap& state = images.GetBitmap(5);
  ASSERT_EQ(images.bitmapCache.size(), 56u);
  EXPECT_EQ(images.bookletBitmaps.size(), 87u);
  EXPECT_EQ(images.pngBitmaps.size(), 39u);
  EXPECT_TRUE(state.IsOk());
  EXPECT_EQ(state.GetSize(), wxSize(20, 20));
  // Since no copy is handed out, such a reference holds only as long as the vector is not resized.
  EXPECT_EQ(&state, &images.bitmapCache[5]) << "callers get the entry itself";

  // A new object for each accessor, because on the first one the caches already exist and the
  // accessor would have nothing to prove.
  QVBuiltinImages booklet;
  EXPECT_EQ(booklet.GetBuiltinBitmap(0).GetSize(), wxSize(148, 212));
  EXPECT_EQ(booklet.bitmapCache.size(), 56u);
  QVBuiltinImages png;
  const wxBitmap& wide = png.GetPngBitmap(37);
  EXPECT_EQ(wide.GetSize(), wxSize(296, 58));
  EXPECT_TRUE(wide.HasAlpha());
  EXPECT_EQ(png.pngBitmaps.size(), 39u);
}

TEST(BuiltinImages, PositionsOutsideTheCachesGiveAnEmptyBitmap) {
  QVBuiltinImages images;
  EXPECT_FALSE(images.GetBitmap(56).IsOk());
  EXPECT_FALSE(images.GetBitmap(-1).IsOk());
  EXPECT_FALSE(images.GetBuiltinBitmap(87).IsOk());
  EXPECT_FALSE(images.GetPngBitmap(39).IsOk());
  // The argument is an offset: 28 + 255 is 283, far past the 56 entries.
  EXPECT_FALSE(images.GetBitmapFrom28(255).IsOk());
  // The accessor returns a writable reference even for a bad position. Whatever is assigned to it
  // must not turn up at the next bad position.
  images.GetBitmap(56) = wxBitmap(4, 4);
  EXPECT_FALSE(images.GetBitmap(57).IsOk()) << "nothing is kept outside";
}

TEST(BuiltinImages, EntryZeroIsTheLightGreyButtonFace) {
  QVBuiltinImages images;
  const wxBitmap& face = images.GetBitmap(0);
  ASSERT_TRUE(face.IsOk());
  EXPECT_EQ(face.GetSize(), wxSize(32, 32));
  EXPECT_EQ(PixelOf(face, 16, 16), wxColour(240, 240, 240));
  // The left and bottom edges carry the darker border, and the pixel in the middle carries the
  // face colour.
  EXPECT_EQ(PixelOf(face, 0, 16), wxColour(200, 200, 200));
  EXPECT_EQ(PixelOf(face, 16, 31), wxColour(200, 200, 200));
  // Read straight from the vector, because GetBitmap(1) would create the entry while checking it.
  EXPECT_FALSE(images.bitmapCache[1].IsOk()) << "no state image was made for it";
}

TEST(BuiltinImages, PositionalAccessorsNameTheirEntries) {
  QVBuiltinImages images;
  images.PreloadBitmaps(nullptr);
  // Addresses are compared and not pixels, so an accessor that returned a look-alike from another
  // position would fail.
  EXPECT_EQ(&images.GetBitmapForFlag(true), &images.bitmapCache[54]);
  EXPECT_EQ(&images.GetBitmapForFlag(false), &images.bitmapCache[52]);
  EXPECT_EQ(&images.GetAltBitmapForFlag(true), &images.bitmapCache[55]);
  EXPECT_EQ(&images.GetAltBitmapForFlag(false), &images.bitmapCache[53]);
  EXPECT_EQ(&images.GetBitmapFrom40(1), &images.bitmapCache[41]);
  EXPECT_EQ(&images.GetBitmapFrom38(0), &images.bitmapCache[38]);
  EXPECT_EQ(&images.GetBitmapFrom28(2), &images.bitmapCache[30]);
  // Offset 6 from 49 is 55, the same entry that the alternative accessor gives for true.
  EXPECT_EQ(&images.GetBitmapFrom49(6), &images.bitmapCache[55]);
  const std::pair<int, wxSize> sizes[] = {{1, {20, 20}},  {16, {24, 24}}, {18, {4, 35}},  {19, {60, 60}},
                                          {44, {57, 32}}, {45, {29, 25}}, {49, {9, 6}},   {55, {12, 12}}};
  for (const auto& [position, size] : sizes) EXPECT_EQ(images.GetBitmap(position).GetSize(), size) << position;
  EXPECT_TRUE(SamePixels(images.GetBitmap(13), images.GetBitmapById(3050))) << "13 and 14 are the fallback";
  EXPECT_FALSE(SamePixels(images.GetBitmap(52), images.GetBitmap(54))) << "the two states differ";
}

TEST(BuiltinImages, PreloadFillsTheCachesOfTheServersGeneration) {
  struct Case {
    int level;
    int booklet, png;
  };
  // Level 30 fills the booklet cache, 40 and 45 fill the PNG cache, and 20 and 0 fill neither. The
  // state images are made at each level.
  for (const Case c : {Case{30, 87, 0}, Case{40, 0, 39}, Case{45, 0, 39}, Case{20, 0, 0}, Case{0, 0, 0}}) {
    QVBuiltinImages images;
    FakeServer server(c.level);
    images.PreloadBitmaps(&server);
    EXPECT_EQ(ValidEntries(images.bitmapCache, 0, 54), 55) << c.level;
    // The vector is read directly here too, since the accessor would make entry 55.
    EXPECT_FALSE(images.bitmapCache[55].IsOk()) << "55 waits for its first use";
    EXPECT_EQ(ValidEntries(images.bookletBitmaps, 0, 86), c.booklet) << c.level;
    EXPECT_EQ(ValidEntries(images.pngBitmaps, 0, 38), c.png) << c.level;
    // The flag goes on once and off once, so a window waiting on it is released.
    EXPECT_EQ(server.loading, (std::vector<bool>{true, false}));
  }
}

TEST(BuiltinImages, PreloadWithoutAServerOrForOneBeingDestroyed) {
  QVBuiltinImages alone;
  alone.PreloadBitmaps(nullptr);
  EXPECT_EQ(ValidEntries(alone.bitmapCache, 1, 54), 54);
  EXPECT_EQ(ValidEntries(alone.bookletBitmaps, 0, 86) + ValidEntries(alone.pngBitmaps, 0, 38), 0);

  QVBuiltinImages gone;
  // A limit of 0 makes the first answer "being destroyed". Entry 0 is made all the same, the other
  // entries stay empty, and the loading flag must still be switched off at the end.
  FakeServer destroyed(30, 0);
  gone.PreloadBitmaps(&destroyed);
  ASSERT_EQ(gone.bitmapCache.size(), 56u) << "the caches are still made";
  EXPECT_TRUE(gone.bitmapCache[0].IsOk());
  EXPECT_EQ(ValidEntries(gone.bitmapCache, 1, 55), 0);
  EXPECT_EQ(ValidEntries(gone.bookletBitmaps, 0, 86), 0);
  EXPECT_EQ(destroyed.loading, (std::vector<bool>{true, false}));

  QVBuiltinImages midway;
  // Ten answers of false let ten state images through, and the next answer stops the preload
  // before the booklet pictures.
  FakeServer leaving(30, 10);
  midway.PreloadBitmaps(&leaving);
  EXPECT_EQ(ValidEntries(midway.bitmapCache, 1, 54), 10) << "the entries made before the mark stay";
  EXPECT_EQ(ValidEntries(midway.bookletBitmaps, 0, 86), 0);
  EXPECT_TRUE(midway.GetBitmap(30).IsOk()) << "the rest come at their first use";
}

class BuiltinImagesWindow : public WindowTest {};

// Draws a sample of each table for a person to look at. The level 30 server fills the booklet
// pictures beforehand; entry 55 and the PNG picture are made when the paint handler first asks for
// them.
TEST_F(BuiltinImagesWindow, Gallery) {
  QVBuiltinImages& images = GetBuiltinImages();
  FakeServer server(30);
  images.PreloadBitmaps(&server);
  panel->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
    wxPaintDC dc(panel);
    int x = 4, y = 4;
    for (int i = 0; i <= 55; ++i) {
      const wxBitmap& b = images.GetBitmap(i);
      // A row is broken at 500 pixels, inside the 520 pixel frame. The step of 64 leaves room for
      // the 60 pixel high entry 19.
      if (x + b.GetWidth() > 500) x = 4, y += 64;
      dc.DrawBitmap(b, x, y, true);
      x += b.GetWidth() + 4;
    }
    x = 4, y += 64;
    // The last id, 12345, is unknown and shows the fallback picture.
    for (int id : {80, 3050, 4000, 4717, 4937, 4942, 4956, 4957, 4958, 10100, 10145, 10150, 12345}) {
      const wxBitmap b = images.GetBitmapById(id);
      dc.DrawBitmap(b, x, y, true);
      x += b.GetWidth() + 4;
    }
    // The taller step clears the 52 x 101 pictures of the id table.
    x = 4, y += 106;
    for (int i : {1, 4, 22, 24, 82, 84}) {
      const wxBitmap& b = images.GetBuiltinBitmap(i);
      dc.DrawBitmap(b, x, y, true);
      x += b.GetWidth() + 4;
    }
    dc.DrawBitmap(images.GetPngBitmap(4), x, y, true);
  });
  frame->SetSize(520, 520);
  panel->Refresh();
  ShowAndSettle();
  EXPECT_TRUE(SaveScreenshot(panel, "builtin_images"));
}

namespace {

// What a drawn picture must be: more than one colour, and at scale 2 edges
// of partial cover or blended colour (smoothed), not a blown-up grid of whole
// pixels, where every pixel repeats a neighbour.
struct Sharpness {
  // Counts distinct combinations of colour and cover, so one colour at two degrees of cover counts
  // as two.
  int colours = 0;
  int partialEdges = 0;
};

// Walks the pixels once, collecting their colours and counting soft edges. A partly covered pixel
// counts directly. Any other is compared with its left and right neighbours; rows above and below
// are not looked at, and the outer columns have no pair to compare.
Sharpness Measure(const wxImage& image) {
  Sharpness s;
  std::set<unsigned long> seen;
  const bool alpha = image.HasAlpha();
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      const unsigned a = alpha ? image.GetAlpha(x, y) : 255;
      seen.insert((unsigned long)image.GetRed(x, y) << 24 | image.GetGreen(x, y) << 16 | image.GetBlue(x, y) << 8 | a);
      if (a > 0 && a < 255) {
        ++s.partialEdges;
      } else if (x > 0 && x + 1 < image.GetWidth()) {
        // An opaque blend: a pixel between two different neighbours, like neither.
        auto rgb = [&image](int px, int py) {
          return (unsigned long)image.GetRed(px, py) << 16 | image.GetGreen(px, py) << 8 | image.GetBlue(px, py);
        };
        const unsigned long left = rgb(x - 1, y), self = rgb(x, y), right = rgb(x + 1, y);
        // For greys 0, 128, 255 the middle pixel counts. In a picture merely doubled, as 0, 0,
        // 255, 255, each pixel equals one of its neighbours, so none counts.
        if (left != right && self != left && self != right) ++s.partialEdges;
      }
    }
  s.colours = int(seen.size());
  return s;
}

// One picture of each kind the windows show.
const struct Kind {
  const char* name;
  bool state;  // a state image position, else an image id
  int number;
} kKinds[] = {
    {"locked", true, 38},        {"unlocked", true, 40},     {"hidden", true, 52},       {"shown", true, 53},
    {"warning", true, 29},       {"mixed media", true, 30},  {"colour", true, 31},       {"greyscale", true, 32},
    {"page order", true, 34},    {"logo", true, 45},         {"sign-in", true, 46},      {"expand", true, 49},
    {"arrow", true, 20},         {"info", true, 51},         {"staple", false, 4023},    {"punch", false, 3211},
    {"fold", false, 4140},       {"booklet", false, 4161},   {"cover", false, 4172},     {"duplex", false, 4003},
    {"media colour", false, 6032}, {"n-up", false, 4324},    {"orientation", false, 4291}, {"sort", false, 3202},
    {"printer", false, 116},     {"password", false, 4682},  {"brightness", false, 4232}, {"trim", false, 5004},
    {"alignment", false, 10146}, {"tab text", false, 10153},
    {"fallback", false, 3050},   {"delivery", false, 4938},  {"shift corner", false, 10100}, {"setting", false, 4111},
};

// State positions and image ids overlap as numbers, so the flag decides which table a number is
// looked up in.
wxBitmapBundle BundleOf(const Kind& k) {
  return k.state ? QVBuiltinImages::GetBundle(k.number) : QVBuiltinImages::GetBundleById(k.number);
}

}  // namespace

TEST(DrawnImages, EachKindIsDrawnAndSmoothAtScaleOneAndTwo) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    const wxBitmapBundle bundle = BundleOf(k);
    ASSERT_TRUE(bundle.IsOk());
    // The table image is the reference for the size. It is taken from the same table as the
    // bundle, and its pixels are measured as well at the end.
    const wxImage table = k.state ? qvimages::StateImage(k.number) : qvimages::IdImage(k.number);
    ASSERT_TRUE(table.IsOk());
    EXPECT_EQ(bundle.GetDefaultSize(), table.GetSize()) << "the table's size";
    const wxImage one = bundle.GetBitmap(table.GetSize()).ConvertToImage();
    // The bundle is asked for twice the pixels, so a drawing is rendered anew at that size. A
    // bundle that held nothing but the small bitmap would have to enlarge it and would show few
    // soft edges.
    const wxImage two = bundle.GetBitmap(table.GetSize() * 2).ConvertToImage();
    EXPECT_EQ(two.GetSize(), table.GetSize() * 2);
    EXPECT_GT(Measure(one).colours, 2) << "not one colour";
    const Sharpness at2 = Measure(two);
    EXPECT_GT(at2.colours, 4);
    EXPECT_GT(at2.partialEdges, 4) << "smoothed edges at scale 2";
    EXPECT_GT(Measure(table).colours, 2) << "the bitmap the windows get is the drawing too";
  }
}

TEST(DrawnImages, PicturesOfDifferentMeaningDiffer) {
  // Pairs a person must tell apart, and whole families that must differ among themselves.
  const std::pair<int, int> statePairs[] = {{38, 40}, {39, 41}, {52, 53}, {54, 55}, {38, 39}, {52, 54},
                                            {31, 32}, {34, 35}, {36, 37}, {49, 50}, {20, 22}, {24, 26}};
  for (const auto& [a, b] : statePairs)
    EXPECT_FALSE(SamePixels(wxBitmap(qvimages::StateImage(a)), wxBitmap(qvimages::StateImage(b)))) << a << " " << b;
  // Both ends of a range belong to the family. A family is compared within itself and not with the
  // others.
  const std::vector<std::pair<int, int>> families = {{4020, 4054}, {6016, 6018}, {3211, 3242}, {4082, 4099},
                                                     {4717, 4724}, {4136, 4154}, {4160, 4188}, {4000, 4007},
                                                     {6030, 6043}, {4320, 4333}, {4290, 4292}, {3200, 3208},
                                                     {112, 117},   {4230, 4236}, {5003, 5006}, {10100, 10103},
                                                     {10145, 10147}, {10150, 10158}};
  for (const auto& [first, last] : families) {
    std::map<std::vector<unsigned char>, int> seen;
    for (int id = first; id <= last; ++id) {
      const wxImage image = qvimages::IdImage(id);
      // Ids inside a range may have no image. Two invalid ones must not be compared with each
      // other.
      if (!image.IsOk()) continue;
      // Three bytes a pixel, colour without cover, so two pictures that differ in transparency
      // alone count as alike here.
      std::vector<unsigned char> pixels(image.GetData(), image.GetData() + image.GetWidth() * image.GetHeight() * 3);
      // When the key is already there, emplace leaves the map as it is and returns the earlier
      // element, so the message can name the first id with the same pixels.
      const auto [at, fresh] = seen.emplace(pixels, id);
      EXPECT_TRUE(fresh) << id << " looks like " << at->second;
    }
  }
  EXPECT_FALSE(SamePixels(wxBitmap(qvimages::IdImage(4000)), wxBitmap(qvimages::IdImage(3050))));
}

TEST(DrawnImages, AStateImageForScaleTwoHasTwiceThePixels) {
  QVBuiltinImages images;
  wxBitmap& entry = images.GetBitmap(38);
  // At scale 1 the bitmap shares its data with the cache entry; at other scales a separate bitmap
  // is made.
  EXPECT_TRUE(images.GetBitmapForScale(38, 1.0).IsSameAs(entry)) << "scale 1 is the cached entry";
  const wxBitmap sharp = images.GetBitmapForScale(38, 2.0);
  ASSERT_TRUE(sharp.IsOk());
  // For a bitmap with scale factor 2, GetSize counts real pixels and GetLogicalSize divides them
  // by the factor. Drawing code that lays out by GetSize would therefore take twice the room.
  EXPECT_EQ(sharp.GetScaleFactor(), 2.0);
  EXPECT_EQ(sharp.GetSize(), entry.GetSize() * 2) << "the screen's pixels";
  EXPECT_EQ(sharp.GetLogicalSize(), entry.GetSize()) << "painted at the table's size";
  // The comparison is relative: the sharper bitmap must have more soft edges than the entry it
  // replaces, so a plain enlargement does not pass.
  EXPECT_GT(Measure(sharp.ConvertToImage()).partialEdges, Measure(entry.ConvertToImage()).partialEdges);
  EXPECT_FALSE(images.GetBitmapForScale(56, 2.0).IsOk());
}

TEST(DrawnImages, BookletPicturesAreDrawnAndDiffer) {
  std::map<std::vector<unsigned char>, int> seen;
  for (int position = 0; position < QVBuiltinImages::kBookletPictures; ++position) {
    SCOPED_TRACE(position);
    const wxBitmapBundle bundle = QVBuiltinImages::GetBookletBundle(position);
    ASSERT_TRUE(bundle.IsOk());
    const wxImage table = qvimages::BookletPicture(position);
    EXPECT_EQ(bundle.GetDefaultSize(), table.GetSize());
    const wxImage two = bundle.GetBitmap(table.GetSize() * 2).ConvertToImage();
    EXPECT_GT(Measure(table).colours, 2);
    EXPECT_GT(Measure(two).partialEdges, 4) << "smoothed edges at scale 2";
    std::vector<unsigned char> pixels(table.GetData(), table.GetData() + table.GetWidth() * table.GetHeight() * 3);
    const auto [at, fresh] = seen.emplace(pixels, position);
    EXPECT_TRUE(fresh) << "looks like " << at->second;
  }
  // The positions run from 0 to 86. The one after the last gives an empty bundle.
  EXPECT_FALSE(QVBuiltinImages::GetBookletBundle(87).IsOk());
}

TEST(DrawnImages, BundlesForEveryEntryAndTheFallback) {
  // State positions start at 1 and include kStateImages. Position 0 is the button face, which has
  // no bundle, as is checked below.
  for (int position = 1; position <= QVBuiltinImages::kStateImages; ++position) {
    const wxBitmapBundle bundle = QVBuiltinImages::GetBundle(position);
    if (!bundle.IsOk()) continue;  // a position still drawn as a tile
    EXPECT_EQ(bundle.GetDefaultSize(), qvimages::StateImage(position).GetSize()) << position;
  }
  EXPECT_FALSE(QVBuiltinImages::GetBundle(0).IsOk());
  EXPECT_FALSE(QVBuiltinImages::GetBundle(56).IsOk());
  // Bundles by id fall back to picture 3050 for an unknown id, whereas bundles by position are
  // empty outside their range. Callers that go by position have to check IsOk.
  const wxBitmapBundle unknown = QVBuiltinImages::GetBundleById(12345);
  ASSERT_TRUE(unknown.IsOk());
  EXPECT_TRUE(SamePixels(unknown.GetBitmap(wxSize(32, 32)), wxBitmap(qvimages::IdImage(3050))));
  EXPECT_TRUE(SamePixels(QVBuiltinImages::GetBundle(13).GetBitmap(wxSize(32, 32)), wxBitmap(qvimages::IdImage(3050))));
}

// ---- the settings' own pictures ---------------------------------------------------------

namespace {

// The settings drawn one by one, with their values' ids and the value that
// stands for "off" (0 where none does).
const struct SettingPictures {
  // The name serves the failure messages alone; the checks go by the ids.
  const char* name;
  std::vector<int> ids;
  int off;
} kSettingPictures[] = {
    {"output order", {3001, 3000}, 0},
    {"raster and hold", {3989, 3990, 3991, 3992, 3993, 3994}, 3989},
    {"slip sheet", {4056, 4057}, 4057},
    {"pure black", {4058, 4059}, 4059},
    {"trapping", {4062, 4063}, 4063},
    {"halftone screen", {4066, 4067, 4068, 4069, 4070, 4071, 4080}, 0},
    {"separations", {4106, 4108}, 4106},
    {"image smoothing", {4110, 4111, 4112, 4113, 4114, 4115, 4116}, 4110},
    {"image flag", {4123, 4124}, 4123},
    {"toner save", {4127, 4128}, 4128},
    {"interleaving", {4130, 4131}, 4130},
    {"create master", {4245, 4246}, 4245},
    {"use master", {4247, 4248}, 4247},
    {"image alignment", {4255, 4256}, 4256},
    {"control bar", {4258, 4259, 4261}, 4258},
    {"colour substitution", {4266, 4267}, 4266},
    {"composite overprint", {4268, 4269}, 4268},
    {"colour print map", {4271, 4272}, 4271},
    {"spot colour map", {4275, 4276}, 4275},
    {"face down", {4278, 4279, 4280, 4281}, 4278},
    {"text and graphics quality", {4300, 4301, 4302, 4303, 4304, 4305}, 4302},
    {"numbered choices", {4506, 4507, 4508, 4509}, 0},
    {"mixed paper sizes", {4725, 4726, 4727, 4728}, 0},
    {"compression", {4898, 4899, 4900}, 4898},
    {"post-flight", {4956, 4957, 4958}, 4956},
    {"progressives", {4963}, 0},
    {"clear coat", {6000, 6001, 6002, 6003}, 6000},
    {"tray alignment", {6005, 6006}, 6005},
    {"wire-comb binding", {6007, 6008, 6009}, 6007},
    {"wire-comb edge", {6012, 6013, 6014, 6015}, 6013},
    {"scale", {6019}, 0},
    {"slip sheet offset", {6020, 6021}, 6021},
    {"image enhancement", {6022, 6023, 6024, 6025}, 6025},
    {"gloss", {6026, 6027, 6028, 6029}, 6026},
    {"RGB transparency", {6044, 6045}, 6045},
    {"mailbox name", {6048}, 0},
};

// The settings' id ranges, and the ids in them another family draws.
const std::pair<int, int> kSettingRanges[] = {{3000, 3001}, {3989, 3994}, {4056, 4080}, {4102, 4135}, {4245, 4281},
                                              {4300, 4305}, {4506, 4509}, {4725, 4728}, {4898, 4900}, {4956, 4963},
                                              {6000, 6003}, {6005, 6015}, {6019, 6029}, {6044, 6048}};
const std::set<int> kDrawnElsewhere = {4260, 4263, 6010, 6011, 6046, 6047};

// Colour bytes without cover or size. Pictures of different shape can be told apart by these bytes
// as long as their pixel counts or colours differ.
std::vector<unsigned char> PixelsOf(const wxImage& image) {
  return std::vector<unsigned char>(image.GetData(), image.GetData() + image.GetWidth() * image.GetHeight() * 3);
}

// Whether the picture shows the red "off" mark where the drawings put it:
// a ring round (23, 23) of the 32 x 32 canvas, crossed by a bar.
bool ShowsTheOffMark(const wxImage& image) {
  // Fits the 32 x 32 canvas into the image by its shorter side and centres it. For 40 x 44 pixels
  // s is 1.25 and oy is 2, so the point (23, 18) is read at (28, 24).
  const double s = std::min(image.GetWidth(), image.GetHeight()) / 32.0;
  const double ox = (image.GetWidth() - 32 * s) / 2, oy = (image.GetHeight() - 32 * s) / 2;
  // Four points on the ring, five units from its centre, and the centre itself, where the bar
  // crosses. All five must be clearly red, so a picture that merely has some red in that corner is
  // not taken for the mark.
  for (const auto& [x, y] : {std::pair<double, double>{23, 18}, {18, 23}, {28, 23}, {23, 28}, {23, 23}}) {
    const int px = int(ox + x * s), py = int(oy + y * s);
    if (image.GetRed(px, py) < 150 || image.GetGreen(px, py) > 110 || image.GetBlue(px, py) > 110) return false;
  }
  return true;
}

}  // namespace

TEST(SettingPictures, TheTablesNameEveryIdOfTheRanges) {
  std::set<int> named;
  for (const auto& setting : kSettingPictures) named.insert(setting.ids.begin(), setting.ids.end());
  int drawn = 0;
  for (const auto& [first, last] : kSettingRanges)
    for (int id = first; id <= last; ++id) {
      // Ids drawn by another family have images as well, so they are left out explicitly, not by a
      // failed lookup.
      if (!qvimages::IdImage(id).IsOk() || kDrawnElsewhere.count(id)) continue;
      // This covers one direction, from image to name. The count after the loop covers the other:
      // a name without an image, or one outside the ranges, makes the two totals differ. The
      // ranges must not overlap, or an id would be counted twice.
      EXPECT_TRUE(named.count(id)) << id << " has an image but no setting here";
      ++drawn;
    }
  EXPECT_EQ(drawn, int(named.size())) << "every id named here has an image";
}

TEST(SettingPictures, EachIsDrawnAndSmoothAtScaleOneAndTwo) {
  const wxBitmap fallback(qvimages::IdImage(3050));
  for (const auto& setting : kSettingPictures)
    for (const int id : setting.ids) {
      SCOPED_TRACE(::testing::Message() << setting.name << " " << id);
      const wxImage table = qvimages::IdImage(id);
      ASSERT_TRUE(table.IsOk());
      const wxBitmapBundle bundle = QVBuiltinImages::GetBundleById(id);
      ASSERT_TRUE(bundle.IsOk());
      EXPECT_EQ(bundle.GetDefaultSize(), table.GetSize());
      const wxImage one = bundle.GetBitmap(table.GetSize()).ConvertToImage();
      const wxImage two = bundle.GetBitmap(table.GetSize() * 2).ConvertToImage();
      EXPECT_EQ(two.GetSize(), table.GetSize() * 2);
      EXPECT_GT(Measure(one).colours, 4) << "not one colour";
      EXPECT_GT(Measure(two).partialEdges, 8) << "smoothed edges at scale 2";
      // GetBundleById returns the fallback for an id it does not know, and that bundle is valid
      // too. Only comparing the pixels shows that the id has a picture of its own.
      EXPECT_FALSE(SamePixels(wxBitmap(table), fallback)) << "its own drawing, not the fallback";
    }
}

TEST(SettingPictures, EveryValueOfEverySettingLooksDifferent) {
  // Within one setting and across settings: no two ids share a picture.
  std::map<std::vector<unsigned char>, std::pair<int, const char*>> seen;
  for (const auto& setting : kSettingPictures)
    for (const int id : setting.ids)
      for (const double scale : {1.0, 2.0}) {
        // Both scales go into one map. A 32 x 32 picture has 3072 colour bytes and its double
        // 12288, so a picture cannot collide with itself at the other scale.
        const wxSize size = qvimages::IdImage(id).GetSize() * scale;
        const wxImage image = QVBuiltinImages::GetBundleById(id).GetBitmap(size).ConvertToImage();
        const auto [at, fresh] = seen.emplace(PixelsOf(image), std::make_pair(id, setting.name));
        EXPECT_TRUE(fresh) << setting.name << " " << id << " at scale " << scale << " looks like " << at->second.second << " "
                           << at->second.first;
      }
}

TEST(SettingPictures, OnlyTheOffValueIsCrossedOut) {
  for (const auto& setting : kSettingPictures)
    for (const int id : setting.ids) {
      const wxImage table = qvimages::IdImage(id);
      // Sampled at scale 2, where the ring and bar are wide enough in pixels for single points to
      // hit them.
      const wxImage two = QVBuiltinImages::GetBundleById(id).GetBitmap(table.GetSize() * 2).ConvertToImage();
      // Works in both directions: the off value must show the mark and the others must not. A
      // setting whose off value is 0 matches none of its ids, so none of its pictures may show it.
      EXPECT_EQ(ShowsTheOffMark(two), id == setting.off) << setting.name << " " << id;
    }
}

// Contact sheets of the settings' pictures at scale 1 and 2, each on a light
// and on a dark ground, with its id beneath.
TEST_F(BuiltinImagesWindow, SettingPicturesAtScaleOneAndTwo) {
  // The paint handler and the loop that fills the sheets both break rows by these measures.
  // Changing the rule in one place alone would push pictures off the sheet.
  constexpr int width = 1200, height = 940;
  std::vector<std::pair<int, wxBitmap>> page;
  // Captured by reference by the two size functions, so the loop below changes the cell size
  // simply by counting up. A cell is 74 x 50 pixels at scale 1 and 138 x 82 at scale 2.
  int scale = 1;
  // Cells of a fixed size: the largest of these pictures is 32 x 32.
  const auto cellWidth = [&scale] { return 32 * scale * 2 + 10; };
  const auto rowHeight = [&scale] { return 32 * scale + 18; };
  panel->Bind(wxEVT_PAINT, [&, this](wxPaintEvent&) {
    wxPaintDC dc(panel);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(wxFontInfo(8));
    dc.SetTextForeground(*wxBLACK);
    int x = 2, y = 2;
    for (const auto& [id, b] : page) {
      if (x + cellWidth() > width) x = 2, y += rowHeight();
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(wxColour(48, 48, 48)));
      // The dark ground lies behind the second copy, with a margin of two pixels on the left and
      // right and one above and below.
      dc.DrawRectangle(x + b.GetWidth() + 2, y, b.GetWidth() + 4, b.GetHeight() + 2);
      dc.DrawBitmap(b, x, y, true);
      dc.DrawBitmap(b, x + b.GetWidth() + 4, y + 1, true);
      dc.DrawText(wxString::Format("%d", id), x, y + b.GetHeight() + 2);
      x += cellWidth();
    }
  });
  frame->SetSize(width + 20, height + 40);
  // Counts the outer variable itself. A new one declared here would leave the lambdas at scale 1.
  for (scale = 1; scale <= 2; ++scale) {
    std::vector<std::pair<int, wxBitmap>> pictures;
    for (const auto& setting : kSettingPictures)
      for (const int id : setting.ids) {
        const wxBitmapBundle b = QVBuiltinImages::GetBundleById(id);
        // At scale 1, so that the sheet shows the picture's own pixels.
        pictures.emplace_back(id, wxBitmap(b.GetBitmap(b.GetDefaultSize() * scale).ConvertToImage()));
      }
    int sheet = 0;
    std::size_t next = 0;
    while (next < pictures.size()) {
      page.clear();
      int x = 2, y = 2;
      // Runs through the same positions as the paint handler. When the next picture would pass the
      // bottom, the loop stops without advancing, so that picture opens the following sheet.
      for (; next < pictures.size(); ++next) {
        if (x + cellWidth() > width) x = 2, y += rowHeight();
        if (y + rowHeight() > height) break;
        page.push_back(pictures[next]);
        x += cellWidth();
      }
      // If a single cell did not fit the sheet, the page would stay empty and next would not move,
      // so the outer loop would not end.
      ASSERT_FALSE(page.empty());
      // The handler paints whatever page holds at that moment, so the page is filled first, then
      // repainted, then saved.
      panel->Refresh();
      ShowAndSettle();
      EXPECT_TRUE(SaveScreenshot(panel, wxString::Format("setting_pictures-scale%d-%d", scale, ++sheet)));
    }
  }
}

// Contact sheets of the drawn pictures at scale 1 and 2, as many sheets as
// the display's height needs.
TEST_F(BuiltinImagesWindow, DrawnPicturesAtScaleOneAndTwo) {
  constexpr int width = 1200, height = 940;
  std::vector<wxBitmap> page;
  panel->Bind(wxEVT_PAINT, [&page, this](wxPaintEvent&) {
    wxPaintDC dc(panel);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    int x = 2, y = 2, row = 0;
    for (const wxBitmap& b : page) {
      // The pictures have different sizes here, so the next row starts below the tallest one of
      // the row just ended, and the row height begins again at 0.
      if (x + b.GetWidth() > width) x = 2, y += row + 2, row = 0;
      dc.DrawBitmap(b, x, y, true);
      x += b.GetWidth() + 2;
      row = std::max(row, b.GetHeight());
    }
  });
  frame->SetSize(width + 20, height + 40);
  for (const int scale : {1, 2}) {
    std::vector<wxBitmap> pictures;
    for (int position = 1; position <= QVBuiltinImages::kStateImages; ++position) {
      const wxBitmapBundle b = QVBuiltinImages::GetBundle(position);
      if (b.IsOk()) pictures.push_back(b.GetBitmap(b.GetDefaultSize() * scale));
    }
    for (int id = 0; id <= 10200; ++id) {
      // The id must be checked in the table first. GetBundleById answers unknown ids with the
      // fallback, so without this check the sheets would fill with thousands of copies of it.
      if (!qvimages::IdImage(id).IsOk()) continue;
      const wxBitmapBundle b = QVBuiltinImages::GetBundleById(id);
      if (b.IsOk()) pictures.push_back(b.GetBitmap(b.GetDefaultSize() * scale));
    }
    for (int position = 0; position < QVBuiltinImages::kBookletPictures; ++position) {
      const wxBitmapBundle b = QVBuiltinImages::GetBookletBundle(position);
      if (b.IsOk()) pictures.push_back(b.GetBitmap(b.GetDefaultSize() * scale));
    }
    // The id table accounts for 326 pictures, so this number cannot be reached without the state
    // and booklet pictures.
    EXPECT_GT(pictures.size(), 380u);
    // Split into sheets that fit the panel.
    int sheet = 0;
    std::size_t next = 0;
    while (next < pictures.size()) {
      page.clear();
      int x = 2, y = 2, row = 0;
      for (; next < pictures.size(); ++next) {
        const wxBitmap& b = pictures[next];
        if (x + b.GetWidth() > width) x = 2, y += row + 2, row = 0;
        // Tested after the row break, because a picture moved to a new row may pass the bottom
        // where it would still have fitted beside the others.
        if (y + b.GetHeight() > height) break;
        page.push_back(b);
        x += b.GetWidth() + 2;
        row = std::max(row, b.GetHeight());
      }
      panel->Refresh();
      ShowAndSettle();
      EXPECT_TRUE(SaveScreenshot(panel, wxString::Format("drawn_pictures-scale%d-%d", scale, ++sheet)));
      ASSERT_FALSE(page.empty());
    }
  }
}

// ---- the PNG table and every table's drawings ------------------------------------------------

namespace {

// The picture's colours, its cover and its width.
std::vector<unsigned char> WholePixelsOf(const wxImage& image) {
  // Joins colour, cover and width into one key. The width separates pictures whose bytes agree but
  // whose shapes differ, such as 4 x 2 and 2 x 4. It is kept as one byte, so a width of 296 goes
  // in as 40.
  std::vector<unsigned char> pixels(image.GetData(), image.GetData() + image.GetWidth() * image.GetHeight() * 3);
  if (image.HasAlpha()) pixels.insert(pixels.end(), image.GetAlpha(), image.GetAlpha() + image.GetWidth() * image.GetHeight());
  pixels.push_back((unsigned char)image.GetWidth());
  return pixels;
}

// Why an entry has no drawing of its own: its drawing is missing, or it
// renders as nothing or as one colour.
::testing::AssertionResult Drawn(const std::string& svg, const wxSize& size) {
  // Each failed step returns its own reason, and the order matters: an image that did not render
  // has no pixels to measure.
  if (svg.empty()) return ::testing::AssertionFailure() << "no drawing";
  const wxImage image = qvimages::RenderSvg(svg, size);
  if (!image.IsOk() || image.GetSize() != size) return ::testing::AssertionFailure() << "does not render at its size";
  if (Measure(image).colours < 2) return ::testing::AssertionFailure() << "one colour";
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(DrawnImages, EveryEntryOfTheFourTablesHasADrawing) {
  int ids = 0;
  for (int id = 0; id <= 10200; ++id) {
    const wxImage table = qvimages::IdImage(id);
    if (!table.IsOk()) continue;
    ++ids;
    // The drawing is requested for the table's size, since a glyph may be used at several sizes,
    // as the fallback is further below.
    EXPECT_TRUE(Drawn(qvimages::IdGlyphSvg(id, table.GetSize()), table.GetSize())) << "id " << id;
    EXPECT_TRUE(qvimages::IdBundle(id).IsOk()) << "id " << id;
  }
  EXPECT_EQ(ids, 326);
  for (int position = 1; position <= QVBuiltinImages::kStateImages; ++position) {
    const wxImage table = qvimages::StateImage(position);
    // Gaps are allowed among the ids, which the loop above skips, but not among the positions: a
    // position without an image ends the test.
    ASSERT_TRUE(table.IsOk()) << "state " << position;
    EXPECT_TRUE(Drawn(qvimages::StateGlyphSvg(position, table.GetSize()), table.GetSize())) << "state " << position;
    EXPECT_TRUE(QVBuiltinImages::GetBundle(position).IsOk()) << "state " << position;
  }
  for (int position = 0; position < QVBuiltinImages::kBookletPictures; ++position) {
    const wxImage table = qvimages::BookletPicture(position);
    ASSERT_TRUE(table.IsOk()) << "booklet " << position;
    EXPECT_TRUE(Drawn(qvimages::BookletGlyphSvg(position, table.GetSize()), table.GetSize())) << "booklet " << position;
  }
  QVBuiltinImages images;
  for (int position = 0; position < QVBuiltinImages::kPngPictures; ++position) {
    // For this table the size comes from the bitmap in the cache, which the accessor creates on
    // first use.
    const wxBitmap& decoded = images.GetPngBitmap(position);
    ASSERT_TRUE(decoded.IsOk()) << "png " << position;
    EXPECT_TRUE(Drawn(qvimages::PngGlyphSvg(position, decoded.GetSize()), decoded.GetSize())) << "png " << position;
    EXPECT_TRUE(QVBuiltinImages::GetPngBundle(position).IsOk()) << "png " << position;
  }
  EXPECT_FALSE(QVBuiltinImages::GetPngBundle(-1).IsOk());
  EXPECT_FALSE(QVBuiltinImages::GetPngBundle(39).IsOk());
}

// The state images no window shows are the fallback picture at their table's size.
TEST(DrawnImages, UnshownStateImagesAreTheFallbackAtTheirSize) {
  const wxSize sizes[] = {{20, 20}, {24, 24}};
  std::map<int, wxImage> fallback;
  // Keyed by width, which works because the two sizes differ in it. Position 16 is looked up under
  // 24 and the others under 20; a width not stored here would yield an invalid image.
  for (const wxSize& size : sizes) fallback[size.x] = qvimages::RenderSvg(qvimages::IdGlyphSvg(3050, size), size);
  for (int position : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16}) {
    const wxImage image = qvimages::StateImage(position);
    ASSERT_TRUE(image.IsOk()) << position;
    EXPECT_EQ(image.GetSize(), position == 16 ? wxSize(24, 24) : wxSize(20, 20)) << position;
    EXPECT_EQ(WholePixelsOf(image), WholePixelsOf(fallback[image.GetWidth()])) << position << " is the sheet with the red cross";
  }
  // The counter-check: the next position has a picture of its own, so the list above does not
  // simply run on.
  EXPECT_NE(WholePixelsOf(qvimages::StateImage(17)), WholePixelsOf(qvimages::StateImage(16)));
}

// The PNG table: the decoded bitmap the booklet pages take is the drawing at
// the table's size; each picture differs from every other, and is smooth at
// scale 2 (the heading bar, one pixel wide, is a plain shade).
TEST(DrawnImages, PngPicturesAreDrawingsAtTheTableSizes) {
  const std::pair<int, wxSize> sizes[] = {{0, {16, 16}},   {2, {16, 16}},   {3, {1, 36}},    {4, {90, 85}},
                                          {6, {135, 85}},  {7, {7, 4}},     {8, {16, 16}},   {10, {16, 16}},
                                          {11, {115, 115}}, {25, {115, 115}}, {26, {150, 171}}, {33, {150, 171}},
                                          {34, {40, 149}}, {36, {42, 171}}, {37, {296, 58}},  {38, {273, 188}}};
  QVBuiltinImages images;
  for (const auto& [position, size] : sizes) EXPECT_EQ(images.GetPngBitmap(position).GetSize(), size) << position;
  std::map<std::vector<unsigned char>, int> seen;
  for (int position = 0; position < QVBuiltinImages::kPngPictures; ++position) {
    SCOPED_TRACE(position);
    const wxBitmapBundle bundle = QVBuiltinImages::GetPngBundle(position);
    const wxImage decoded = images.GetPngBitmap(position).ConvertToImage();
    ASSERT_TRUE(bundle.IsOk());
    EXPECT_EQ(bundle.GetDefaultSize(), decoded.GetSize());
    const wxImage drawing = bundle.GetBitmap(decoded.GetSize()).ConvertToImage();
    // The sizes must agree before the bytes are compared, because std::equal reads as much from
    // the second buffer as the first one holds.
    ASSERT_EQ(drawing.GetSize(), decoded.GetSize());
    EXPECT_TRUE(std::equal(decoded.GetData(), decoded.GetData() + decoded.GetWidth() * decoded.GetHeight() * 3,
                           drawing.GetData()))
        << "the drawing itself";
    // Without an alpha channel GetAlpha returns null, so the cover is compared just when the
    // decoded picture has one.
    if (decoded.HasAlpha())
      EXPECT_TRUE(std::equal(decoded.GetAlpha(), decoded.GetAlpha() + decoded.GetWidth() * decoded.GetHeight(),
                             drawing.GetAlpha()));
    const Sharpness one = Measure(decoded), two = Measure(bundle.GetBitmap(decoded.GetSize() * 2).ConvertToImage());
    EXPECT_GT(one.colours, 2);
    // Picture 3 is 1 x 36. Doubled it is two pixels wide, so no pixel has a neighbour on both
    // sides and a blended edge could not be counted.
    if (position != 3) EXPECT_GT(two.partialEdges, 4) << "smoothed edges at scale 2";
    const auto [at, fresh] = seen.emplace(WholePixelsOf(decoded), position);
    EXPECT_TRUE(fresh) << "looks like " << at->second;
  }
}

// A picture for a window at scale 2 has the scale's pixels and paints at
// its logical size.
TEST(DrawnImages, APictureAtAWindowsScale) {
  const wxBitmapBundle bundle = QVBuiltinImages::GetPngBundle(12);
  const wxBitmap one = QVBuiltinImages::BitmapAtScale(bundle, wxSize(115, 115), 1.0);
  const wxBitmap two = QVBuiltinImages::BitmapAtScale(bundle, wxSize(115, 115), 2.0);
  ASSERT_TRUE(one.IsOk() && two.IsOk());
  EXPECT_EQ(one.GetScaleFactor(), 1.0);
  EXPECT_EQ(two.GetSize(), wxSize(230, 230));
  EXPECT_EQ(two.GetScaleFactor(), 2.0);
  EXPECT_EQ(two.GetLogicalSize(), wxSize(115, 115));
  // The size need not be the table's own, nor keep its proportions: 57 x 60 at scale 2 gives 114 x
  // 120 pixels.
  EXPECT_EQ(QVBuiltinImages::BitmapAtScale(bundle, wxSize(57, 60), 2.0).GetSize(), wxSize(114, 120)) << "any logical size";
  // An empty bundle, or a size with a zero side, gives an empty bitmap, so the caller can test the
  // result with IsOk.
  EXPECT_FALSE(QVBuiltinImages::BitmapAtScale(wxBitmapBundle(), wxSize(16, 16), 2.0).IsOk());
  EXPECT_FALSE(QVBuiltinImages::BitmapAtScale(bundle, wxSize(0, 16), 2.0).IsOk());
}

// The PNG table's pictures at scale 1 and 2, on a light and on a dark ground.
TEST_F(BuiltinImagesWindow, PngPicturesOnLightAndDarkAtScaleOneAndTwo) {
  constexpr int width = 1200, height = 940;
  // The handler holds scale and ground by reference. The loops below set both before each repaint,
  // so one binding serves all four pictures.
  int scale = 1;
  wxColour ground = *wxWHITE;
  panel->Bind(wxEVT_PAINT, [&, this](wxPaintEvent&) {
    wxPaintDC dc(panel);
    dc.SetBackground(wxBrush(ground));
    dc.Clear();
    int x = 2, y = 2, row = 0;
    for (int position = 0; position < QVBuiltinImages::kPngPictures; ++position) {
      const wxBitmapBundle b = QVBuiltinImages::GetPngBundle(position);
      // At the picture's own pixels, one to one on the panel.
      const wxBitmap picture(b.GetBitmap(b.GetDefaultSize() * scale).ConvertToImage());
      // Rows are broken by width alone. All the pictures go onto one panel, without being split
      // into sheets as above.
      if (x + picture.GetWidth() > width) x = 2, y += row + 2, row = 0;
      dc.DrawBitmap(picture, x, y, true);
      x += picture.GetWidth() + 2;
      row = std::max(row, picture.GetHeight());
    }
  });
  frame->SetSize(width + 20, height + 40);
  // The outer loop picks the ground and the inner one the scale, giving four screenshots. Their
  // names carry both values, so none overwrites another.
  for (const wxColour& colour : {*wxWHITE, wxColour(40, 44, 52)}) {
    for (const int s : {1, 2}) {
      scale = s;
      ground = colour;
      panel->Refresh();
      ShowAndSettle();
      EXPECT_TRUE(SaveScreenshot(panel, wxString::Format("png_pictures-%s-scale%d", colour == *wxWHITE ? "light" : "dark", s)));
    }
  }
}
