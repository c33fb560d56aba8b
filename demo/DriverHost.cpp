#include "demo/DriverHost.h"

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "demo/HostDriver.h"
#include "demo/HostInput.h"

namespace qvdemo {
namespace {

std::string PicturePath(const std::string& base, const std::string& suffix) {
  const std::size_t dot = base.rfind(".png");
  return (dot == std::string::npos ? base : base.substr(0, dot)) + "-" + suffix + ".png";
}

void Wait(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// What a driven walk did last: the window it worked on, its last step and
// how many it took; told, with a picture of the window, when the walk runs
// out of time.
struct WalkTrace {
  std::atomic<uint64_t> window{0};
  std::atomic<const char*> step{nullptr};
  std::atomic<int> steps{0};
};
WalkTrace g_trace;

void Trace(uint64_t window, const char* step) {
  g_trace.window = window;
  g_trace.step = step;
  ++g_trace.steps;
}

// A driven window's walk that has not ended by its deadline ends the
// process with a message: a window that stopped taking input, or a loop of
// the library's that never returns, fails at once rather than hang. The
// message names the walk's last step; with a picture path, the window as
// it was then is saved there.
class WalkDeadline {
 public:
  WalkDeadline(std::FILE* err, int seconds, std::string what, std::string picture)
      : m_watcher([this, err, seconds, what = std::move(what), picture = std::move(picture)] {
          std::unique_lock<std::mutex> lock(m_mutex);
          if (m_ended.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_done; })) return;
          std::fprintf(err, "qvdemo: %s did not end within %d s; giving up\n", what.c_str(), seconds);
          if (const char* step = g_trace.step.load())
            std::fprintf(err, "qvdemo: its walk took %d steps, the last: %s\n", g_trace.steps.load(), step);
          const uint64_t window = g_trace.window.load();
          if (window && !picture.empty() && qvhost::SaveWindowPng(window, picture))
            std::fprintf(err, "qvdemo: the window as it was then: %s\n", picture.c_str());
          std::fflush(err);
          std::_Exit(1);
        }) {
    g_trace.window = 0;
    g_trace.step = nullptr;
    g_trace.steps = 0;
  }
  ~WalkDeadline() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_done = true;
    }
    m_ended.notify_all();
    m_watcher.join();
  }
  WalkDeadline(const WalkDeadline&) = delete;
  WalkDeadline& operator=(const WalkDeadline&) = delete;

 private:
  std::mutex m_mutex;
  std::condition_variable m_ended;
  bool m_done = false;
  std::thread m_watcher;
};

// The time a driven window has, from its opening to the job read back:
// 120 s, or the seconds QVDEMO_WALK_SECONDS gives (1 to 3600).
int WalkSeconds() {
  const char* text = std::getenv("QVDEMO_WALK_SECONDS");
  const int seconds = text ? std::atoi(text) : 0;
  return seconds >= 1 && seconds <= 3600 ? seconds : 120;
}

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

// The side strip's width: the run of its colour from the left edge at
// half the height; 0 when there is none or it fills half the picture.
int SideStripWidth(const qvhost::WindowPicture& p) {
  if (p.width < 100 || p.height < 100) return 0;
  const std::size_t row = static_cast<std::size_t>(p.height / 2) * p.width * 3;
  const unsigned char* dark = &p.rgb[row];
  int strip = 0;
  while (strip < p.width / 2 && std::equal(dark, dark + 3, &p.rgb[row + static_cast<std::size_t>(strip) * 3])) ++strip;
  return strip >= p.width / 2 ? 0 : strip;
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
  const int strip = SideStripWidth(p);
  if (strip == 0) return false;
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

// Waits (up to 8 s: a busy machine, a sanitized build, repaints late) for
// the window's picture to differ from `before`. An unchanged picture after
// that means the input did nothing. A changed one is taken once it has
// stayed the same for 150 ms (the rest of the repaint), or after about 2 s.
bool Watch(uint64_t window, const qvhost::WindowPicture& before, qvhost::WindowPicture& after) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  // Often at first, as most inputs show at once.
  for (int polls = 0; std::chrono::steady_clock::now() < end; ++polls) {
    Wait(polls < 10 ? 25 : 100);
    if (!qvhost::CaptureWindow(window, after)) return false;
    if (after != before) break;
  }
  if (after == before) return true;
  // Settled when the picture stays the same for 250 ms: a loaded machine
  // may pause between two parts of one repaint.
  qvhost::WindowPicture next;
  for (int i = 0, same = 0; i < 60 && same < 5; ++i) {
    Wait(50);
    if (!qvhost::CaptureWindow(window, next)) return false;
    same = next == after ? same + 1 : 0;
    std::swap(after, next);
  }
  return true;
}

// Waits until a window just shown has built its page: at least `least` ms,
// then until its picture stays the same for 400 ms (at most 15 s).
void Settle(uint64_t window, int least) {
  Wait(least);
  qvhost::WindowPicture last, next;
  if (!qvhost::CaptureWindow(window, last)) return;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  for (int same = 0; same < 4 && std::chrono::steady_clock::now() < end;) {
    Wait(100);
    if (!qvhost::CaptureWindow(window, next)) return;
    same = next == last ? same + 1 : 0;
    std::swap(last, next);
  }
}

// Presses the key and watches the window's picture change.
bool PressAndWatch(qvhost::KeyInput& input, uint64_t window, const char* modifier, const char* key,
                   const qvhost::WindowPicture& before, qvhost::WindowPicture& after) {
  Trace(window, key);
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
  Settle(window, 1500);  // the first page builds when shown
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
  // row: OK, whose focus shows in the row's right part (Help and Preview...
  // stand at its left).
  if (!PressAndWatch(input, window, "Alt_L", "l", last, now)) return 0;
  last = std::move(now);
  bool onOk = false;
  for (int i = 0; i < 60 && !onOk; ++i) {
    if (!PressAndWatch(input, window, nullptr, "Tab", last, now)) return 0;
    onOk = Differs(last, now, 0.6, 0.93, 1.0, 1.0);
    last = std::move(now);
  }
  if (!onOk || !input.Press("space")) return 0;
  return saved;
}

// Presses the key (with the modifier held) and watches the window: `shown`,
// the picture before, becomes the picture after and `before` the one it
// replaced. False when the key did not go in or the window could not be
// read.
bool Step(qvhost::KeyInput& input, uint64_t window, const char* modifier, const char* key,
          qvhost::WindowPicture& shown, qvhost::WindowPicture& before) {
  before = std::move(shown);
  return PressAndWatch(input, window, modifier, key, before, shown);
}

// The same after a click at the window's point.
bool ClickStep(qvhost::KeyInput& input, uint64_t window, int x, int y, qvhost::WindowPicture& shown,
               qvhost::WindowPicture& before) {
  before = std::move(shown);
  Trace(window, "a click");
  return input.Click(window, x, y) && Watch(window, before, shown);
}

// The rows where the pictures differ: false when they do not.
bool ChangedRows(const qvhost::WindowPicture& a, const qvhost::WindowPicture& b, int& top, int& bottom) {
  if (a.width != b.width || a.height != b.height) return false;
  const std::size_t row = static_cast<std::size_t>(a.width) * 3;
  top = -1;
  for (int y = 0; y < a.height; ++y)
    if (!std::equal(a.rgb.begin() + y * row, a.rgb.begin() + (y + 1) * row, b.rgb.begin() + y * row)) {
      if (top < 0) top = y;
      bottom = y;
    }
  return top >= 0;
}

// The columns where the pictures differ within the rows top to bottom.
void ChangedColumns(const qvhost::WindowPicture& a, const qvhost::WindowPicture& b, int top, int bottom, int& left,
                    int& right) {
  left = a.width;
  right = -1;
  const std::size_t row = static_cast<std::size_t>(a.width) * 3;
  for (int y = top; y <= bottom; ++y)
    for (int x = 0; x < a.width; ++x) {
      const std::size_t at = y * row + static_cast<std::size_t>(x) * 3;
      if (!std::equal(&a.rgb[at], &a.rgb[at] + 3, &b.rgb[at])) left = std::min(left, x), right = std::max(right, x);
    }
}

// Whether no viewable window has that title any more (within 8 s).
bool Closed(qvhost::KeyInput& input, const std::string& title) {
  for (int i = 0; i < 160; ++i) {
    const std::vector<std::string> titles = input.ViewableTitles();
    if (std::find(titles.begin(), titles.end(), title) == titles.end()) return true;
    Wait(50);
  }
  return false;
}

// The booklet wizard as a person opens it: Alt+L brings the Layout tab,
// Tab reaches the first layout choice (in the operator's window past the
// tab's Reset button first), Down twice picks Booklet (a picture). The
// booklet page's controls come next in the Tab order and its "Launch
// Wizard..." button, which stands above them, after them: Tab until a
// change shows above the first of them; Space opens the wizard (a picture
// of it), Escape closes it. The pictures saved, 0 when a step did not come
// about.
int OpenBookletWizard(qvhost::KeyInput& input, uint64_t window, const std::string& picture, bool operatorWindow) {
  // Which step did not come about, for the log of a failed run.
  auto fail = [](const char* step) {
    std::fprintf(stderr, "qvdemo: the booklet walk stopped at %s\n", step);
    return 0;
  };
  qvhost::WindowPicture shown, before;
  if (!qvhost::CaptureWindow(window, shown) || !Step(input, window, "Alt_L", "l", shown, before))
    return fail("Alt+L (the Layout tab)");
  for (int i = operatorWindow ? 2 : 1; i > 0; --i)
    if (!Step(input, window, nullptr, "Tab", shown, before)) return fail("Tab to the layout list");
  for (int i = 0; i < 2; ++i)
    if (!Step(input, window, nullptr, "Down", shown, before)) return fail("Down to Booklet");
  int saved = qvhost::SavePng(shown, PicturePath(picture, "booklet")) ? 1 : 0;
  int first = -1, top = 0, bottom = 0;
  bool onWizard = false;
  for (int i = 0; i < 40 && !onWizard; ++i) {
    if (!Step(input, window, nullptr, "Tab", shown, before) || !ChangedRows(before, shown, top, bottom))
      return fail("a Tab that showed no change");
    if (first < 0)
      first = top;
    else
      onWizard = top < first;
  }
  if (!onWizard || !input.Press("space")) return fail("the wizard's button");
  const uint64_t wizard = input.FocusWindowTitled("Booklet Maker", 10000);
  if (!wizard) return fail("the wizard's window");
  Settle(wizard, 800);  // its first page builds when shown
  if (qvhost::SaveWindowPng(wizard, PicturePath(picture, "wizard"))) ++saved;
  if (!input.Press("Escape") || !Closed(input, "Booklet Maker")) return fail("Escape on the wizard");
  return saved;
}

// The Summary's group arrows: the first column right of the side strip
// in which at least five marks of 4 to 14 points, darker than the list's
// face, stand one below the other; the column and the middle of each mark.
bool FindGroupArrows(const qvhost::WindowPicture& p, int& x, std::vector<int>& middles) {
  const int strip = SideStripWidth(p);
  if (strip <= 0) return false;
  auto dark = [&p](int px, int py) {
    const unsigned char* c = &p.rgb[(static_cast<std::size_t>(py) * p.width + px) * 3];
    return c[0] + c[1] + c[2] < 600;
  };
  for (x = strip + 2; x < strip + 40 && x < p.width; ++x) {
    middles.clear();
    for (int y = p.height / 6; y < p.height * 9 / 10;) {
      int run = 0;
      while (y + run < p.height && dark(x, y + run)) ++run;
      if (run >= 4 && run <= 14) middles.push_back(y + run / 2);
      y += run ? run : 1;
    }
    if (middles.size() >= 5) return true;
  }
  return false;
}

// The colour setup view as a person opens it from the operator's window:
// Alt+S brings the Summary tab, whose groups stand in the order of the
// tabs; a click on the arrow of the fifth, Color, opens it (a picture), and
// a click on the job's cell of its second row, the output profile (a
// colour-expert setting), opens the colour setup view's Advanced Edit (a
// picture of it); Escape closes it. The pictures saved, 0 when a step did
// not come about.
int OpenColourSetup(qvhost::KeyInput& input, uint64_t window, const std::string& picture) {
  qvhost::WindowPicture shown, before;
  if (!qvhost::CaptureWindow(window, shown) || !Step(input, window, "Alt_L", "s", shown, before)) return 0;
  int x = 0;
  std::vector<int> arrows;
  if (!FindGroupArrows(shown, x, arrows)) return 0;
  const int y = arrows[4];
  if (!ClickStep(input, window, x + 1, y, shown, before) || shown == before) return 0;
  int saved = qvhost::SavePng(shown, PicturePath(picture, "summary")) ? 1 : 0;
  // The output profile's row, two rows down; its job cell begins where
  // the labels' face ends, in the row's top padding.
  const int height = arrows[4] - arrows[3];
  const int row = y + 2 * height, top = row - height / 2 + 3;
  auto pixel = [&shown](int px, int py) { return &shown.rgb[(static_cast<std::size_t>(py) * shown.width + px) * 3]; };
  const unsigned char* labels = pixel(x + 10, top);
  int cell = x + 10;
  while (cell < shown.width - 30 && std::equal(labels, labels + 3, pixel(cell, top))) ++cell;
  if (cell >= shown.width - 30 || !input.Click(window, cell + 20, row)) return 0;
  const uint64_t view = input.FocusWindowTitled("Advanced Edit", 10000);
  if (!view) return 0;
  Settle(view, 800);
  if (qvhost::SaveWindowPng(view, PicturePath(picture, "colour"))) ++saved;
  if (!input.Press("Escape") || !Closed(input, "Advanced Edit")) return 0;
  return saved;
}

// The booklet wizard, in the operator's window also the colour setup
// view, then Cancel (Escape from the side strip). The pictures saved, 0
// when a step did not come about.
int OpenWindowsAndCancel(qvhost::KeyInput& input, uint64_t window, const std::string& picture, bool colour) {
  Settle(window, 1500);  // the first page builds when shown
  int saved = OpenBookletWizard(input, window, picture, colour);
  if (saved && colour) {
    const int more = OpenColourSetup(input, window, picture);
    saved = more ? saved + more : 0;
  }
  if (!saved || !input.PressWith("Alt_L", "l")) return 0;
  Wait(300);
  return input.Press("Escape") ? saved : 0;
}

// Job 0 as the host reads it: its id and its keys.
std::pair<std::string, std::map<std::string, std::string>> ReadJob(const qvhost::Library& lib, uint64_t server) {
  QVChar16* id = nullptr;
  KeyValueArray* pairs = nullptr;
  QVHOST_FN(lib, QV1_1GetJobKeyValues)(server, 0, &id, &pairs);
  std::string text = qvhost::Utf8(id);
  void* block = id;
  QVHOST_FN(lib, QV1_1Free)(&block);
  return {text, qvhost::TakeArray(lib, pairs)};
}

// The side strip's last tool: the lowest light mark (its label) in the
// strip's colour; false when the strip shows none.
bool FindLastTool(const qvhost::WindowPicture& p, int& x, int& y) {
  const int strip = SideStripWidth(p);
  if (strip == 0) return false;
  const unsigned char* dark = &p.rgb[static_cast<std::size_t>(p.height / 2) * p.width * 3];
  for (y = p.height - 1; y > 0; --y)
    for (x = 0; x < strip; ++x) {
      const unsigned char* c = &p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3];
      if (c[0] + c[1] + c[2] > dark[0] + dark[1] + dark[2] + 300) {
        x = strip / 2;
        y -= 5;  // inside the label's line
        return true;
      }
    }
  return false;
}

// The full window's simplified edition as a person chooses it: a click on
// the side strip's last tool, Preferences; Tab to its selected edition, Up
// to "Predefined settings" (a picture). It takes effect when the window is
// opened again.
int ChooseSimplifiedEdition(qvhost::KeyInput& input, uint64_t window, const std::string& picture) {
  qvhost::WindowPicture shown, before;
  int x = 0, y = 0;
  if (!qvhost::CaptureWindow(window, shown) || !FindLastTool(shown, x, y)) return 0;
  if (!ClickStep(input, window, x, y, shown, before) || shown == before) return 0;
  if (!Step(input, window, nullptr, "Tab", shown, before)) return 0;
  if (!Step(input, window, nullptr, "Up", shown, before) || shown == before) return 0;
  return qvhost::SavePng(shown, PicturePath(picture, "preferences")) ? 1 : 0;
}

// The office view's watermark list as a person uses it: Tab to the
// navigation's settings button and Space (its preset's settings); Tab on
// until the copies at the bottom take the focus. The last stop above them
// was "More...": a click on it shows the paper size and the watermark list
// below it (a picture). A click on the watermark list, the lowest of what
// appeared, opens it (a picture); Down and Return take its first
// watermark. The pictures saved, 0 when a step did not come about.
int ChooseOfficeWatermark(qvhost::KeyInput& input, uint64_t window, const std::string& picture) {
  qvhost::WindowPicture shown, before;
  if (!qvhost::CaptureWindow(window, shown)) return 0;
  int saved = qvhost::SavePng(shown, PicturePath(picture, "office")) ? 1 : 0;
  if (!Step(input, window, nullptr, "Tab", shown, before)) return 0;
  if (!Step(input, window, nullptr, "space", shown, before) || shown == before) return 0;
  const int bar = shown.height * 9 / 10;
  int top = 0, bottom = 0, linkTop = -1, linkBottom = -1, left = 0, right = 0;
  bool onCopies = false;
  for (int i = 0; i < 30 && !onCopies; ++i) {
    if (!Step(input, window, nullptr, "Tab", shown, before)) return 0;
    if (!ChangedRows(before, shown, top, bottom)) continue;
    onCopies = top > bar;
    if (!onCopies) {
      linkTop = top, linkBottom = bottom;
      ChangedColumns(before, shown, top, bottom, left, right);
    }
  }
  if (!onCopies || linkTop < 0 || right < left) return 0;
  if (!ClickStep(input, window, (left + right) / 2, (linkTop + linkBottom) / 2, shown, before) ||
      !ChangedRows(before, shown, top, bottom))
    return 0;
  if (qvhost::SavePng(shown, PicturePath(picture, "office-settings"))) ++saved;
  // The lowest list's face ends where the change above the copies' bar
  // ends; the middle of the changed columns is within it.
  const std::size_t row = static_cast<std::size_t>(shown.width) * 3;
  for (bottom = std::min(bottom, bar); bottom > top; --bottom)
    if (!std::equal(&shown.rgb[bottom * row], &shown.rgb[(bottom + 1) * row], &before.rgb[bottom * row])) break;
  ChangedColumns(before, shown, top, bottom, left, right);
  if (right <= left || !ClickStep(input, window, (left + right) / 2, bottom - 12, shown, before)) return 0;
  if (qvhost::SavePng(shown, PicturePath(picture, "office-watermarks"))) ++saved;
  // Return takes it and closes the list. A list left open would hold the
  // host's loop: a Return that shows nothing fails the walk, which closes it.
  if (!Step(input, window, nullptr, "Down", shown, before) || !Step(input, window, nullptr, "Return", shown, before) ||
      shown == before)
    return 0;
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

namespace {

// The printer's server begun for the host (QV1_1BeginSession) with the
// driver's job handed in: its description's defaults under the driver's
// own values, and the watermarks the driver keeps. Ended with the object.
class DriverServer {
 public:
  explicit DriverServer(const qvhost::Library& lib) : lib(lib), m_data(lib) {}
  ~DriverServer() {
    if (m_begun) FN(QV1_1EndSession)(index);
  }
  DriverServer(const DriverServer&) = delete;
  DriverServer& operator=(const DriverServer&) = delete;
  bool Begin(const DriverHostOptions& options, std::FILE* out, std::FILE* err) {
    const DemoPrinter& printer = options.printer;
    std::string error;
    if (!m_data.Start(printer.server, "Guest", "", options.workingFolder, 60, error)) {
      std::fprintf(err, "qvdemo: server data of %s: %s\n", printer.server.c_str(), error.c_str());
      return false;
    }
    std::fprintf(out, "Driver host: server data of %s arrived\n", printer.server.c_str());
    m_begun = true;
    if (FN(QV1_1BeginSession)(m_data.Table(), &index) != 0) {
      std::fprintf(err, "qvdemo: QV1_1BeginSession failed\n");
      return false;
    }
    std::vector<std::pair<std::string, std::string>> start =
        ReadDescriptionDefaults(options.descriptions + "/" + printer.description);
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
    FN(QV1_1SetJobKeyValues)(index, job);
    qvhost::FreeArray(lib, job);
    if (!printer.watermarks.empty()) {
      std::vector<std::pair<std::string, std::string>> marks;
      for (const std::string& w : printer.watermarks) marks.emplace_back(std::to_string(marks.size()), w);
      KeyValueArray* array = qvhost::MakeArray(lib, marks);
      FN(QV1_1SetWatermarks)(index, array);
      qvhost::FreeArray(lib, array);
    }
    return true;
  }
  // Job 0 as the host reads it back, printed.
  std::map<std::string, std::string> ReadBack(std::FILE* out) const {
    const auto [id, values] = ReadJob(lib, index);
    std::fprintf(out, "Job %s as the host reads it back:\n", id.c_str());
    for (const auto& p : values)
      if (!p.second.empty()) std::fprintf(out, "  %s = %s\n", p.first.c_str(), p.second.c_str());
    return values;
  }
  // How many watermarks job 0 holds.
  std::size_t Watermarks() const {
    KeyValueArray* marks = nullptr;
    FN(QV1_1GetWatermarks)(index, &marks);
    return qvhost::TakeArray(lib, marks).size();
  }

  const qvhost::Library& lib;
  uint64_t index = 0;

 private:
  qvhost::ServerData m_data;
  bool m_begun = false;
};

QVJobRecord JobRecord() {
  QVJobRecord record;
  std::memset(&record, 0, sizeof record);
  std::strncpy(record.title, "Brochure - job settings", sizeof record.title - 1);
  record.flags = QV_JOB_UNIT_MM;
  return record;
}

// QV1_1OpenUI's window in the host mode of the options. With a picture path
// the host drives it: on the booklet press it opens the windows and
// cancels, and the job must come back as it went in; on the others it
// changes the duplex list and saves, and the new value must come back.
int RunWindow(const qvhost::Library& lib, const DriverHostOptions& options, std::FILE* out, std::FILE* err) {
  DriverServer server(lib);
  if (!server.Begin(options, out, err)) return 1;
  const QVJobRecord record = JobRecord();
  const bool opens = options.printer.name == "booklet";
  // After Cancel the job must come back as it went in.
  const std::map<std::string, std::string> before = ReadJob(lib, server.index).second;
  std::atomic<bool> driven{false};
  std::atomic<int> pictures{0};
  std::thread driver;
  std::unique_ptr<WalkDeadline> deadline;
  if (!options.picture.empty()) {
    deadline = std::make_unique<WalkDeadline>(err, WalkSeconds(), "the window of " + options.printer.name,
                                              PicturePath(options.picture, "deadline"));
    driver = std::thread([&] {
      qvhost::KeyInput input;
      const uint64_t window = input.FocusWindowTitled(record.title, 30000);
      if (!window) return;
      pictures = opens ? OpenWindowsAndCancel(input, window, options.picture, options.hostMode == QV_HOST_OPD)
                       : DriveSettingsWindow(input, window, options.picture);
      driven = pictures > 0;
      // A window that could not be driven is closed (a list first).
      if (!driven)
        for (int i = 0; i < 3; ++i) input.Press("Escape"), Wait(300);
      // One that stays open takes no keys: the host gives up rather than
      // wait for it.
      if (!Closed(input, record.title) && !Closed(input, record.title)) {
        std::fprintf(err, "qvdemo: the window did not close; its keys went nowhere\n");
        std::fflush(err);
        std::_Exit(1);
      }
    });
  }
  int32_t result = 1;
  std::fprintf(out, "Driver host: QV1_1OpenUI (host mode %d) for %s\n", options.hostMode,
               options.printer.name.c_str());
  std::fflush(out);
  FN(QV1_1OpenUI)(server.index, &record, options.hostMode, 0, &result);
  if (driver.joinable()) driver.join();
  std::fprintf(out, "Driver host: the window answered %d (%s)\n", result,
               result == QV_UI_SAVED ? "OK, saved" : result == QV_UI_CANCELLED ? "cancelled" : "print or plan");
  int rc = 0;
  if (!options.picture.empty()) {
    if (driven)
      std::fprintf(out, "Driver host: %d pictures of the window saved beside %s\n", pictures.load(),
                   options.picture.c_str());
    else
      rc = 1, std::fprintf(err, "qvdemo: the window could not be driven\n");
  }
  const std::map<std::string, std::string> values = server.ReadBack(out);
  if (driven && opens) {
    if (result == QV_UI_CANCELLED && values == before) {
      std::fprintf(out, "Driver host: the job came back as it went in\n");
    } else {
      rc = 1;
      std::fprintf(err, "qvdemo: the cancelled window changed the job\n");
    }
  } else if (driven) {
    const auto duplex = values.find("ZQDuplex");
    const std::string now = duplex == values.end() ? std::string() : duplex->second;
    if (result == QV_UI_SAVED && !now.empty() && now != "None") {
      std::fprintf(out, "Driver host: Duplex changed in the window: None -> %s\n", now.c_str());
    } else {
      rc = 1;
      std::fprintf(err, "qvdemo: the window's change of Duplex did not come back (%s)\n", now.c_str());
    }
  }
  return rc;
}

// The window embedded in the host's own X window (host mode 6) on the
// library's GLib loop, twice over one server, as a driver opens its
// printing preferences again without ending the server: the second time
// shows the edition chosen on the Preferences tab the first time.
// Each stays until the window manager's close box is pressed or, with a
// picture path, until the host has driven it (first the simplified edition
// chosen, then the office view's first watermark, which must come back
// with all of the driver's); Term2 then hands the settings back to the job.
int RunEmbedded(const qvhost::Library& lib, const DriverHostOptions& options, std::FILE* out, std::FILE* err) {
  auto iterate = lib.Get<int(void*, int)>("g_main_context_iteration");
  const QVJobRecord job = JobRecord();
  qvhost::HostWindow host(760, 560, job.title);
  if (!host.Id() || !iterate) {
    std::fprintf(err, "qvdemo: the embedded window needs a display\n");
    return 1;
  }
  auto pump = [&](int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end)
      if (!iterate(nullptr, 0)) Wait(5);
  };
  QVHostRecord* record = lib.Get<decltype(::Init)>("Init")();
  if (!record || lib.Get<decltype(::Init2)>("Init2")(record, host.Id()) != 1) {
    std::fprintf(err, "qvdemo: Init2 refused the host's window\n");
    return 1;
  }
  int rc = 0, pictures = 0;
  // One server for both windows: a host opens its preferences again without
  // ending the server.
  DriverServer server(lib);
  if (!server.Begin(options, out, err)) rc = 1;
  for (int window = 0; window < 2 && rc == 0; ++window) {
    int32_t result = 1;
    std::fprintf(out, "Driver host: Run (host mode %d), window %d\n", QV_HOST_EMBEDDED, window + 1);
    std::fflush(out);
    std::unique_ptr<WalkDeadline> deadline;
    if (!options.picture.empty())
      deadline =
          std::make_unique<WalkDeadline>(err, WalkSeconds(), "the embedded window " + std::to_string(window + 1),
                                         PicturePath(options.picture, "deadline"));
    if (lib.Get<decltype(::Run)>("Run")(record, server.index, &job, QV_HOST_EMBEDDED, nullptr, &result) != 1) {
      std::fprintf(err, "qvdemo: Run showed no window\n");
      rc = 1;
    } else if (options.picture.empty()) {
      while (!host.CloseRequested()) pump(50);
    } else {
      pump(2000);  // the window builds when shown
      std::atomic<int> walked{-1};
      std::thread driver([&] {
        qvhost::KeyInput input;
        const bool focused = qvhost::FocusWindow(input, host.FirstChild());
        walked = !focused      ? 0
                 : window == 0 ? ChooseSimplifiedEdition(input, host.Id(), options.picture)
                               : ChooseOfficeWatermark(input, host.Id(), options.picture);
        // A walk that stopped halfway may have left a list open, whose loop
        // holds the host's: it is closed.
        if (focused && walked == 0)
          for (int i = 0; i < 2; ++i) input.Press("Escape"), Wait(300);
      });
      // Each step of a walk has its deadline.
      while (walked < 0) pump(20);
      driver.join();
      pump(300);
      if (walked > 0)
        pictures += walked;
      else
        rc = 1, std::fprintf(err, "qvdemo: the embedded window could not be driven\n");
    }
    lib.Get<decltype(::Term2)>("Term2")(record);
    const std::map<std::string, std::string> values = server.ReadBack(out);
    if (window == 1 && rc == 0 && !options.picture.empty()) {
      const auto chosen = values.find("ZQ_WATERMARK");
      const std::size_t kept = server.Watermarks();
      std::fprintf(out, "Driver host: %d pictures of the windows saved beside %s\n", pictures,
                   options.picture.c_str());
      if (chosen != values.end() && chosen->second == "1" && kept == options.printer.watermarks.size()) {
        std::fprintf(out, "Driver host: the office view's first watermark came back with all %zu\n", kept);
      } else {
        rc = 1;
        std::fprintf(err, "qvdemo: the office view's watermark did not come back (%s, %zu of %zu)\n",
                     chosen == values.end() ? "none" : chosen->second.c_str(), kept,
                     options.printer.watermarks.size());
      }
    }
  }
  lib.Get<decltype(::Term)>("Term")(record);
  return rc;
}

}  // namespace

int RunDriverHost(const DriverHostOptions& options, std::FILE* out, std::FILE* err) {
  qvhost::Library lib;
  if (!lib.Load(options.library)) {
    std::fprintf(err, "qvdemo: cannot load %s: %s\n", options.library.c_str(), lib.Error().c_str());
    return 1;
  }
  const int rc = options.embedded ? RunEmbedded(lib, options, out, err) : RunWindow(lib, options, out, err);
  FN(QV1_1DllEnd)();
  return rc;
}

}  // namespace qvdemo
