#include "quillset/Qvcc/ZQClasses/ZQTextPool.h"

#include <atomic>
#include <cwchar>
#include <functional>
#include <iterator>

#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"

namespace {

size_t HashOf(const String& text) { return ZQTextHash(text.wc_str(), text.length()); }

bool SameText(const String& a, const String& b) {
  const size_t n = a.length();
  return n == b.length() && std::wmemcmp(a.wc_str(), b.wc_str(), n) == 0;
}

}  // namespace

// The texts every model names itself, made once per process and never
// changed after: a model's pool holds none of them.
class ZQFixedTextTable {
 public:
  ZQFixedTextTable() {
    static const wchar_t* const kTexts[] = {
        // Panes and groups.
        L"KDJobInfo", L"KDMedia", L"KDLayout", L"KDColor", L"KDImage", L"KDFinishing", L"KDVDP", L"KDStamping",
        L"KDOutput", L"KDTrap", L"KDWorkflow", L"KDGale", L"KDColorant", L"KDBasic", L"KDSummary",
        L"KDPrinterStatus", L"KDAbout", L"KDTools", L"KDPreference", L"KDZQNotes", L"ZQPPInstallableOptions",
        L"General",
        // Sub-panes.
        L"KDTrim", L"KDBookletMaker", L"KDDestination", L"KDReporting", L"KDSlipSheet", L"KDMixedMedia",
        L"KDImageShift", L"KDColorInput", L"KDColorSetting",
        // Flag words of the settings the model makes.
        L"NoTolvaDriverUI", L"Opsdesk", L"Impose", L"Opsdesk|Impose", L"Column|Opsdesk|Impose|Spooler", L"Booklet",
        // Keys and key texts of the settings the model makes, and their
        // options' texts.
        L"*ZQInpPrintRange", L"*ZQInpPrintUnits", L"*ZQOutPrintRange", L"*ZQOutPrintUnits", L"VDPInpPrintRange",
        L"VDPInpPrintUnits", L"VDPOutPrintRange", L"VDPOutPrintUnits", L"*num copies", L"Copies",
        L"*ZQImposeTemplate", L"Templates", L"*ZQColorant1Opt", L"Specialty color 1", L"Clear", L"Clear dry ink",
        L"*ZQCustomPrintSizeWidth", L"*ZQCustomPrintSizeHeight", L"*ZQCustomPrintSizeUnits",
        L"*ZQCustomDocumentSizeWidth", L"*ZQCustomDocumentSizeHeight", L"*ZQCustomDocumentSizeUnits", L"Inch",
        L"Inches", L"MM", L"Millimeters", L"Points", L"CustomPageSize0", L"CustomPrintSize", L"*ZQSizeName",
        L"Size Name", L"*ZQPCMID", L"Paper Catalog",
        L"*ZQMMInUse", L"*ZQColorMode", L"Huecraft", L"CMYK", L"Print Mode", L"*ZQDummyCrease",
        L"*ZQSquareFinishWidth", L"*ZQ3WayFinishWidth", L"*ZQ3WayTrimAdjustment", L"Finish Size", L"Trim adjustment",
        L"*ZQBookCoverEnabled", L"Booklet Cover Enabled", L"*ZQBookCoverSize", L"Cover Paper Size",
        L"*ZQBookTrimShift", L"Trim Shift", L"*ZQCoverSizePCMID", L"Cover Media", L"*ZQCoverSizePCSizeName",
        L"*ZQShowSpoolscope", L"Show Spoolscope", L"*ZQSpoolscope", L"Monitor my print job",
        // The no-value marker (either of its two codes), every setting's
        // first description default.
        L" ", L"\u00ff",
        // Usual default values and texts.
        L"False", L"True", L"None", L"Off", L"On", L"Not installed", L"Point", L"61200", L"79200"};
    m_texts.reserve(std::size(kTexts) + kNumbers + 1);
    for (const wchar_t* t : kTexts) m_texts.emplace_back(t);
    m_uFirstNumber = m_texts.size();
    for (int i = 0; i <= kNumbers; ++i) m_texts.push_back(ZQIntText(i));
    // At most half full.
    size_t slots = 16;
    while (slots < 2 * m_texts.size()) slots *= 2;
    m_slots.assign(slots, 0);
    const size_t mask = m_slots.size() - 1;
    for (const String& t : m_texts) m_hashes.push_back(ZQTextHash(t.wc_str(), t.length()));
    for (size_t t = 0; t < m_texts.size(); ++t) {
      size_t i = m_hashes[t] & mask;
      while (m_slots[i]) i = (i + 1) & mask;
      m_slots[i] = static_cast<uint32_t>(t + 1);
    }
    m_range = {m_texts.data(), m_texts.data() + m_texts.size(), m_hashes.data()};
    ZQTextPool::s_pFixedRange.store(&m_range, std::memory_order_release);
  }
  const String* Find(const String& text, size_t hash) const {
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const uint32_t slot = m_slots[i];
      if (slot == 0) return nullptr;
      if (SameText(m_texts[slot - 1], text)) return &m_texts[slot - 1];
    }
  }
  const String* Number(int32_t n) const { return n >= 0 && n <= kNumbers ? &m_texts[m_uFirstNumber + n] : nullptr; }

 private:
  // Numbers up to the usual count of masters: the texts of the master options.
  static const int32_t kNumbers = 100;

  std::vector<String> m_texts;
  std::vector<uint32_t> m_hashes;  // of m_texts, in its order
  std::vector<uint32_t> m_slots;
  size_t m_uFirstNumber = 0;
  ZQTextPool::FixedRange m_range{};
};

namespace {

// Inlined into each use: a look-up then tests the guard, not calls.
[[gnu::always_inline]] inline const ZQFixedTextTable& Fixed() {
  static const ZQFixedTextTable* const texts = new ZQFixedTextTable;
  return *texts;
}

// The marker's code 255 once it is in use: the marker changes only from the
// space to that code (InstallNoValueMarker), never back.
std::atomic<const String*> g_installedNoValue{nullptr};

[[gnu::noinline]] const String& FindNoValue() {
  static const String* const kCodes[] = {ZQTextPool::FindFixed(L" "), ZQTextPool::FindFixed(L"\u00ff")};
  if (!IsEmptyString(*kCodes[1])) return *kCodes[0];
  g_installedNoValue.store(kCodes[1], std::memory_order_release);
  return *kCodes[1];
}

}  // namespace

const String& ZQTextPool::NoValue() {
  if (const String* installed = g_installedNoValue.load(std::memory_order_acquire)) return *installed;
  return FindNoValue();
}

const String* ZQTextPool::FindFixed(const String& text) { return Fixed().Find(text, HashOf(text)); }

std::uint32_t ZQTextPool::HashText(const String& text) { return ZQTextHash(text.wc_str(), text.length()); }

const String* ZQTextPool::FixedNumber(int32_t n) { return Fixed().Number(n); }

const String& ZQTextPool::Add(const String& text, String* taken) {
  if (text.empty()) return Empty();
  // A fixed String itself is handed back inline (Intern).
  const ZQFixedTextTable& fixed = Fixed();
  const size_t hash = HashOf(text);
  if (const String* f = fixed.Find(text, hash)) return *f;
  if ((m_uCount + 1) * 2 > m_uSlots) Grow();
  const size_t mask = m_uSlots - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const uint32_t slot = m_pSlots[i];
    if (slot == 0) {
      // Room in the last chunk, or a new chunk twice the size of the one
      // before (the first, the pool's own, holds kFirstChunk).
      if (m_uCount == kFirstChunk * ((size_t(2) << m_chunks.size()) - 1))
        m_chunks.emplace_back(new String[kFirstChunk << (m_chunks.size() + 1)]);
      String& added = At(m_uCount++);
      if (taken)
        ZQTakeText(added, *taken);
      else
        added = text;
      m_pSlots[i] = static_cast<uint32_t>(m_uCount);
      return added;
    }
    const String& held = At(slot - 1);
    if (SameText(held, text)) return held;
  }
}

String& ZQTextPool::At(size_t index) {
  if (index < kFirstChunk) return m_first[index];
  index -= kFirstChunk;
  size_t chunk = 0;
  for (size_t size = 2 * kFirstChunk; index >= size; size *= 2, ++chunk) index -= size;
  return m_chunks[chunk][index];
}

void ZQTextPool::Grow() {
  // The pool's own table first (empty until now), then the heap's.
  const size_t size = m_uSlots ? 2 * m_uSlots : kFirstSlots;
  uint32_t* const slots = m_uSlots ? new uint32_t[size]() : m_firstSlots;
  const size_t mask = size - 1;
  for (size_t t = 0; t < m_uCount; ++t) {
    size_t i = HashOf(At(t)) & mask;
    while (slots[i]) i = (i + 1) & mask;
    slots[i] = static_cast<uint32_t>(t + 1);
  }
  if (m_pSlots != m_firstSlots) delete[] m_pSlots;
  m_pSlots = slots;
  m_uSlots = size;
}
