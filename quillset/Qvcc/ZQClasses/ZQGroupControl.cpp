#include "quillset/Qvcc/ZQClasses/ZQGroupControl.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "quillset/Qvcc/ZQClasses/ZQControl.h"
#include "quillset/Qvcc/ZQClasses/ZQPaneIds.h"
#include "quillset/Qvcc/ZQClasses/ZQTextPool.h"

namespace {

struct PaneId {
  const wchar_t* group;
  int32_t id;
  char letter;
};

const PaneId kFixedPanes[] = {{L"KDBasic", kPaneQuickAccess, 'Q'},         {L"KDSummary", kPaneSummary, 'S'},
                              {L"KDPrinterStatus", kPanePrinter, 'P'}, {L"KDAbout", kPaneAbout, 'A'},
                              {L"KDTools", kPaneTools, 'T'},         {L"KDPreference", kPanePreferences, 'E'}};

const PaneId kStandardPanes[] = {{L"KDJobInfo", kPaneJobInfo, 'J'},  {L"KDMedia", kPaneMedia, 'M'},   {L"KDLayout", kPaneLayout, 'L'},
                                 {L"KDColor", kPaneColor, 'R'},    {L"KDImage", kPaneImage, 'I'},   {L"KDFinishing", kPaneFinishing, 'F'},
                                 {L"KDVDP", kPaneVDP, 'V'},      {L"KDStamping", kPaneStamping, 'T'}, {L"KDOutput", kPaneOutput, 'U'},
                                 {L"KDTrap", kPaneTrap, 'Y'},     {L"KDWorkflow", kPaneWorkflow, 'K'}, {L"KDGale", kPaneGale, 'B'},
                                 {L"KDColorant", kPaneColorant, ' '}};

std::vector<String> Keys(std::initializer_list<const wchar_t*> keys) {
  std::vector<String> out;
  for (const wchar_t* k : keys) out.push_back(k);
  return out;
}

}  // namespace

bool ZQGroupControl::Group::IsFixedPane() const {
  for (const PaneId& p : kFixedPanes)
    if (p.id == id) return true;
  return false;
}

int ZQGroupControl::Group::IndexOf(Entry entry) const {
  for (size_t i = 0; i < members.size(); ++i)
    if (members[i] == entry) return static_cast<int>(i);
  return -1;
}

namespace {

// The text pool's fixed String of the text, or the text itself.
const String* FixedOr(const String& text) {
  const String* fixed = ZQTextPool::FindFixed(text);
  return fixed ? fixed : &text;
}

// A bit of the text's length and last character: a text whose bit a set of
// texts lacks is none of them.
std::uint64_t TextBit(const String& text) {
  const std::size_t n = text.length();
  const std::size_t last = n ? static_cast<std::size_t>(text.wc_str()[n - 1]) : 0;
  return std::uint64_t(1) << ((8 * n + last) & 63);
}

std::vector<ZQFixedKey> FixedKeys(std::initializer_list<const wchar_t*> keys) {
  std::vector<ZQFixedKey> out;
  out.reserve(keys.size());
  for (const wchar_t* k : keys) out.emplace_back(k);
  return out;
}

// The keys of the standard sub-panes with their hashes, built once.
struct SubPaneKeys {
  std::vector<ZQFixedKey> destination, notes, reporting, slip, mixedMedia, booklet;
};

// The bits of the sub-pane lists, the image-shift keys' last.
enum : std::uint8_t {
  kDestinationKeys = 1,
  kNotesKeys = 2,
  kReportingKeys = 4,
  kSlipKeys = 8,
  kMixedMediaKeys = 16,
  kBookletKeys = 32,
  kImageShiftKeys = 64
};

SubPaneKeys* BuildSubPaneKeys(bool standardLayout) {
  SubPaneKeys* k = new SubPaneKeys;
  k->destination = FixedKeys({L"*ZqnPrintTime", L"*ZQDestination"});
  if (standardLayout)
    for (const wchar_t* key : {L"*ZQDSFileName", L"*ZQDSPassword", L"*ZQDSUserName", L"*ZQDocServer"})
      k->destination.emplace_back(key);
  k->notes = FixedKeys({L"*Notes1", L"*Notes2", L"*Instruct", L"*DeptPassword", L"*Resume", L"*ZQPersUserID",
                        L"*ZQUserAuthName"});
  k->reporting = FixedKeys({L"*ZQControlBar", L"*ZQPostFlight", L"*ZQProgressives"});
  k->slip = FixedKeys({L"*ZQSlipsheet", L"*ZQSlipsheetTray", L"*ZQSlipsheetSize", L"*ZQMediaInterlv"});
  if (standardLayout)
    for (const wchar_t* key : {L"*ZQInterlvMedia", L"*ZQInterlvTray"}) k->slip.emplace_back(key);
  k->mixedMedia = FixedKeys({L"*ZQMMInUse"});
  k->booklet = FixedKeys({L"*ZQRIPBooklet", L"*ZQBMNumPage", L"*ZQBookCoverTray", L"*ZQBookCoverEnabled",
                          L"*ZQBookCoverInType", L"*ZQBookFrCover", L"*ZQBookBkCover", L"*ZQBookletCreep",
                          L"*ZQCentering", L"*ZQBookMargin", L"*ZQBookMarginFloatPoints", L"*ZQBookletReduce",
                          L"*ZQBookAutoSpine", L"*ZQBookSpine", L"*ZQBookSpineFloatPoints"});
  return k;
}

const SubPaneKeys& StandardSubPaneKeys(bool standardLayout) {
  static const SubPaneKeys* standard = BuildSubPaneKeys(true);
  static const SubPaneKeys* plain = BuildSubPaneKeys(false);
  return standardLayout ? *standard : *plain;
}

// The standard panes and sub-panes as texts, made once.
struct StandardLayoutTexts {
  struct Pane {
    String group;
    int32_t id;
    char letter;
  };
  struct SubPane {
    String group;
    StringPair nameTitle;
  };
  std::vector<Pane> panes;
  SubPane destination{L"KDJobInfo", StringPair(L"KDDestination", L"Destination")},
      notes{L"KDJobInfo", StringPair(L"KDJobInfo", L"Job Notes")},
      reporting{L"KDJobInfo", StringPair(L"KDReporting", L"Reporting")},
      slip{L"KDMedia", StringPair(L"KDSlipSheet", L"Slip Sheets")},
      mixedMedia{L"KDMedia", StringPair(L"KDMixedMedia", L"Mixed Media")},
      booklet{L"KDLayout", StringPair(L"KDBookletMaker", L"Booklet Maker")},
      imageShift{L"KDFinishing", StringPair(L"KDImageShift", L"Image Shift")};
  // The hashes of the panes' names and the text pool's fixed Strings of
  // them, in the order of `panes`.
  std::vector<std::uint32_t> paneHashes;
  std::vector<const String*> paneTexts;
  // The same Strings by address, open addressing: a String's pane is one
  // probe or two away, a free slot (null) ends the search.
  static constexpr std::size_t kPaneSlots = 32;
  alignas(64) std::array<const String*, kPaneSlots> slotText{};
  std::array<std::uint8_t, kPaneSlots> slotPane{};
  static std::size_t SlotOf(const String* text) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(text) * 0x9E3779B97F4A7C15ull) >> 59);
  }
  // The index in `panes` of the pane whose String is the text, or the
  // number of panes.
  std::size_t PaneOfText(const String* text) const {
    for (std::size_t i = SlotOf(text);; i = (i + 1) % kPaneSlots) {
      if (slotText[i] == text) return slotPane[i];
      if (!slotText[i]) return panes.size();
    }
  }
  // The image-shift keys with and without the flag setting, as texts and
  // with their hashes.
  std::vector<String> shiftWithFlag, shiftWithoutFlag;
  std::vector<ZQFixedKey> shiftKeysWithFlag, shiftKeysWithoutFlag;
  ZQFixedKey flagKey{L"*ZQImageFlag"};

  StandardLayoutTexts() {
    for (const PaneId& p : kStandardPanes) panes.push_back(Pane{p.group, p.id, p.letter});
    for (const Pane& p : panes) paneHashes.push_back(ZQTextHash(p.group.wc_str(), p.group.length()));
    for (const Pane& p : panes) paneTexts.push_back(FixedOr(p.group));
    for (std::size_t pane = 0; pane < paneTexts.size(); ++pane) {
      std::size_t i = SlotOf(paneTexts[pane]);
      while (slotText[i]) i = (i + 1) % kPaneSlots;
      slotText[i] = paneTexts[pane];
      slotPane[i] = static_cast<std::uint8_t>(pane);
    }
    shiftWithFlag.push_back(L"*ZQImageFlag");
    shiftWithoutFlag.push_back(String());
    for (const wchar_t* k : {L"*ZQImageAlign", L"*ZQImageUnit", L"*ZQImageFrontX", L"*ZQImageFrontY",
                             L"*ZQImageBackX", L"*ZQImageBackY"}) {
      shiftWithFlag.push_back(k);
      shiftWithoutFlag.push_back(k);
    }
    for (const String& k : shiftWithFlag) shiftKeysWithFlag.emplace_back(k.wc_str());
    for (const String& k : shiftWithoutFlag) shiftKeysWithoutFlag.emplace_back(k.wc_str());
  }
};

const StandardLayoutTexts& LayoutTexts() {
  static const StandardLayoutTexts* const texts = new StandardLayoutTexts;
  return *texts;
}

}  // namespace

// The renames and key placements are the same for every model of a layout:
// they are built once and only read.
struct ZQGroupLayoutTables {
  std::vector<StringPair> subGroupAliases;  // (group, sub-group)
  std::uint64_t aliasBits = 0;              // TextBit of every sub-group of them
  std::vector<StringPair> keyGroups;        // (group, key)
  std::vector<StringPair> hiddenKeys;       // (group, key)
  // What the layout does with a key: its group (the first pair of
  // keyGroups of the key), whether it is hidden, and the sub-pane lists
  // that name it; one look-up for a registered key.
  struct KeyPlace {
    std::wstring_view key;
    const String* group;
    bool hidden;
    std::uint8_t subPanes;
  };
  struct KeyPlaceText {
    std::wstring_view operator()(const KeyPlace* p) const { return p->key; }
  };
  std::vector<KeyPlace> keyPlaces;
  ZQKeyIndex<KeyPlace*, KeyPlaceText> placeOfKey;
  std::vector<StringPair> linkedKeys;       // (table key, alias key)
  std::vector<StringPair> standardGroups;   // (name, title) of a new model
  std::vector<String> fixedPaneNames;       // of kFixedPanes, in its order
  // The names of both as the text pool's fixed Strings (those the settings
  // of the panes hold), in the same orders.
  std::vector<const String*> standardGroupTexts, fixedPaneTexts;
};

namespace {

typedef ZQGroupLayoutTables LayoutTables;

// The place of the key, made when there is none.
LayoutTables::KeyPlace& PlaceOf(LayoutTables* t, std::wstring_view key) {
  if (LayoutTables::KeyPlace* const* p = t->placeOfKey.find(key)) return **p;
  // Room for every key was made first: the index's places do not move.
  t->keyPlaces.push_back(LayoutTables::KeyPlace{key, nullptr, false, 0});
  t->placeOfKey.emplace(&t->keyPlaces.back());
  return t->keyPlaces.back();
}

void BuildKeyPlaces(LayoutTables* t, bool standardLayout) {
  const SubPaneKeys& k = StandardSubPaneKeys(standardLayout);
  const std::vector<ZQFixedKey>& shift = LayoutTexts().shiftKeysWithFlag;
  const std::pair<const std::vector<ZQFixedKey>*, std::uint8_t> lists[] = {
      {&k.destination, kDestinationKeys}, {&k.notes, kNotesKeys},     {&k.reporting, kReportingKeys},
      {&k.slip, kSlipKeys},               {&k.mixedMedia, kMixedMediaKeys}, {&k.booklet, kBookletKeys},
      {&shift, kImageShiftKeys}};
  std::size_t n = t->keyGroups.size() + t->hiddenKeys.size();
  for (const auto& l : lists) n += l.first->size();
  t->keyPlaces.reserve(n);
  t->placeOfKey.reserve(n);
  for (const StringPair& kg : t->keyGroups) {
    LayoutTables::KeyPlace& p = PlaceOf(t, std::wstring_view(kg.value.wc_str(), kg.value.length()));
    if (!p.group) p.group = &kg.key;
  }
  for (const StringPair& h : t->hiddenKeys)
    if (h.key.empty()) PlaceOf(t, std::wstring_view(h.value.wc_str(), h.value.length())).hidden = true;
  for (const auto& l : lists)
    for (const ZQFixedKey& key : *l.first) PlaceOf(t, key.View()).subPanes |= l.second;
}

LayoutTables* BuildLayoutTables(bool standardLayout) {
  LayoutTables* t = new LayoutTables;
  for (const PaneId& p : kFixedPanes) t->fixedPaneNames.push_back(p.group);
  for (const String& name : t->fixedPaneNames) t->fixedPaneTexts.push_back(FixedOr(name));
  t->subGroupAliases.push_back(StringPair(L"KDMedia", L"KDPaperSource"));
  t->subGroupAliases.push_back(StringPair(L"KDColor", L"KDHuecraft"));
  if (standardLayout) {
    static const wchar_t* const kAliases[][2] = {{L"KDJobInfo", L"KDDestination"},  {L"KDJobInfo", L"KDZQNotes"},
                                                 {L"KDJobInfo", L"Notes"},          {L"KDJobInfo", L"KDQualityControl"},
                                                 {L"KDFinishing", L"KDImageShift"}, {L"KDVDP", L"KDDatavane"},
                                                 {L"KDColor", L"ZQVVHuecraft"},     {L"KDImage", L"KDImageQuality"}};
    for (const auto& a : kAliases) t->subGroupAliases.push_back(StringPair(a[0], a[1]));
  }
  for (const StringPair& a : t->subGroupAliases) t->aliasBits |= TextBit(a.value);
  if (!standardLayout) {
    BuildKeyPlaces(t, false);
    return t;
  }
  struct KeyGroup {
    const wchar_t* group;
    std::vector<String> keys;
  };
  const KeyGroup keyGroups[] = {
      {L"KDJobInfo", Keys({L"*ZQPrange", L"*ZQPageRange"})},
      {L"KDMedia", Keys({L"*ZQCover", L"*ZQCoverMedia", L"*ZQCoverTray"})},
      {L"KDLayout", Keys({L"*ZQCreep", L"*ZQBooklet", L"*ZQBookletCreep", L"*ZQBookletReduce", L"*ZQCentering",
                          L"*ZQMargin", L"*ZQManualDuplex", L"*ZQImageArea", L"*ZQDuplex", L"*ZQCopierBooklet",
                          L"*ZQRIPBooklet", L"*ZQFitToPrint", L"*ZQAutoScaling"})},
      {L"KDVDP", Keys({L"*ZQCreateMaster", L"*ZQUseMaster", L"*ZQPrintMaster", L"*ZQPPTSlide"})},
      {L"KDColor", Keys({L"*ZQTrapping"})},
      {L"KDImage", Keys({L"*ZQColorSelectC", L"*ZQColorSelectM", L"*ZQColorSelectY", L"*ZQColorSelectK",
                         L"*ZQPowerForm", L"*ZQBrightness", L"*ZQTextGfxQual", L"*ZQResolution", L"*ZQPlotMode",
                         L"*ZQTonerReduce", L"*ZQSharpness", L"*ZQPrintMode", L"*ZQNoiseSource", L"*ZQScreenMethod",
                         L"*ZQHTScreen", L"*ZQLineControl", L"*ZQInkSystem", L"*ZQImageSmooth", L"*ZQImageEnhance",
                         L"*ZQTonerSave", L"*BitsPerPixel", L"*ZQHTText", L"*ZQEngScreenTag", L"*ZQHTImages",
                         L"*ZQHTGraphics", L"*ZQCopierMode", L"*ZQRefine", L"*ZQCompression", L"*ZQScreenSwitch",
                         L"*ZQDensity"})}};
  for (const KeyGroup& kg : keyGroups)
    for (const String& k : kg.keys) t->keyGroups.push_back(StringPair(kg.group, k));
  for (const wchar_t* k : {L"*ZQRGBOtherGamma", L"*ZQRGBOtherWtPt", L"*ZQRGBOtherPhos"})
    t->hiddenKeys.push_back(StringPair(String(), k));
  BuildKeyPlaces(t, true);
  t->linkedKeys = {StringPair(L"*ZQPunchEdge", L"*ZQPunch"), StringPair(L"*ZQPunchHoleType", L"*ZQPunchEdge"),
                   StringPair(L"*ZQHTScreen", L"*ZQScreen")};
  static const wchar_t* const kGroups[][2] = {{L"KDJobInfo", L"Job Info"},   {L"KDMedia", L"Media"},
                                              {L"KDLayout", L"Layout"},      {L"KDColor", L"Color"},
                                              {L"KDImage", L"Image"},        {L"KDFinishing", L"Finishing"},
                                              {L"KDVDP", L"VDP"},            {L"KDStamping", L"Stamping"},
                                              {L"ZQPPInstallableOptions", L"Installable Options"}};
  for (const auto& g : kGroups) t->standardGroups.push_back(StringPair(g[0], g[1]));
  for (const StringPair& g : t->standardGroups) t->standardGroupTexts.push_back(FixedOr(g.key));
  return t;
}

const LayoutTables& Tables(bool standardLayout) {
  // Both made at the first call: a later one reads a single guard.
  static const LayoutTables* const kTables[] = {BuildLayoutTables(false), BuildLayoutTables(true)};
  return *kTables[standardLayout ? 1 : 0];
}

}  // namespace

ZQGroupControl::ZQGroupControl(bool standardLayout)
    : m_bStandardLayout(standardLayout), m_layout(Tables(standardLayout)) {
  const LayoutTables& t = m_layout;
  const std::vector<StringPair>& groups = t.standardGroups;
  m_vGroups.reserve(groups.size() + 3);
  if (!standardLayout) return;
  const size_t n = groups.size();
  for (size_t i = 0; i < n; ++i) m_vGroups.emplace_back(&m_memberBlocks, *t.standardGroupTexts[i], groups[i].value);
}

ZQGroupControl::~ZQGroupControl() = default;

ZQGroupControl::Group* ZQGroupControl::FindGroup(const String& name) {
  return const_cast<Group*>(static_cast<const ZQGroupControl*>(this)->FindGroup(name));
}

const ZQGroupControl::Group* ZQGroupControl::FindGroup(const String& name) const {
  // A group's shared name String (a fixed text, which settings hold as their
  // group's name) is found by its address; the names are distinct texts.
  for (const Group& g : m_vGroups)
    if (g.name.IsShared(name)) return &g;
  for (const Group& g : m_vGroups)
    if (ZQSameText(g.name.str(), name)) return &g;
  return nullptr;
}

ZQGroupControl::Controls::iterator ZQGroupControl::Position(const String& key) {
  return std::lower_bound(m_vControls.begin(), m_vControls.end(), key, ControlKeyLess());
}

namespace {

// KeyOrder from the first different characters on, one of them at or past
// the surrogates.
[[gnu::noinline]] int UnitsOrder(const wchar_t* x, std::size_t n, const wchar_t* y, std::size_t m) {
  if (ZQKeyLess::UnitsLess(x, n, y, m)) return -1;
  return ZQKeyLess::UnitsLess(y, m, x, n) ? 1 : 0;
}

// KeyOrder from character i on, which differs.
inline int OrderAt(const wchar_t* x, std::size_t n, const wchar_t* y, std::size_t m, std::size_t i) {
  const std::uint32_t cx = static_cast<std::uint32_t>(x[i]), cy = static_cast<std::uint32_t>(y[i]);
  // Texts of characters below the surrogates compare as their characters.
  if (cx < 0xD800 && cy < 0xD800) return cx < cy ? -1 : 1;
  return UnitsOrder(x + i, n - i, y + i, m - i);
}

// ZQKeyLess's order of two keys in one pass: below 0 when a lies before b, 0
// when the order does not tell them apart, above 0 when a lies after b.
int KeyOrder(const String& a, const String& b) {
  const wchar_t* x = a.wc_str();
  const wchar_t* y = b.wc_str();
  const std::size_t n = a.length(), m = b.length();
  const std::size_t k = n < m ? n : m;
  const std::size_t i = ZQFirstDifference(x, y, k);
  if (i < k) return OrderAt(x, n, y, m, i);
  return n < m ? -1 : n > m ? 1 : 0;
}

}  // namespace

bool ZQGroupControl::RegisterControl(ZQControl* control, bool atFront) {
  if (!control) return false;
  // A key is registered once: a second control for it is refused, so that no
  // group lists the key twice and every control has exactly one owner. So is
  // a key that the key order does not tell apart from a registered one: the
  // controls in key order could not hold both.
  const String& key = control->GetKey();
  const std::size_t n = m_vControls.size();
  // Settings come mostly in the order of their keys, or next to the last
  // one: the place after the last one's is tried first. Failing that, the
  // place is found by halving on the side of the last one the key lies. The
  // keys are in strict order, so the key is refused exactly when one it is
  // compared with on the way is not told apart from it.
  const std::size_t last = m_uLastPlace;
  std::size_t lo = 0, hi = n;
  bool next = false;
  if (last < n) {
    const int atLast = KeyOrder(m_vControls[last]->GetKey(), key);
    if (atLast == 0) return false;
    if (atLast < 0) {
      lo = last + 1;
      if (lo == n) {
        next = true;
      } else {
        const int atNext = KeyOrder(key, m_vControls[lo]->GetKey());
        if (atNext == 0) return false;
        if (atNext < 0)
          next = true;
        else
          ++lo;
      }
    } else {
      hi = last;
    }
  }
  if (!next) {
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      const int order = KeyOrder(m_vControls[mid]->GetKey(), key);
      if (order == 0) return false;
      if (order < 0)
        lo = mid + 1;
      else
        hi = mid;
    }
  }
  const std::size_t place = lo;
  // The key is hashed once (a fixed key's hash is kept), for the layout's
  // placement and the index.
  const std::wstring_view view(key.wc_str(), key.length());
  const std::uint32_t hash = ZQTextPool::Hash(key);
  LayoutTables::KeyPlace* const* found = m_layout.placeOfKey.find(view, hash);
  const LayoutTables::KeyPlace* layoutPlace = found ? *found : nullptr;
  if (layoutPlace && layoutPlace->group) {
    control->SetGroupName(*layoutPlace->group);
  } else if (m_layout.aliasBits & TextBit(control->GetGroupName())) {
    for (const StringPair& alias : m_layout.subGroupAliases) {
      if (ZQSameText(alias.value, control->GetGroupName())) {
        control->SetGroupName(alias.key);
        break;
      }
    }
  }
  if (layoutPlace) {
    // Hidden keys (the standard layout's only).
    if (layoutPlace->hidden) {
      control->m_bHiddenInDriver = true;
      control->m_bResettable = false;
    }
    m_uSubPaneKeys |= layoutPlace->subPanes;
  }
  ++m_uRegistrations;
  // Room for the settings a model makes itself and a small description's
  // first.
  if (m_vControls.capacity() == 0) m_vControls.reserve(16);
  m_vControls.emplace(m_vControls.begin() + static_cast<std::ptrdiff_t>(place), control);
  m_uLastPlace = place;
  // No registered key is the same text: the key order told them apart.
  m_mapIndex.EmplaceAbsent(control, hash);
  AddEntryToGroup(control, atFront);
  return true;
}

ZQResult ZQGroupControl::RemoveControl(const String& key) {
  Entry entry = FindControl(key);
  if (!entry) return ZQ_FAILED;
  ++m_uRegistrations;
  RemoveEntryFromGroup(entry);
  m_mapIndex.erase(EntryKey()(entry));
  m_vControls.erase(Position(entry->GetKey()));
  return ZQ_OK;
}

std::unique_ptr<ZQControl> ZQGroupControl::ReplaceControl(ZQControl* control, std::unique_ptr<ZQControl> newControl) {
  if (!control) return newControl;
  const Group* g = FindGroup(control->GetGroupName());
  if (!g || g->IndexOf(control) < 0) return newControl;
  return Swap(control, std::move(newControl));
}

std::unique_ptr<ZQControl> ZQGroupControl::Swap(Entry entry, std::unique_ptr<ZQControl> newControl) {
  if (!entry || !newControl || !ZQSameText(newControl->GetKey(), entry->GetKey())) return newControl;
  const Controls::iterator at = Position(entry->GetKey());
  if (at == m_vControls.end() || at->get() != entry) return newControl;
  ZQControl* added = newControl.get();
  ++m_uRegistrations;
  m_mapIndex.erase(EntryKey()(entry));
  // The same key: the new control takes the old one's place.
  at->swap(newControl);
  m_mapIndex.emplace(added);
  for (Group& g : m_vGroups) std::replace(g.members.begin(), g.members.end(), entry, added);
  return newControl;
}

ZQResult ZQGroupControl::AddGroup(const StringPair& nameTitle, bool atFront) {
  return AddGroupRecord(ResolvePaneName(nameTitle.key), nameTitle.value, atFront);
}

ZQResult ZQGroupControl::AddGroup(const String& name, const String& title, bool atFront) {
  return AddGroupRecord(ResolvePaneName(name), title, atFront);
}

ZQResult ZQGroupControl::AddGroupRecord(const String& name, const String& title, bool atFront) {
  if (Group* g = FindGroup(name)) {
    g->title = title;
    return ZQ_OK;
  }
  Group g(&m_memberBlocks);
  // A pane name or title the model knows is shared; any other text is
  // copied.
  const String* fixed = ZQTextPool::FindFixed(name);
  if (fixed)
    g.name = GroupText::Shared(*fixed);
  else
    g.name = name;
  const String* fixedTitle = ZQSameText(title, name) ? fixed : ZQTextPool::FindFixed(title);
  if (fixedTitle)
    g.title = GroupText::Shared(*fixedTitle);
  else
    g.title = title;
  if (atFront)
    m_vGroups.insert(m_vGroups.begin(), std::move(g));
  else
    m_vGroups.push_back(std::move(g));
  return ZQ_OK;
}

ZQResult ZQGroupControl::AddFixedPane(int32_t id, const String& title, bool atFront) {
  const std::vector<String>& names = Tables(m_bStandardLayout).fixedPaneNames;
  for (size_t i = 0; i < std::size(kFixedPanes); ++i) {
    const PaneId& p = kFixedPanes[i];
    if (p.id != id) continue;
    const String& name = names[i];
    if (Group* g = FindGroup(name)) {
      g->title = title;
    } else {
      Group added(&m_memberBlocks);
      added.name = GroupText::Shared(*Tables(m_bStandardLayout).fixedPaneTexts[i]);
      added.title = title;
      m_vGroups.insert(atFront ? m_vGroups.begin() : m_vGroups.end(), std::move(added));
    }
    SetGroupIdAndLetter(name, p.id, p.letter);
    return ZQ_OK;
  }
  return ZQ_FAILED;
}

void ZQGroupControl::RemoveGroup(const String& group) {
  for (size_t i = 0; i < m_vGroups.size(); ++i) {
    if (m_vGroups[i].name.str() != group) continue;
    std::vector<Entry> members(m_vGroups[i].members.begin(), m_vGroups[i].members.end());
    m_vGroups.erase(m_vGroups.begin() + static_cast<std::ptrdiff_t>(i));
    DeleteEntries(members);
    return;
  }
}

int ZQGroupControl::FindGroupIndex(const String& group) const {
  for (size_t i = 0; i < m_vGroups.size(); ++i)
    if (ZQSameText(m_vGroups[i].name.str(), group)) return static_cast<int>(i);
  return -1;
}

int ZQGroupControl::GroupIndexOfControl(const ZQControl* control) const {
  return control ? FindGroupIndex(control->GetGroupName()) : -1;
}

ZQResult ZQGroupControl::GetGroupId(const String& group, int32_t& id) const {
  const Group* g = FindGroup(group);
  if (!g) return ZQ_FAILED;
  id = g->id;
  return ZQ_OK;
}

char ZQGroupControl::GetGroupLetter(const String& group) const {
  const Group* g = FindGroup(group);
  return g ? g->letter : 0;
}

void ZQGroupControl::SetGroupIdAndLetter(const String& group, int32_t id, char letter) {
  if (Group* g = FindGroup(group)) {
    g->id = id;
    g->letter = letter;
  }
}

ZQResult ZQGroupControl::SetGroupTitle(const String& group, const String& title) {
  Group* g = FindGroup(group);
  if (!g) return ZQ_FAILED;
  g->title = title;
  return ZQ_OK;
}

ZQResult ZQGroupControl::GetGroupOfKey(const String& key, String& group) const {
  ZQControl* c = FindControl(key);
  if (!c || !FindGroup(c->GetGroupName())) return ZQ_FAILED;
  group = c->GetGroupName();
  return ZQ_OK;
}

ZQResult ZQGroupControl::GetGroupKeys(const String& group, std::vector<String>& keys, bool onlyOutsideSubGroups) const {
  const Group* g = FindGroup(group);
  if (!g) return ZQ_FAILED;
  for (Entry e : g->members) {
    if (onlyOutsideSubGroups && !e->GetSubGroupName().empty()) continue;
    keys.push_back(e->GetKey());
  }
  return ZQ_OK;
}

void ZQGroupControl::GetGroupSettingKeys(const String& group, std::vector<String>& keys, bool withInstallable) const {
  const Group* g = FindGroup(group);
  if (!g || (!withInstallable && group == L"ZQPPInstallableOptions")) return;
  for (Entry e : g->members)
    if (e->GetKind() != ZQControl::kPlain) keys.push_back(e->GetKey());
}

void ZQGroupControl::GetAllKeys(std::vector<String>& keys, bool withInstallable) const {
  for (const Group& g : m_vGroups) GetGroupSettingKeys(g.name, keys, withInstallable);
}

void ZQGroupControl::GetKeysWithFlag(std::vector<String>& keys, const String& flag) const {
  for (const std::unique_ptr<ZQControl>& c : m_vControls)
    if (c->HasFlag(flag)) keys.push_back(c->GetKey());
}

void ZQGroupControl::CollectControls(std::vector<ZQControl*>& controls) const {
  for (const Group& g : m_vGroups)
    controls.insert(controls.end(), g.members.begin(), g.members.end());
}

void ZQGroupControl::GetRegisteredControls(std::vector<ZQControl*>& controls) const {
  controls.reserve(controls.size() + m_vControls.size());
  for (const std::unique_ptr<ZQControl>& c : m_vControls) controls.push_back(c.get());
}

bool ZQGroupControl::IsMemberHidden(Entry entry) const { return entry->m_bHiddenInDriver; }

void ZQGroupControl::GetDisplayGroups(std::vector<StringPair>& groups, bool withFixedPanes) const {
  for (const Group& g : m_vGroups) {
    if (g.IsFixedPane()) {
      if (withFixedPanes) groups.push_back(StringPair(g.name, g.title));
      continue;
    }
    for (Entry e : g.members) {
      if (!IsMemberHidden(e)) {
        groups.push_back(StringPair(g.name, g.title));
        break;
      }
    }
  }
}

ZQResult ZQGroupControl::AddSubGroup(const String& group, const StringPair& nameTitle, const String& parent) {
  Group* g = FindGroup(ResolvePaneName(group));
  if (!g) return ZQ_FAILED;
  g->subGroups.push_back(SubGroup{nameTitle.key, nameTitle.value, parent});
  m_bSubGroupsAdded = true;
  return ZQ_OK;
}

ZQResult ZQGroupControl::HasSubGroup(const String& group, const String& subGroup) const {
  const Group* g = FindGroup(group);
  if (!g) return ZQ_FAILED;
  for (const SubGroup& s : g->subGroups)
    if (s.name == subGroup) return ZQ_OK;
  return ZQ_FAILED;
}

void ZQGroupControl::GetSubGroups(const String& group, std::vector<StringPair>& subGroups) const {
  const Group* g = FindGroup(group);
  if (!g) return;
  for (const SubGroup& s : g->subGroups) {
    for (Entry e : g->members) {
      if (!IsMemberHidden(e) && e->GetSubGroupName() == s.name) {
        subGroups.push_back(StringPair(s.name, s.title));
        break;
      }
    }
  }
}

ZQResult ZQGroupControl::GetSubGroupTitle(const String& group, const String& subGroup, String& title) const {
  const Group* g = FindGroup(group);
  if (!g) return ZQ_FAILED;
  for (const SubGroup& s : g->subGroups) {
    if (s.name == subGroup) {
      title = s.title;
      break;
    }
  }
  return ZQ_OK;
}

ZQResult ZQGroupControl::SetSubGroupTitle(const String& group, const String& subGroup, const String& title) {
  Group* g = FindGroup(group);
  if (!g) return ZQ_FAILED;
  for (SubGroup& s : g->subGroups) {
    if (s.name == subGroup) {
      s.title = title;
      break;
    }
  }
  return ZQ_OK;
}

String ZQGroupControl::GetSubGroupParent(const String& group, const String& subGroup) const {
  const Group* g = FindGroup(group);
  if (!g) return String();
  for (const SubGroup& s : g->subGroups)
    if (s.name == subGroup) return s.parent;
  return String();
}

ZQResult ZQGroupControl::GetSubGroupKeys(const String& group, const String& subGroup, std::vector<String>& keys) const {
  const Group* g = FindGroup(group);
  if (!g) return ZQ_FAILED;
  for (Entry e : g->members)
    if (e->GetSubGroupName() == subGroup) keys.push_back(e->GetKey());
  return ZQ_OK;
}

ZQResult ZQGroupControl::GetSubGroupOfKey(const String& key, String& group, StringPair& subGroup) const {
  ZQControl* c = FindControl(key);
  if (!c || !FindGroup(c->GetGroupName())) return ZQ_FAILED;
  group = c->GetGroupName();
  std::vector<StringPair> visible;
  GetSubGroups(group, visible);
  for (const StringPair& s : visible) {
    if (s.key.CmpNoCase(c->GetSubGroupName()) == 0) {
      subGroup = s;
      return ZQ_OK;
    }
  }
  return ZQ_FAILED;
}

template <typename Keys>
ZQResult ZQGroupControl::AssignToSubGroup(const String& group, const StringPair& nameTitle, const Keys& keys) {
  if (keys.empty()) return ZQ_FAILED;
  bool any = false;
  for (const auto& key : keys) {
    ZQControl* c = FindControl(key);
    if (!c) continue;
    any = true;
    if (!ZQSameText(c->GetGroupName(), group)) {
      RemoveEntryFromGroup(c);
      c->SetGroupName(group);
      if (Group* g = FindGroup(group)) g->members.push_back(c);
    }
    c->SetSubGroupName(nameTitle.key);
  }
  if (!any) return ZQ_FAILED;
  AddSubGroup(group, nameTitle, String());
  return ZQ_OK;
}

ZQResult ZQGroupControl::AssignKeysToSubGroup(const String& group, const StringPair& nameTitle,
                                              const std::vector<String>& keys) {
  return AssignToSubGroup(group, nameTitle, keys);
}

ZQResult ZQGroupControl::ApplyStandardLayout() {
  const StandardLayoutTexts& t = LayoutTexts();
  // One walk over the groups, each name hashed once: each pane's id goes to
  // the first group of its name. A group that holds a pane's fixed String
  // is found by its address; any other fixed text of the pool is no pane's
  // name (no fixed text is held twice).
  std::array<bool, std::size(kStandardPanes)> placed{};
  for (Group& g : m_vGroups) {
    const String& name = g.name.str();
    const size_t pane = t.PaneOfText(&name);
    if (pane < t.panes.size()) {
      if (!placed[pane]) {
        placed[pane] = true;
        g.id = t.panes[pane].id;
        g.letter = t.panes[pane].letter;
      }
      continue;
    }
    if (ZQTextPool::IsFixed(name)) continue;
    const std::uint32_t h = ZQTextHash(name.wc_str(), name.length());
    for (size_t i = 0; i < t.panes.size(); ++i) {
      if (t.paneHashes[i] != h || placed[i] || !ZQSameText(t.panes[i].group, name)) continue;
      placed[i] = true;
      g.id = t.panes[i].id;
      g.letter = t.panes[i].letter;
      break;
    }
  }
  if (m_bSubGroupsAdded) return ZQ_OK;
  const SubPaneKeys& k = StandardSubPaneKeys(m_bStandardLayout);
  // A list none of whose keys was ever registered finds none of them: it
  // is passed over.
  const std::uint8_t lists = m_uSubPaneKeys;
  auto assign = [this, lists](std::uint8_t list, const StandardLayoutTexts::SubPane& sub,
                              const std::vector<ZQFixedKey>& keys) {
    if (lists & list) AssignToSubGroup(sub.group, sub.nameTitle, keys);
  };
  assign(kDestinationKeys, t.destination, k.destination);
  assign(kNotesKeys, t.notes, k.notes);
  assign(kReportingKeys, t.reporting, k.reporting);
  assign(kSlipKeys, t.slip, k.slip);
  assign(kMixedMediaKeys, t.mixedMedia, k.mixedMedia);
  assign(kBookletKeys, t.booklet, k.booklet);
  if (lists & kImageShiftKeys) assign(kImageShiftKeys, t.imageShift, ImageShiftFixedKeys());
  return ZQ_OK;
}

ZQResult ZQGroupControl::AddColorSubGroups(const std::vector<String>& inputKeys, const std::vector<String>& settingKeys) {
  // The same texts for every model, made once.
  static const ZQFixedText kColor(L"KDColor");
  static const StringPair kInput(L"KDColorInput", L"Color input"), kSetting(L"KDColorSetting", L"Color settings");
  if (HasSubGroup(kColor, kInput.key) == ZQ_OK) return ZQ_FAILED;
  ZQResult r = AssignKeysToSubGroup(kColor, kInput, inputKeys);
  if (r < 0) return r;
  if (HasSubGroup(kColor, kSetting.key) != ZQ_OK) return AssignKeysToSubGroup(kColor, kSetting, settingKeys);
  return ZQ_OK;
}

const String& ZQGroupControl::ResolvePaneName(const String& name) const {
  for (const StringPair& alias : m_layout.subGroupAliases)
    if (alias.value == name) return alias.key;
  return name;
}

const std::vector<String>& ZQGroupControl::ImageShiftKeys() const {
  const StandardLayoutTexts& t = LayoutTexts();
  return FindControl(t.flagKey) ? t.shiftWithFlag : t.shiftWithoutFlag;
}

const std::vector<ZQFixedKey>& ZQGroupControl::ImageShiftFixedKeys() const {
  const StandardLayoutTexts& t = LayoutTexts();
  return FindControl(t.flagKey) ? t.shiftKeysWithFlag : t.shiftKeysWithoutFlag;
}

void ZQGroupControl::GetImageShiftKeys(std::vector<String>& keys) const {
  const std::vector<String>& shift = ImageShiftKeys();
  keys.insert(keys.end(), shift.begin(), shift.end());
}

void ZQGroupControl::GetUserAuthKeys(std::vector<String>& keys) {
  keys.push_back(L"*ZQUserAuthName");
  keys.push_back(L"*ZQUserAuthPwd");
}

void ZQGroupControl::GetAccountKeys(std::vector<String>& keys) { keys.push_back(L"*ZQAccountSetting"); }

void ZQGroupControl::GetClearCoatKeys(std::vector<String>& keys) {
  for (const wchar_t* k : {L"*ZQClearCoat", L"*ZQTextClearCoat", L"*ZQGraphicClearCoat", L"*ZQImageClearCoat",
                        L"*ZQSpotColorClearCoat"})
    keys.push_back(k);
}

const std::vector<StringPair>& ZQGroupControl::GetLinkedKeyPairs() const {
  static const std::vector<StringPair> none;
  return m_bStandardLayout ? Tables(true).linkedKeys : none;
}

ZQGroupControl::Entry ZQGroupControl::FindEntryOfControl(const ZQControl* control) {
  if (!control) return EndEntry();
  Entry entry = FindControl(control->GetKey());
  return entry == control ? entry : EndEntry();
}

void ZQGroupControl::SetEntryControl(Entry entry, std::unique_ptr<ZQControl> control) {
  Swap(entry, std::move(control));
}

void ZQGroupControl::AddEntryToGroup(Entry entry, bool atFront) {
  if (!entry) return;
  // FindGroup, its first pass here: a registered setting mostly holds its
  // group's shared name.
  const String& name = entry->GetGroupName();
  Group* g = nullptr;
  for (Group& c : m_vGroups) {
    if (c.name.IsShared(name)) {
      g = &c;
      break;
    }
  }
  if (!g) g = FindGroup(name);
  if (!g) return;
  // A group's first members fill one block of the pool: it grows from
  // there, not through one and two.
  if (g->members.capacity() == 0) g->members.reserve(kMembersInBlock);
  if (atFront)
    g->members.insert(g->members.begin(), entry);
  else
    g->members.push_back(entry);
}

void ZQGroupControl::RemoveEntryFromGroup(Entry entry) {
  if (!entry) return;
  Group* g = FindGroup(entry->GetGroupName());
  if (!g) return;
  int i = g->IndexOf(entry);
  if (i >= 0) g->members.erase(g->members.begin() + i);
}

void ZQGroupControl::DeleteEntries(const std::vector<Entry>& entries) {
  ++m_uRegistrations;
  // First out of every group and the index (an entry listed twice is taken
  // once), then out of the key order in one pass.
  std::vector<Entry> doomed;
  doomed.reserve(entries.size());
  for (Entry e : entries) {
    if (!m_mapIndex.erase(EntryKey()(e))) continue;
    for (Group& g : m_vGroups) g.members.erase(std::remove(g.members.begin(), g.members.end(), e), g.members.end());
    doomed.push_back(e);
  }
  std::sort(doomed.begin(), doomed.end());
  // Deleted in key order, then out of it in one pass.
  for (std::unique_ptr<ZQControl>& c : m_vControls)
    if (std::binary_search(doomed.begin(), doomed.end(), c.get())) c.reset();
  m_vControls.erase(std::remove(m_vControls.begin(), m_vControls.end(), nullptr), m_vControls.end());
}
