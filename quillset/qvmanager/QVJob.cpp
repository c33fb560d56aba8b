/*
 * Keeps one job's identity, state flags and setting lists, answers questions about them and
 * carries them to and from XML. The queries work on the pair lists, usually with m_szSettings
 * ahead of m_szExtraSettings. Writing puts the fields into a job element as attributes in a fixed
 * order, with the lists as elements below it. Reading goes through a streaming reader that
 * collects candidates while the document is parsed; TakeRead then checks them and only afterwards
 * changes the job.
 */
#include "quillset/qvmanager/QVJob.h"

#include <cstring>
#include <string>
#include <utility>

#include <wx/arrstr.h>
#include <wx/filename.h>

#include "core/xml/XMLJob.h"
#include "core/xml/XmlLoad.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "platform/text/Utf16.h"

// An offset at or past the end gives an empty text, so callers need not check the length first.
String TextFromOffset(const String& text, std::size_t offset) {
  if (offset == 0) return text;
  if (offset >= text.length()) return String();
  return text.Mid(offset);
}

QVJob::QVJob(int32_t sessionId, const String& id, const String& name, const String& type, int32_t devIndex)
    : m_iSessionID(sessionId), m_strName(name), m_strID(id), m_strType(type), m_iDevIndex(devIndex) {}

namespace {

// Presence alone counts here, even with an empty value, unlike HasSetting.
bool JobHasPair(const KeyValuePairList& list, const wchar_t* key) {
  for (const StringPair& p : list)
    if (p.key == key) return true;
  return false;
}

bool JobEraseFirst(KeyValuePairList& list, const wchar_t* key) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->key == key) {
      list.erase(it);
      return true;
    }
  return false;
}

// When the list holds both keys: (to, from's value) and (toOn, fromOn's value)
// are appended and the first from and fromOn pairs removed.
void JobRenameChapterPair(KeyValuePairList& list, const wchar_t* from, const wchar_t* fromOn, const wchar_t* to,
                          const wchar_t* toOn) {
  if (!JobHasPair(list, fromOn) || !JobHasPair(list, from)) return;
  // Both values are copied out before the list grows and loses pairs. The new pairs stand at the
  // end of the list, not in the place of the old ones.
  const String chapters = FindPairValue(list, from);
  const String on = FindPairValue(list, fromOn);
  list.emplace_back(to, chapters);
  list.emplace_back(toOn, on);
  JobEraseFirst(list, from);
  JobEraseFirst(list, fromOn);
}

// Searches from the end, so the part after the last separator is returned; a text without one
// comes back whole, and one ending in it gives an empty text.
String JobTail(const String& text, wxUniChar separator) {
  const int at = text.Find(separator, true);
  return at == wxNOT_FOUND ? text : String(text.Mid(static_cast<std::size_t>(at) + 1));
}

}  // namespace

// A key whose value is empty in both lists counts as not set.
bool QVJob::HasSetting(const String& key) const {
  if (!FindPairValue(m_szSettings, key).empty()) return true;
  return !FindPairValue(m_szExtraSettings, key).empty();
}

// A given size wins. Otherwise the size is read from the settings, and a value starting with
// Custom, such as Custom.612x792, only points to the real dimensions under customKey.
void QVJob::SetDocSize(const String& value, const String& sizeKey, const String& customKey) {
  if (!value.empty() && !IsEmptyString(value)) {
    m_strDocSize = value;
    return;
  }
  m_strDocSize = FindPairValue(m_szSettings, sizeKey);
  if (m_strDocSize.length() >= 6 && m_strDocSize.StartsWith(L"Custom"))
    m_strDocSize = FindPairValue(m_szSettings, customKey);
}

// Without the job's own VDP flag a master must be named, and None in any case does not count as
// one. Given a master, either m_bDVDisabled or m_bVDPForDV1 makes the answer true.
bool QVJob::IsVDPValue(const String& useMaster) const {
  if (m_bVDPJob) return true;
  if (useMaster.empty() || IsEmptyString(useMaster) || useMaster.CmpNoCase(L"None") == 0) return false;
  return m_bDVDisabled ? true : m_bVDPForDV1;
}

// The order of the tests matters: a guest job locks every key, and a read-only job is decided
// entirely in its own branch, so the two arguments play no part there. A read-only PCL job that is
// not archived leaves the copy counts open, and its other keys follow m_bPCLOwnerInfoEditable.
bool QVJob::IsKeyLocked(const String& key, bool allowedWhenImposed, bool restrictedForOperators) const {
  if (m_bGuestJob) return true;
  if (m_bReadOnlyJob) {
    if (m_bArchived || !m_bPCLJob) return true;
    if (key == L"*num copies" || key == L"*ZQ_COPIES") return false;
    return !m_bPCLOwnerInfoEditable;
  }
  if (m_bImposedJob && !allowedWhenImposed) return true;
  if (m_bOperatorJob && restrictedForOperators) return true;
  return false;
}

String QVJob::GetLogicalPrinterName() const {
  // The printer's name is preferred over its path, and for each of them the settings come before
  // the extra settings.
  String name = FindPairValue(m_szSettings, L"logical printer");
  if (name.empty()) name = FindPairValue(m_szExtraSettings, L"logical printer");
  if (name.empty()) name = FindPairValue(m_szSettings, L"LP path");
  if (name.empty()) name = FindPairValue(m_szExtraSettings, L"LP path");
  if (name.empty()) return name;
  // Both kinds of separator are cut, slash first: a/b\c becomes b\c and then c.
  name = JobTail(JobTail(name, '/'), '\\');
  name.Trim(true);
  name.Trim(false);
  return name;
}

// Looks at the extra settings only, so a layout held just in m_szSettings does not set the flag.
void QVJob::UpdateImposedFlag() { m_bImposedJob = !FindPairValue(m_szExtraSettings, L"ZQImpLayout").empty(); }

// The presence of a template key is enough to answer no, even when its value is empty.
// TmplDispName is looked for in the settings but not in the extra settings.
bool QVJob::IsImposedWithoutTemplate() const {
  if (!JobHasPair(m_szSettings, L"ZQImpLayout")) return false;
  for (const wchar_t* key : {L"ZQImposeTemplate", L"ZQTemplatePath", L"TmplDispName"})
    if (JobHasPair(m_szSettings, key)) return false;
  for (const wchar_t* key : {L"ZQImposeTemplate", L"ZQTemplatePath"})
    if (JobHasPair(m_szExtraSettings, key)) return false;
  return true;
}

// On false, width keeps what the caller had in it; on true it may still be empty, as only the
// key's presence is tested.
bool QVJob::GetEngineSpineWidth(String& width) const {
  if (!JobHasPair(m_szSettings, L"EngineSpineWidth")) return false;
  width = FindPairValue(m_szSettings, L"EngineSpineWidth");
  return true;
}

// A missing key counts as off, because only True, in any case, counts as on.
bool QVJob::IsGradationAndImagePositionOff() const {
  return FindPairValue(m_szSettings, L"ZQGradation").CmpNoCase(L"True") != 0 &&
         FindPairValue(m_szSettings, L"ZQImagePosition").CmpNoCase(L"True") != 0;
}

bool QVJob::IsCmykPlusSpotColorantsOnly() const {
  return FindPairValue(m_szSettings, L"ZQColorMode") == L"CMYKPLUS" &&
         FindPairValue(m_szSettings, L"ZQProcessColorantsSpotOnly").CmpNoCase(L"True") == 0;
}

// The first answer stands: later calls change nothing until ResetFlags clears
// m_bImposeCanModifyUpdated.
void QVJob::SetImposeCanModify(bool canModify) {
  if (m_bImposeCanModifyUpdated) return;
  m_bImposeCanModify = canModify;
  m_bImposeCanModifyUpdated = true;
}

// Clears the state flags and the archive path and marks the job initialized. The identity, the
// setting lists, m_uJobFlags and m_bReadyToPlan keep their values.
void QVJob::ResetFlags() {
  m_bReadOnlyJob = m_bRippedJob = m_bAdminJob = m_bOperatorJob = m_bGuestJob = false;
  m_bPCLJob = m_bDVMasterJob = m_bImposedJob = m_bVDPJob = m_bDV2Job = false;
  m_bVDPForDV1 = m_bS2REnabled = m_bArchived = m_bDoneSpooling = m_bLocalArchive = false;
  m_bPCLOwnerInfoEditable = m_bDVDisabled = m_bMMDisabled = m_bSchedulePrintingDisabled = false;
  m_bSPDMappingEnable = m_bRNXJob = m_bPDFTabJob = m_bTrimmerCrossProcess = false;
  m_bImposeCanModifyUpdated = m_bImposeCanModify = false;
  m_strLocalArchivePath.clear();
  m_bInit = true;
}

// The key may stand in either list, but the renaming is done for each list by itself: PageChapters
// in one and PageChaptersOn in the other are left alone.
void QVJob::RenameChapterKeysFromServer(const String& key) {
  if (!HasSetting(key)) return;
  for (KeyValuePairList* list : {&m_szSettings, &m_szExtraSettings})
    JobRenameChapterPair(*list, L"PageChapters", L"PageChaptersOn", L"Chapters", L"ChaptersOn");
}

void QVJob::RenameChapterKeysForServer(const String& key) {
  // The marker is removed ahead of the key test, so it leaves the settings of jobs without the key
  // too.
  JobEraseFirst(m_szSettings, L"is print size missing?");
  if (!HasSetting(key)) return;
  for (KeyValuePairList* list : {&m_szSettings, &m_szExtraSettings})
    JobRenameChapterPair(*list, L"Chapters", L"ChaptersOn", L"PageChapters", L"PageChaptersOn");
}

// ---- XML ----------------------------------------------------------------------------

namespace {

// The reader goes by position and does not look at the names, so this order, the order of values
// in WriteXml and the indexes in TakeRead must change together. The local archive path, for
// example, is at index 22 in all three.
const int kJobXmlAttributes = 34;
const wchar_t* const kJobXmlNames[kJobXmlAttributes] = {
    L"m_iSessionID",     L"m_strName",          L"m_strID",
    L"m_strType",        L"m_iDevIndex",        L"m_iOriginalNumPages",
    L"m_uJobFlags",      L"m_bReadOnlyJob",     L"m_bRippedJob",
    L"m_bAdminJob",      L"m_bOperatorJob",     L"m_bGuestJob",
    L"m_bPCLJob",        L"m_bDVMasterJob",     L"m_bImposedJob",
    L"m_bVDPJob",        L"m_bDV2Job",          L"m_bVDPForDV1",
    L"m_bS2REnabled",    L"m_bArchived",        L"m_bDoneSpooling",
    L"m_bLocalArchive",  L"m_strLocalArchivePath", L"m_bPCLOwnerInfoEditable",
    L"m_bDVDisabled",    L"m_bMMDisabled",      L"m_bSchedulePrintingDisabled",
    L"m_bReadyToPlan",   L"m_bSPDMappingEnable", L"m_bRNXJob",
    L"m_bPDFTabJob",     L"m_strDocSize",       L"m_bInit",
    L"m_strJobStatus"};

String JobFlagText(bool on) { return on ? String(L"1") : String(L"0"); }

// The UTF-16 units of `size` characters.
std::size_t Utf16UnitsOf(const wchar_t* chars, std::size_t size) {
  // Where wchar_t has 32 bits, a character above 0xFFFF takes two units. Where it has 16 bits, no
  // element reaches that range and the result equals size.
  std::size_t units = size;
  for (std::size_t i = 0; i < size; ++i)
    if (static_cast<std::uint32_t>(chars[i]) >= 0x10000 && static_cast<std::uint32_t>(chars[i]) <= 0x10FFFF) ++units;
  return units;
}

// A Key<n> value is well formed when it starts with the key's length in
// decimal digits, then a blank, and the key fits in the rest of the text.
bool IsJobListEntry(const wchar_t* const chars, const std::size_t size) {
  // The length counts UTF-16 units; the digits and the blank ahead of the
  // key are one unit each, so they are read as characters.
  const std::size_t units = Utf16UnitsOf(chars, size);
  std::size_t i = 0;
  unsigned long long length = 0;
  while (i < size && chars[i] >= L'0' && chars[i] <= L'9') {
    length = length * 10 + static_cast<unsigned long long>(chars[i] - L'0');
    // Leaving as soon as the length exceeds the text also keeps a long run of digits from
    // overflowing the number.
    if (length > units) return false;
    ++i;
  }
  if (i == 0 || i >= size || chars[i] != L' ') return false;
  // The digits and the blank are taken off before the comparison: 3 keyvalue has 10 units, which
  // leaves 8 for a key of 3.
  return length <= units - i - 1;
}

}  // namespace

// The job element and its lists taken from a document as it is parsed, as a
// search of the whole tree would find them. The element "Job<n>" is the root
// when it is named so, else the first named so among the children of the
// element that starts first. A list is the first element of its name after
// the job on the job's level, else the first among the children of the job's
// descendant (the job included) that starts first. A candidate is replaced
// only by one found before it in that order, so the memory a read takes is
// that of the candidates kept, never of the document.
class QVJobDocumentReader : public qvxml::ElementEvents {
 public:
  static constexpr int kLists = 5;

  explicit QVJobDocumentReader(unsigned number) : m_jobName(wxString::Format("Job%u", number).utf8_str()) {}

  // Elements are numbered in the order they start, the root being 0 and its parent -1. A smaller
  // parent number therefore means a parent that started earlier, which is how competing candidates
  // are ranked.
  void Start(const char* name, const char** attributes, std::size_t depth) override {
    const long long index = m_started++;
    const long long parent = depth > 0 ? m_open[depth - 1] : -1;
    // Cutting the stack to the new element's depth drops whatever has closed since the last start,
    // so End has nothing to do.
    m_open.resize(depth);
    m_open.push_back(index);
    if (std::strcmp(name, m_jobName.c_str()) == 0) {
      // A later job element wins only if its parent started earlier. If the first is found under
      // element 2 and another under element 1, the second replaces it; under the same parent the
      // first stays.
      if (!m_job.found || parent < m_job.parent) TakeJob(attributes, index, parent, depth);
      return;
    }
    if (!m_job.found) return;
    const int list = ListOf(name);
    if (list < 0) return;
    ListFind& found = m_lists[list];
    // A job that is the root has no siblings, hence the test of its depth.
    if (m_job.depth > 0 && parent == m_job.parent) {
      // After the job on its level: the first such is final.
      if (found.level != kSibling) TakeList(found, attributes, kSibling, parent);
    } else if (depth > m_job.depth && m_open[m_job.depth] == m_job.index) {
      // A list below the job never displaces one found on the job's level, while the branch above
      // does replace a descendant. The stack test just passed tells that the job is still open
      // around this element.
      if (found.level == kNone || (found.level == kDescendant && parent < found.parent))
        TakeList(found, attributes, kDescendant, parent);
    }
  }
  void End(std::size_t) override {}

  // The job's attributes by position, and how many it has; the lists, each
  // false when its entry was damaged.
  bool Found() const { return m_job.found; }
  std::size_t AttributeCount() const { return m_job.attributes; }
  std::vector<String>& Values() { return m_job.values; }
  // A list that was never found counts as whole and has no pairs, so its absence does not make the
  // read fail.
  bool ListIsWhole(int list) const { return !m_lists[list].damaged; }
  KeyValuePairList& List(int list) { return m_lists[list].pairs; }

 private:
  enum Level { kNone, kDescendant, kSibling };
  struct ListFind {
    Level level = kNone;
    long long parent = 0;
    bool damaged = false;
    KeyValuePairList pairs;
  };
  struct JobFind {
    bool found = false;
    long long index = 0;
    long long parent = 0;
    std::size_t depth = 0;
    std::size_t attributes = 0;
    std::vector<String> values;
  };

  static int ListOf(const char* name) {
    static const char* const kNames[kLists] = {"m_szSettings", "m_szExtraSettings", "m_szDefaultExtraSettings",
                                               "m_szLocks", "m_szWatermarks"};
    for (int i = 0; i < kLists; ++i)
      if (std::strcmp(name, kNames[i]) == 0) return i;
    return -1;
  }

  void TakeJob(const char** attributes, long long index, long long parent, std::size_t depth) {
    m_job.found = true;
    m_job.index = index;
    m_job.parent = parent;
    m_job.depth = depth;
    m_job.attributes = 0;
    m_job.values.clear();
    // The attributes come as name and value pointers in turn, ended by a null, hence the step of 2
    // and the value at a[1].
    for (const char** a = attributes; *a; a += 2) {
      // The count goes on past the known attributes, but their values are not decoded. An element
      // with 36 attributes yields 34 values and a count of 36, which TakeRead accepts.
      if (m_job.attributes++ >= std::size_t(kJobXmlAttributes)) continue;
      std::size_t count = 0;
      const wchar_t* chars = m_decoder.Decode(a[1], count);
      m_job.values.emplace_back(chars, count);
    }
    // Lists gathered so far were placed relative to the job just replaced, so the search for them
    // starts afresh.
    for (ListFind& list : m_lists) list = ListFind();
  }

  void TakeList(ListFind& found, const char** attributes, Level level, long long parent) {
    found.level = level;
    found.parent = parent;
    found.damaged = false;
    // Swapping with a temporary gives the old candidate's memory back, where clear would keep its
    // capacity.
    KeyValuePairList().swap(found.pairs);
    std::size_t count = 0;
    for (const char** a = attributes; *a; a += 2) ++count;
    found.pairs.reserve(count);
    for (const char** a = attributes; *a; a += 2) {
      std::size_t size = 0;
      const wchar_t* chars = m_decoder.Decode(a[1], size);
      // One damaged entry discards the whole list and marks it, and TakeRead then refuses the job
      // unless a better candidate replaces the list later on.
      if (!ReadEntry(chars, size, found.pairs)) {
        found.damaged = true;
        KeyValuePairList().swap(found.pairs);
        return;
      }
    }
  }

  // Appends the entry's pair; false when it is damaged (IsJobListEntry).
  // Where every character is one UTF-16 unit, a whole entry is its digits,
  // a blank, then the key of that length and the value: read so at once.
  static bool ReadEntry(const wchar_t* chars, std::size_t size, KeyValuePairList& pairs) {
    std::size_t i = 0, length = 0;
    for (; i < size && chars[i] >= L'0' && chars[i] <= L'9'; ++i) {
      length = length * 10 + static_cast<std::size_t>(chars[i] - L'0');
      // Stops before the number can overflow. The position stays on a digit, so the blank test
      // below refuses the entry; the slower path does its own count.
      if (length > size) break;
    }
    bool oneUnitEach = true;
    for (std::size_t k = i; k < size; ++k) {
      const auto c = static_cast<std::uint32_t>(chars[k]);
      // Surrogates and characters above 0xFFFF make units and characters differ, so such entries
      // go to IsJobListEntry and ParseKeyValue. The leading digits need no look, being one unit
      // each.
      if (c >= 0xD800 && (c < 0xE000 || c > 0xFFFF)) {
        oneUnitEach = false;
        break;
      }
    }
    if (!oneUnitEach) {
      if (!IsJobListEntry(chars, size)) return false;
      pairs.push_back(XMLJob::ParseKeyValue(chars, size));
      return true;
    }
    if (i == 0 || i >= size || chars[i] != L' ' || length > size - i - 1) return false;
    pairs.emplace_back();
    StringPair& pair = pairs.back();
    // For 3 keyvalue the key starts at 2 and the value at 5, giving key and value. For 5 width the
    // value would start at the end of the text, so it stays empty.
    const std::size_t keyStart = i + 1, valueStart = keyStart + length;
    pair.key.assign(chars + keyStart, length);
    if (valueStart < size) pair.value.assign(chars + valueStart, size - valueStart);
    return true;
  }

  const std::string m_jobName;
  long long m_started = 0;
  std::vector<long long> m_open;  // the open elements' start order, the root first
  JobFind m_job;
  ListFind m_lists[kLists];
  qvxml::Utf8Decoder m_decoder;
};

namespace {

void AppendPairs(KeyValuePairList& to, KeyValuePairList&& from) {
  // An empty target takes over the source's buffer without moving pair by pair. Otherwise the
  // pairs are added at the end, and repeated keys are not merged.
  if (to.empty()) {
    to = std::move(from);
    return;
  }
  to.reserve(to.size() + from.size());
  for (StringPair& p : from) to.push_back(std::move(p));
}

// Locks and watermarks are plain lists of texts, so the keys of their entries are dropped.
void AppendValues(std::vector<String>& to, KeyValuePairList&& from) {
  to.reserve(to.size() + from.size());
  for (StringPair& p : from) to.push_back(std::move(p.value));
}

}  // namespace

bool QVJob::ReadXmlFile(const String& path, unsigned number) {
  if (!wxFileName::FileExists(path)) return false;
  QVJobDocumentReader reader(number);
  // TakeRead runs only after the document has been read successfully, so a failed parse leaves the
  // job as it was.
  return qvxml::ReadDocumentFile(path, reader) && TakeRead(reader);
}

bool QVJob::ReadXmlText(const String& text, unsigned number) {
  QVJobDocumentReader reader(number);
  return qvxml::ReadDocumentText(text, reader) && TakeRead(reader);
}

void QVJob::WriteXml(XMLJob& doc, unsigned number, const ZQControlInfo* model) const {
  wxXmlNode* root = doc.GetRoot();
  if (!root) return;
  wxArrayString names, values;
  for (const wchar_t* name : kJobXmlNames) names.Add(name);
  values.Add(IntToWxString(m_iSessionID));
  values.Add(m_strName);
  values.Add(m_strID);
  values.Add(m_strType);
  values.Add(IntToWxString(m_iDevIndex));
  values.Add(IntToWxString(m_iOriginalNumPages));
  // The flags are written as a signed number: with only the top bit set they read -2147483648, and
  // TakeRead's cast back to unsigned restores the same bits.
  values.Add(IntToWxString(static_cast<int32_t>(m_uJobFlags)));
  for (bool flag : {m_bReadOnlyJob, m_bRippedJob, m_bAdminJob, m_bOperatorJob, m_bGuestJob, m_bPCLJob,
                    m_bDVMasterJob, m_bImposedJob, m_bVDPJob, m_bDV2Job, m_bVDPForDV1, m_bS2REnabled, m_bArchived,
                    m_bDoneSpooling, m_bLocalArchive})
    values.Add(JobFlagText(flag));
  values.Add(m_strLocalArchivePath);
  for (bool flag : {m_bPCLOwnerInfoEditable, m_bDVDisabled, m_bMMDisabled, m_bSchedulePrintingDisabled,
                    m_bReadyToPlan, m_bSPDMappingEnable, m_bRNXJob, m_bPDFTabJob})
    values.Add(JobFlagText(flag));
  values.Add(m_strDocSize);
  values.Add(JobFlagText(m_bInit));
  values.Add(m_strJobStatus);

  wxXmlNode* job = doc.AddElement(root, wxString::Format("Job%u", number), names, values);
  if (!job) return;
  // A saved job keeps no login, password or PIN.
  auto kept = [model](const KeyValuePairList& list) {
    std::vector<StringPair> out;
    // The filter covers the three pair lists; the locks and watermarks below are written in full.
    for (const StringPair& p : list)
      if (!ZQControlInfo::IsCredentialOf(model, p.key)) out.push_back(p);
    return out;
  };
  // These element names are the ones ListOf looks for, so a renamed list would be read back as
  // missing.
  doc.WriteKeyValues(job, L"m_szSettings", kept(m_szSettings));
  doc.WriteKeyValues(job, L"m_szExtraSettings", kept(m_szExtraSettings));
  doc.WriteKeyValues(job, L"m_szDefaultExtraSettings", kept(m_szDefaultExtraSettings));
  doc.WriteValues(job, L"m_szLocks", m_szLocks);
  doc.WriteValues(job, L"m_szWatermarks", m_szWatermarks);
}


bool QVJob::TakeRead(QVJobDocumentReader& reader) {
  // The refusals all come before the first assignment, so a false result leaves every field
  // untouched. The attribute count is checked here because the fixed indexes below rely on all 34
  // values being there.
  if (!reader.Found() || reader.AttributeCount() < std::size_t(kJobXmlAttributes)) return false;
  for (int i = 0; i < QVJobDocumentReader::kLists; ++i)
    if (!reader.ListIsWhole(i)) return false;
  std::vector<String>& values = reader.Values();
  auto number32 = [&values](int i) { return static_cast<int32_t>(WxStringToLong(values[i])); };
  auto flag = [&values](int i) { return WxStringToLong(values[i]) != 0; };
  m_iSessionID = number32(0);
  m_strName = values[1];
  m_strID = values[2];
  m_strType = values[3];
  m_iDevIndex = number32(4);
  m_iOriginalNumPages = number32(5);
  m_uJobFlags = static_cast<uint32_t>(number32(6));
  bool* flags1[] = {&m_bReadOnlyJob, &m_bRippedJob,   &m_bAdminJob,  &m_bOperatorJob,
                    &m_bGuestJob,    &m_bPCLJob,      &m_bDVMasterJob, &m_bImposedJob,
                    &m_bVDPJob,      &m_bDV2Job,      &m_bVDPForDV1, &m_bS2REnabled,
                    &m_bArchived,    &m_bDoneSpooling, &m_bLocalArchive};
  // The pointers follow the attribute order from position 7 to 21; moving one would load its flag
  // from another's attribute.
  for (int i = 0; i < 15; ++i) *flags1[i] = flag(7 + i);
  m_strLocalArchivePath = values[22];
  bool* flags2[] = {&m_bPCLOwnerInfoEditable, &m_bDVDisabled,       &m_bMMDisabled,
                    &m_bSchedulePrintingDisabled, &m_bReadyToPlan,  &m_bSPDMappingEnable,
                    &m_bRNXJob,               &m_bPDFTabJob};
  // These eight take positions 23 to 30, just after the archive path.
  for (int i = 0; i < 8; ++i) *flags2[i] = flag(23 + i);
  m_strDocSize = values[31];
  m_bInit = flag(32);
  m_strJobStatus = values[33];
  // The fields above are replaced, but the lists are added to what the job already holds, so
  // reading into a filled job keeps its old pairs in front. The pairs are moved out, which leaves
  // the reader good for one call.
  AppendPairs(m_szSettings, std::move(reader.List(0)));
  AppendPairs(m_szExtraSettings, std::move(reader.List(1)));
  AppendPairs(m_szDefaultExtraSettings, std::move(reader.List(2)));
  AppendValues(m_szLocks, std::move(reader.List(3)));
  AppendValues(m_szWatermarks, std::move(reader.List(4)));
  return true;
}
