#include "demo/DriverHost.h"

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <utility>

#include "demo/HostDriver.h"
#include "demo/HostInput.h"

namespace qvdemo {
namespace {

std::string PicturePath(const std::string& base, const std::string& suffix) {
  const std::size_t dot = base.rfind(".png");
  return (dot == std::string::npos ? base : base.substr(0, dot)) + "-" + suffix + ".png";
}

void Wait(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// The desktop's window scale, as the toolkit reads it (GDK_SCALE): the
// window's pictures have that many pixels to each of its logical ones.
int DesktopScale() {
  const char* value = std::getenv("GDK_SCALE");
  const int scale = value ? std::atoi(value) : 1;
  return scale >= 1 && scale <= 4 ? scale : 1;
}

// Whether the pictures differ inside the part of the window between the
// fractions (left, top) and (right, bottom) of its size.
bool Differs(const qvhost::WindowPicture& a, const qvhost::WindowPicture& b, double left, double top, double right,
             double bottom) {
  if (a.width != b.width || a.height != b.height) return true;
  const int x0 = static_cast<int>(a.width * left), x1 = static_cast<int>(a.width * right);
  const int y0 = static_cast<int>(a.height * top), y1 = static_cast<int>(a.height * bottom);
  for (int y = y0; y < y1; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * a.width * 3;
    for (std::size_t i = row + x0 * 3; i < row + static_cast<std::size_t>(x1) * 3; ++i)
      if (a.rgb[i] != b.rgb[i]) return true;
  }
  return false;
}

// The face of the page's first list, in any theme: a little right of the
// page's left edge (the side strip's column ends there), below the page's
// title band, the first run of at least 12 points of one colour that is not
// the page's (the colour of the bar above the title). Its left edge is
// where that colour ends, in its top padding before its text starts.
bool FindFirstList(const qvhost::WindowPicture& p, int scale, int& x, int& y) {
  if (p.width < 100 * scale || p.height < 100 * scale) return false;
  auto pixel = [&p](int px, int py) { return &p.rgb[(static_cast<std::size_t>(py) * p.width + px) * 3]; };
  auto same = [&](int ax, int ay, const unsigned char* c) { return std::equal(c, c + 3, pixel(ax, ay)); };
  const int row = p.height / 2;
  int strip = 0;
  const unsigned char* dark = pixel(0, row);
  while (strip < p.width / 2 && same(strip, row, dark)) ++strip;
  if (strip == 0 || strip >= p.width / 2) return false;
  x = strip + 30 * scale;
  const int top = 24 * scale;
  const unsigned char* page = pixel(x, top);
  y = top;
  // Past the title band: off the page's colour, then back on it.
  while (y < p.height / 2 && same(x, y, page)) ++y;
  while (y < p.height / 2 && !same(x, y, page)) ++y;
  for (; y < p.height / 2; ++y) {
    const unsigned char* face = pixel(x, y);
    if (same(x, y, page)) continue;
    int run = 1;
    while (y + run < p.height / 2 && same(x, y + run, face)) ++run;
    if (run < 12 * scale) {
      y += run - 1;
      continue;
    }
    y += scale;
    while (x > strip && same(x - 1, y, face)) --x;
    x += 1;
    return true;
  }
  return false;
}

// Below the face at (x, y), past its highlight, the next highlighted band
// (the toolkit's selection colour, a clear blue) across two points of the
// face's width: the chosen row of the open list.
bool FindHighlightedRow(const qvhost::WindowPicture& p, int scale, int x, int y, int& row) {
  const int x2 = std::min(x + 50 * scale, p.width - 1);
  auto blue = [&p](int px, int py) {
    const unsigned char* c = &p.rgb[(static_cast<std::size_t>(py) * p.width + px) * 3];
    return c[2] > c[0] + 60;
  };
  row = y;
  while (row < p.height - 1 && (blue(x, row) || blue(x2, row))) ++row;
  for (; row < p.height - 5; ++row)
    if (blue(x, row) && blue(x2, row)) {
      row += 4 * scale;
      return true;
    }
  return false;
}

// Waits (up to 3 s) for the window's picture to differ from `before`: a
// busy machine repaints late. An unchanged picture after that means the
// input did nothing. A changed one is taken once it has stayed the same for
// 150 ms (the rest of the repaint), or after about 2 s.
bool Watch(uint64_t window, const qvhost::WindowPicture& before, qvhost::WindowPicture& after) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  // Often at first, as most inputs show at once.
  for (int polls = 0; std::chrono::steady_clock::now() < end; ++polls) {
    Wait(polls < 10 ? 25 : 100);
    if (!qvhost::CaptureWindow(window, after)) return false;
    if (after != before) break;
  }
  if (after == before) return true;
  qvhost::WindowPicture next;
  for (int i = 0, same = 0; i < 40 && same < 3; ++i) {
    Wait(50);
    if (!qvhost::CaptureWindow(window, next)) return false;
    same = next == after ? same + 1 : 0;
    std::swap(after, next);
  }
  return true;
}

// Presses the key and watches the window's picture change.
bool PressAndWatch(qvhost::KeyInput& input, uint64_t window, const char* modifier, const char* key,
                   const qvhost::WindowPicture& before, qvhost::WindowPicture& after) {
  return input.PressWith(modifier, key) && Watch(window, before, after);
}

// What a person does with the keyboard and the mouse. Alt+L brings the
// Layout tab and puts the focus on its tool in the side strip; Up walks to
// the first tab and Down through every tab (a picture of each; an end is
// reached when the picture stops changing). Alt+L again; the page's first
// list (the duplex list) is clicked open, Down highlights its next choice
// and a click on that row takes it (a picture). Tab from the Layout tool
// passes the strip's later tools and reaches the button row, where OK's
// focus shows in the row's right half (OK comes before Cancel); Space
// presses it. The number of pictures saved, 0 when the window could not be
// driven.
int DriveSettingsWindow(qvhost::KeyInput& input, uint64_t window, const std::string& picture) {
  Wait(1500);  // the first page builds when shown
  qvhost::WindowPicture last, now;
  if (!qvhost::CaptureWindow(window, now) || !PressAndWatch(input, window, "Alt_L", "l", now, last)) return 0;
  // Without an end within 40 presses the keys went elsewhere (a value
  // stepped on and on): the walk failed.
  bool first = false;
  for (int i = 0; i < 40 && !first; ++i) {
    if (!PressAndWatch(input, window, nullptr, "Up", last, now)) return 0;
    first = now == last;
    if (!first) last = std::move(now);
  }
  if (!first) return 0;
  int saved = 0;
  bool end = false;
  for (int tab = 1; tab <= 40 && !end; ++tab) {
    if (qvhost::SavePng(last, PicturePath(picture, "tab" + std::to_string(tab)))) ++saved;
    if (!PressAndWatch(input, window, nullptr, "Down", last, now)) return 0;
    end = now == last;
    if (!end) last = std::move(now);
  }
  if (!end) return 0;
  // The page's lists take no keyboard focus from Tab, and their open list
  // takes no Return: the mouse opens the list and takes the choice.
  if (!PressAndWatch(input, window, "Alt_L", "l", last, now)) return 0;
  int x = 0, y = 0;
  const int scale = DesktopScale();
  if (!FindFirstList(now, scale, x, y) || !input.Click(window, x, y) || !Watch(window, now, last)) return 0;
  // Down highlights the next choice; a click on its row takes it.
  if (!PressAndWatch(input, window, nullptr, "Down", last, now)) return 0;
  int row = 0;
  if (!FindHighlightedRow(now, scale, x, y + 4 * scale, row)) return 0;
  if (qvhost::SavePng(now, PicturePath(picture, "choice"))) ++saved;
  // Inside the row, past the list's border.
  if (!input.Click(window, x + 10 * scale, row) || !Watch(window, now, last) || !qvhost::SavePng(last, picture))
    return 0;
  ++saved;
  // From the Layout tool Tab moves through the later tools to the button
  // row: OK, whose focus shows in the row's right half.
  if (!PressAndWatch(input, window, "Alt_L", "l", last, now)) return 0;
  last = std::move(now);
  bool onOk = false;
  for (int i = 0; i < 60 && !onOk; ++i) {
    if (!PressAndWatch(input, window, nullptr, "Tab", last, now)) return 0;
    onOk = Differs(last, now, 0.5, 0.93, 1.0, 1.0);
    last = std::move(now);
  }
  if (!onOk || !input.Press("space")) return 0;
  return saved;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ReadDescriptionDefaults(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
  if (!file) return pairs;
  static const char kPrefix[] = "*Default";
  char line[512];
  while (std::fgets(line, sizeof line, file)) {
    if (std::strncmp(line, kPrefix, sizeof kPrefix - 1) != 0) continue;
    const char* name = line + sizeof kPrefix - 1;
    const char* colon = std::strchr(name, ':');
    if (!colon || colon == name) continue;
    const char* value = colon + 1;
    while (*value == ' ' || *value == '\t') ++value;
    std::size_t length = std::strcspn(value, " \t\r\n");
    if (length == 0) continue;
    pairs.emplace_back(std::string(name, colon), std::string(value, length));
  }
  std::fclose(file);
  return pairs;
}

#define FN(name) QVHOST_FN(lib, name)

int RunDriverHost(const DriverHostOptions& options, std::FILE* out, std::FILE* err) {
  qvhost::Library lib;
  if (!lib.Load(options.library)) {
    std::fprintf(err, "qvdemo: cannot load %s: %s\n", options.library.c_str(), lib.Error().c_str());
    return 1;
  }
  int rc = 0;
  {
    qvhost::ServerData data(lib);
    std::string error;
    if (!data.Start(options.server, "Guest", "", options.workingFolder, 60, error)) {
      std::fprintf(err, "qvdemo: server data of %s: %s\n", options.server.c_str(), error.c_str());
      return 1;
    }
    std::fprintf(out, "Driver host: server data of %s arrived\n", options.server.c_str());
    uint64_t server = 0;
    if (FN(QV1_1BeginSession)(data.Table(), &server) != 0) {
      std::fprintf(err, "qvdemo: QV1_1BeginSession failed\n");
      FN(QV1_1EndSession)(server);
      FN(QV1_1DllEnd)();
      return 1;
    }
    // A driver's job: its description's defaults, then what the driver sets.
    std::vector<std::pair<std::string, std::string>> start = ReadDescriptionDefaults(options.description);
    const std::vector<std::pair<std::string, std::string>> own = {
        {"ID", "demo-1"}, {"title", "Brochure"}, {"num copies", "1"}, {"ZQDuplex", "None"}, {"PageSize", "Letter"}};
    for (const auto& p : own) {
      auto at = std::find_if(start.begin(), start.end(), [&](const auto& q) { return q.first == p.first; });
      if (at != start.end())
        at->second = p.second;
      else
        start.push_back(p);
    }
    KeyValueArray* job = qvhost::MakeArray(lib, start);
    FN(QV1_1SetJobKeyValues)(server, job);
    qvhost::FreeArray(lib, job);

    QVJobRecord record;
    std::memset(&record, 0, sizeof record);
    std::strncpy(record.title, "Brochure - job settings", sizeof record.title - 1);
    record.flags = QV_JOB_UNIT_MM;

    std::atomic<bool> driven{false};
    std::atomic<int> pictures{0};
    std::thread driver;
    if (!options.picture.empty()) {
      driver = std::thread([&] {
        qvhost::KeyInput input;
        const uint64_t window = input.FocusWindowTitled(record.title, 30000);
        if (!window) return;
        pictures = DriveSettingsWindow(input, window, options.picture);
        driven = pictures > 0;
        // A window that could not be driven is closed (a list first).
        if (!driven)
          for (int i = 0; i < 3; ++i) input.Press("Escape"), Wait(300);
      });
    }
    int32_t result = 1;
    std::fprintf(out, "Driver host: QV1_1OpenUI (host mode %d)\n", QV_HOST_DRIVER);
    std::fflush(out);
    FN(QV1_1OpenUI)(server, &record, QV_HOST_DRIVER, 0, &result);
    if (driver.joinable()) driver.join();
    std::fprintf(out, "Driver host: the window answered %d (%s)\n", result,
                 result == QV_UI_SAVED ? "OK, saved" : result == QV_UI_CANCELLED ? "cancelled" : "print or plan");
    if (!options.picture.empty()) {
      if (driven)
        std::fprintf(out, "Driver host: %d pictures of the window's tabs saved beside %s\n", pictures.load(),
                     options.picture.c_str());
      else
        rc = 1, std::fprintf(err, "qvdemo: the window could not be driven\n");
    }
    QVChar16* id = nullptr;
    KeyValueArray* pairs = nullptr;
    FN(QV1_1GetJobKeyValues)(server, 0, &id, &pairs);
    std::fprintf(out, "Job %s as the host reads it back:\n", qvhost::Utf8(id).c_str());
    void* block = id;
    FN(QV1_1Free)(&block);
    const std::map<std::string, std::string> values = qvhost::TakeArray(lib, pairs);
    for (const auto& p : values)
      if (!p.second.empty()) std::fprintf(out, "  %s = %s\n", p.first.c_str(), p.second.c_str());
    if (driven) {
      // The duplex list was changed in the window and OK pressed.
      const auto duplex = values.find("ZQDuplex");
      const std::string now = duplex == values.end() ? std::string() : duplex->second;
      if (result == QV_UI_SAVED && !now.empty() && now != "None") {
        std::fprintf(out, "Driver host: Duplex changed in the window: None -> %s\n", now.c_str());
      } else {
        rc = 1;
        std::fprintf(err, "qvdemo: the window's change of Duplex did not come back (%s)\n", now.c_str());
      }
    }
    FN(QV1_1EndSession)(server);
  }
  FN(QV1_1DllEnd)();
  return rc;
}

}  // namespace qvdemo
