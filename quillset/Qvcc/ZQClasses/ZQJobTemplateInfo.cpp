/*
 * Keeps a list of job templates and at most one server preset, applies them to the printer model
 * and stores the list as XML in a file that other sessions may change too. Text read from a file
 * becomes templates through AddPresetsOf, AddTemplate and SetTemplateContent; PresetElement makes
 * the text again. Saving and refreshing compare three states: what the file held when last read or
 * written (m_stored), this list, and the file now. Templates are raw pointers owned by the list,
 * so code that moves one between lists must also take it out of the old list.
 */
#include "quillset/Qvcc/ZQClasses/ZQJobTemplateInfo.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include <wx/log.h>

#include "core/xml/XMLParser.h"
#include "framework/RecordMerge.h"
#include "platform/os/FileRead.h"
#include "platform/os/PrivateFiles.h"
#include "quillset/Qvcc/ZQClasses/XMLInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaSettings.h"
#include "quillset/Qvcc/ZQClasses/ZQTemplate.h"
#include "quillset/Qvcc/ZQClasses/ZQTextHelpers.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"

using zqn_ap_internal_framework::MergedRecord;
using zqn_ap_internal_framework::MergeRecords;
using zqn_ap_internal_framework::RecordBodies;

namespace {

// PresetElement writes the stamp under this key and AddTemplate looks it up among the settings, so
// a preset keeps its stamp through a write and a read.
const wchar_t kTimeStamp[] = L"TimeStamp";

String KeyLine(const String& key, const String& value) { return MakeControlKeyElement(3, StringPair(key, value)); }

// What a template takes of a list: no login, password or setting the
// description flags "Password", however its key is written.
KeyValuePairList WithoutCredentials(const ZQControlInfo* model, const KeyValuePairList& list) {
  // The removers edit in place, so they get a copy and the caller's list keeps its entries.
  // Without a model only the key names can decide.
  KeyValuePairList copy = list;
  if (model)
    model->RemoveCredentials(copy);
  else
    ZQControlInfo::RemoveCredentialKeys(copy);
  return copy;
}

// Appends one pair per named element. The Control attribute is the key when present, otherwise the
// element's own name is.
void ReadBlock(const XMLElement& block, KeyValuePairList& out) {
  for (const XMLElement* e = block.GetFirstChild(); e; e = e->GetNextSibling()) {
    if (!e->GetName()) continue;
    String key;
    if (!e->GetAttribute(L"Control", key)) key = e->GetName();
    out.push_back(KeyValuePair(key, ReadXmlElementValue(*e, true)));
  }
}

// The root name has to stay the one AddPresetsOf checks, or files written here would no longer be
// read.
const wchar_t kPresetsHead[] = L"<?xml version=\"1.0\" standalone=\"no\" ?>\n<Presets>\n";
const wchar_t kPresetsTail[] = L"</Presets>\n";

std::string NativeName(const String& path) {
  const wxScopedCharBuffer name = path.fn_str();
  // A name that cannot be converted has no data and gives an empty string, which the file methods
  // below take as failure.
  return name.data() ? std::string(name.data(), name.length()) : std::string();
}

// A preset is known by its title without regard to case; a second preset of
// the same title (an import may add one) by its title and its count.
std::wstring PresetId(const String& title, zqn_ap_internal_framework::RecordIds& ids) {
  // The count lives in ids, so one pass over a list needs a RecordIds of its own. "Draft" and
  // "DRAFT" have the same lower-case title and are told apart only by it.
  return ids.Next(title.Lower().ToStdWstring());
}

int FirstIndexOf(const KeyValuePairList& list, const wchar_t* key) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].key == key) return static_cast<int>(i);
  return -1;
}

}  // namespace

// Describes the file by device, inode, size and times, without reading it. lstat looks at a link
// itself, not at its target; when it fails, known stays false.
ZQJobTemplateInfo::FileIdentity ZQJobTemplateInfo::FileIdentity::Of(const std::string& native) {
  FileIdentity id;
  struct stat st;
  if (::lstat(native.c_str(), &st) != 0) return id;
  id.known = true;
  id.device = static_cast<std::uint64_t>(st.st_dev);
  id.inode = static_cast<std::uint64_t>(st.st_ino);
  id.size = static_cast<std::int64_t>(st.st_size);
  id.modified = {st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
  id.changed = {st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
  return id;
}

ZQJobTemplateInfo::ZQJobTemplateInfo(ZQControlInfo* owner, ZQWatermarkInfo* watermarks)
    : m_pOwner(owner), m_pWatermarks(watermarks) {}

ZQJobTemplateInfo::~ZQJobTemplateInfo() { Clear(); }

// Releases all the templates and the server preset and leaves an empty object that can be filled
// again. ReadFileBytes relies on this as well as the destructor.
void ZQJobTemplateInfo::Clear() {
  while (!m_vTemplates.empty()) {
    ZQTemplate* t = m_vTemplates.back();
    t->Reset();
    delete t;
    m_vTemplates.pop_back();
  }
  delete m_pServerPreset;
  m_pServerPreset = nullptr;
}

// The type is looked at first: for kServerPreset the index is ignored. For other types the index
// alone decides, and the template found need not be of the type asked for.
ZQTemplate* ZQJobTemplateInfo::Find(int index, int32_t type) const {
  if (type == kServerPreset) return m_pServerPreset;
  if (index < 0 || index >= GetTemplateCount()) return nullptr;
  return m_vTemplates[index];
}

// Here an index outside the list, such as -1, means the server preset; 0 is returned when there is
// none.
int32_t ZQJobTemplateInfo::GetTemplateType(int index) const {
  if (index >= 0 && index < GetTemplateCount()) return m_vTemplates[index]->GetType();
  return m_pServerPreset ? m_pServerPreset->GetType() : 0;
}

ZQResult ZQJobTemplateInfo::GetTemplateTitle(int index, String& title) const {
  const ZQTemplate* t = (index >= 0 && index < GetTemplateCount()) ? m_vTemplates[index] : m_pServerPreset;
  if (!t) return ZQ_FAILED;
  title = t->GetTitle();
  return ZQ_OK;
}

// Works on list entries only: the -1 that reads the server preset's title fails here.
ZQResult ZQJobTemplateInfo::SetTemplateTitle(int index, const String& title) {
  if (index < 0 || index >= GetTemplateCount()) return ZQ_FAILED;
  m_vTemplates[index]->SetTitle(title);
  return ZQ_OK;
}

ZQResult ZQJobTemplateInfo::GetTemplateTimeStamp(int index, String& timeStamp) const {
  const ZQTemplate* t = (index >= 0 && index < GetTemplateCount()) ? m_vTemplates[index] : m_pServerPreset;
  if (!t) return ZQ_FAILED;
  timeStamp = t->GetTimeStamp();
  return ZQ_OK;
}

ZQResult ZQJobTemplateInfo::GetTemplateSettings(int index, KeyValuePairList& settings, int32_t type) const {
  const ZQTemplate* t = Find(index, type);
  return t ? t->GetSettings(settings) : ZQ_FAILED;
}

ZQResult ZQJobTemplateInfo::GetPreserveDocumentSettings(int index, int32_t type, int32_t& preserve) const {
  const ZQTemplate* t = Find(index, type);
  if (!t) return ZQ_FAILED;
  preserve = t->GetPreserveDocumentSettings() ? 1 : 0;
  return ZQ_OK;
}

ZQResult ZQJobTemplateInfo::GetTemplateMixedMediaList(int index, KeyValuePairList& list, int32_t type) const {
  const ZQTemplate* t = Find(index, type);
  if (!t) return ZQ_FAILED;
  t->GetMixedMediaList(list);
  return ZQ_OK;
}

ZQResult ZQJobTemplateInfo::GetTemplateMixedMedia(int index, KeyValuePairList& list, int32_t type) const {
  const ZQTemplate* t = Find(index, type);
  return t ? t->GetMixedMediaSettings(list) : ZQ_FAILED;
}

// Points into the model's own mixed-media settings and is not a copy. Null when the owner, its
// mixed-media info or the settings are missing.
const ZQMMRangeList* ZQJobTemplateInfo::JobRangeList() const {
  const ZQMixedMediaInfo* mm = m_pOwner ? m_pOwner->GetMixedMediaInfo() : nullptr;
  return mm && mm->GetSettings() ? &mm->GetSettings()->GetSharedList() : nullptr;
}

// The caller takes ownership. Both kinds are given the job's range list at construction.
ZQTemplate* ZQJobTemplateInfo::MakeTemplate(const String& title, const String& timeStamp, int32_t type) const {
  if (type == kServerPreset) return new ZQJobTemplateSrvrPreset(title, timeStamp, type, JobRangeList());
  return new ZQJobTemplate(title, timeStamp, type, JobRangeList());
}

ZQResult ZQJobTemplateInfo::SetTemplateContent(ZQTemplate* target, const KeyValuePairList& settings,
                                               const KeyValuePairList& mixedMedia) {
  if (!target) return ZQ_FAILED;
  // Every way into a template ends here.
  target->SetSettings(WithoutCredentials(m_pOwner, settings));
  // Without mixed-media support the template keeps just its settings, and that counts as success.
  const ZQMixedMediaInfo* mm = m_pOwner ? m_pOwner->GetMixedMediaInfo() : nullptr;
  if (!mm) return ZQ_OK;
  // The ranges come from the template form, catalog families restored.
  const KeyValuePairList stored = WithoutCredentials(m_pOwner, mixedMedia);
  // Two forms are kept: the list as it came in, and this copy converted to ranges. The conversion
  // edits in place, so it must not run on stored, which is handed over below.
  KeyValuePairList ranges = stored;
  m_pOwner->LoadMixedMediaSettings(ranges);
  mm->ReadTemplateRanges(ranges);
  target->SetMixedMediaSettings(ranges);
  target->SetMixedMediaList(stored);
  return ZQ_OK;
}

void ZQJobTemplateInfo::BuildStoredMixedMedia(const ZQTemplate& t, KeyValuePairList& out) const {
  out.clear();
  const ZQMixedMediaInfo* mm = m_pOwner ? m_pOwner->GetMixedMediaInfo() : nullptr;
  if (!mm || t.GetMixedMediaSettings(out) < 0) {
    out.clear();
    return;
  }
  // Undoes the conversion of SetTemplateContent in reverse order: there the model's load step
  // comes before the ranges are read, here the ranges are written before the model's save step.
  mm->WriteTemplateRanges(out);
  m_pOwner->SaveMixedMediaSettings(out);
}

ZQResult ZQJobTemplateInfo::AddTemplate(const String& title, const KeyValuePairList& settings,
                                        const KeyValuePairList& mixedMedia, int32_t type) {
  if (title.empty()) return ZQ_FAILED;
  ZQTemplate* t = MakeTemplate(title, FindPairValue(settings, kTimeStamp), type);
  // The list owns the template from here on, before its content is set. Titles are not compared,
  // so a duplicate is accepted; AddJobTemplate is the method that refuses one.
  m_vTemplates.push_back(t);
  return SetTemplateContent(t, settings, mixedMedia);
}

ZQResult ZQJobTemplateInfo::AddJobTemplate(const String& title, const KeyValuePairList& settings,
                                           const KeyValuePairList& mixedMedia, bool allowDuplicate) {
  // Titles are compared without case, so "draft" is refused when "Draft" exists.
  if (!allowDuplicate && FindTemplate(title, kJobTemplate) >= 0) return ZQ_TITLE_EXISTS;
  return AddTemplate(title, settings, mixedMedia, kJobTemplate);
}

ZQResult ZQJobTemplateInfo::ReplaceJobTemplate(const String& title, const KeyValuePairList& settings,
                                               const KeyValuePairList& mixedMedia, int32_t type) {
  const int index = FindTemplate(title, kJobTemplate);
  if (index < 0) return ZQ_FAILED;
  // The new template is built at the end of the list first, so the old one is still there if that
  // fails. With five templates and index 2, the new one is added at 5, moved into slot 2 after the
  // old is deleted, and the count is five again.
  const ZQResult r = AddTemplate(title, settings, mixedMedia, type);
  if (r < 0) return r;
  ZQTemplate* old = m_vTemplates[index];
  old->Reset();
  delete old;
  m_vTemplates[index] = m_vTemplates.back();
  m_vTemplates.pop_back();
  return ZQ_OK;
}

// Picks the mixed-media pairs out of a full settings list: three key prefixes and three exact
// names. out is emptied first, so it must not be the same list as settings.
void ZQJobTemplateInfo::CollectMixedMediaPairs(const KeyValuePairList& settings, KeyValuePairList& out) {
  out.clear();
  for (const KeyValuePair& p : settings) {
    if (p.key.StartsWith(L"RangeNum") || p.key.StartsWith(L"RangeProp") || p.key.StartsWith(L"MM_A") ||
        p.key == L"ChaptersOn" || p.key == L"Chapters" || p.key == L"SubsetFinishing")
      out.push_back(p);
  }
}

ZQResult ZQJobTemplateInfo::SetServerPreset(const String& title, String& timeStamp, const KeyValuePairList& settings,
                                            const KeyValuePairList& unused, const KeyValuePairList& secondList,
                                            const KeyValuePairList& attributes, int32_t type) {
  // Checked before the old preset is deleted, so a refused call leaves it in place.
  if (title.empty() || type != kServerPreset) return ZQ_FAILED;
  delete m_pServerPreset;
  // The stamp comes from the server's attributes and is handed back to the caller through
  // timeStamp.
  timeStamp = FindPairValue(attributes, L"resman timestamp modified");
  m_pServerPreset = new ZQJobTemplateSrvrPreset(title, timeStamp, kServerPreset, JobRangeList());
  m_pServerPreset->SetPresetAttributes(attributes);
  KeyValuePairList mixed;
  CollectMixedMediaPairs(settings, mixed);
  m_pServerPreset->SetSecondServerList(secondList);
  return SetTemplateContent(m_pServerPreset, settings, mixed);
}

ZQResult ZQJobTemplateInfo::SetServerPreset(const String& title, String& timeStamp, const KeyValuePairList& settings,
                                            const KeyValuePairList& unused, const KeyValuePairList& secondList,
                                            const KeyValuePairList& attributes, const KeyValuePairList& firstList,
                                            const KeyValuePairList& thirdList, int32_t type) {
  // Same rule as in the shorter form: a refusal must come before the delete. This form also passes
  // on the first and third server lists.
  if (title.empty() || type != kServerPreset) return ZQ_FAILED;
  delete m_pServerPreset;
  timeStamp = FindPairValue(attributes, L"resman timestamp modified");
  m_pServerPreset = new ZQJobTemplateSrvrPreset(title, timeStamp, kServerPreset, JobRangeList());
  KeyValuePairList mixed;
  CollectMixedMediaPairs(settings, mixed);
  m_pServerPreset->SetSecondServerList(secondList);
  m_pServerPreset->SetThirdServerList(thirdList);
  m_pServerPreset->SetFirstServerList(firstList);
  return SetTemplateContent(m_pServerPreset, settings, mixed);
}

// -1 stands for the server preset and succeeds even when there is none. Removing a list entry
// moves the later ones down by one, so indexes held by a caller must be looked up again.
ZQResult ZQJobTemplateInfo::RemoveTemplate(int index) {
  if (index == -1) {
    delete m_pServerPreset;
    m_pServerPreset = nullptr;
    return ZQ_OK;
  }
  if (index < 0 || index >= GetTemplateCount()) return ZQ_FAILED;
  ZQTemplate* t = m_vTemplates[index];
  t->Reset();
  delete t;
  m_vTemplates.erase(m_vTemplates.begin() + index);
  return ZQ_OK;
}

int ZQJobTemplateInfo::FindTemplate(const String& title, int32_t type) const {
  for (int i = 0; i < GetTemplateCount(); ++i)
    if (m_vTemplates[i]->GetType() == type && m_vTemplates[i]->GetTitle().CmpNoCase(title) == 0) return i;
  return -1;
}

// The text is both what goes into the file and what the merge compares. File records are rebuilt
// by this method after reading, so differences in the file's spacing do not count as changes.
String ZQJobTemplateInfo::PresetElement(const ZQTemplate& t) const {
  String text = L"\t<Preset Title = \"" + EscapeXmlAttribute(t.GetTitle()) + L"\">\n\t\t<Settings>\n" +
                KeyLine(kTimeStamp, t.GetTimeStamp());
  KeyValuePairList settings;
  t.GetSettings(settings);
  // Credentials are filtered again on the way out, in addition to the filter in
  // SetTemplateContent.
  for (const KeyValuePair& p : settings)
    if (!ZQControlInfo::IsCredentialOf(m_pOwner, p.key)) text += KeyLine(p.key, p.value);
  text += L"\t\t</Settings>\n";
  KeyValuePairList mixed;
  BuildStoredMixedMedia(t, mixed);
  if (!mixed.empty()) {
    text += L"\t\t<MixedMediaSettings>\n";
    for (const KeyValuePair& p : mixed)
      if (!ZQControlInfo::IsCredentialOf(m_pOwner, p.key)) text += KeyLine(p.key, p.value);
    text += L"\t\t</MixedMediaSettings>\n";
  }
  text += L"\t</Preset>\n";
  return text;
}

ZQResult ZQJobTemplateInfo::ExportPresetsFile(const String& path) const { return Write(path); }

// Replaces the target with this list alone. Nothing is merged and m_stored is not touched, unlike
// in WritePresetsFile.
ZQResult ZQJobTemplateInfo::Write(const String& path) const {
  String text = kPresetsHead;
  for (const ZQTemplate* t : m_vTemplates)
    if (t->GetType() != kServerPreset) text += PresetElement(*t);
  text += kPresetsTail;
  return ReplaceFileWithText(path, text, false);
}

void ZQJobTemplateInfo::CollectBodies(RecordBodies& bodies, std::vector<std::size_t>* at) const {
  zqn_ap_internal_framework::RecordIds seen;
  for (std::size_t i = 0; i < m_vTemplates.size(); ++i) {
    if (m_vTemplates[i]->GetType() == kServerPreset) continue;
    // Skipped server presets make body numbers differ from list positions: if the second of three
    // entries is skipped, bodies 0 and 1 belong to positions 0 and 2.
    if (at) at->push_back(i);
    bodies.emplace_back(PresetId(m_vTemplates[i]->GetTitle(), seen), PresetElement(*m_vTemplates[i]));
  }
}

bool ZQJobTemplateInfo::ReadFileBytes(const std::string& bytes) {
  // Starts from an empty list, so reading again replaces the earlier result instead of adding to
  // it.
  Clear();
  const String text = String::FromUTF8(bytes.data(), bytes.size());
  return !text.empty() && AddPresetsOf(text) == ZQ_OK;
}

// Rebuilds the list in merged order by moving pointers. Those taken from file change owner, and
// entries of this list that the merge left out are deleted, apart from server presets.
void ZQJobTemplateInfo::TakeMerge(const std::vector<MergedRecord>& merged, const std::vector<std::size_t>& mineAt,
                                  ZQJobTemplateInfo& file) {
  // The server preset and what the file does not hold stay as they were.
  std::vector<ZQTemplate*> list;
  std::vector<bool> kept(m_vTemplates.size(), false);
  for (const MergedRecord& m : merged) {
    if (m.mine) {
      // m.index counts bodies, so it goes through mineAt. For file's records it is used directly,
      // which holds because AddPresetsOf adds only job templates and no position is skipped.
      const std::size_t at = mineAt[m.index];
      list.push_back(m_vTemplates[at]);
      kept[at] = true;
    } else {
      list.push_back(file.m_vTemplates[m.index]);
      // Marks the template as taken, or file's destructor would delete it too. The nulls have to
      // be erased before that destructor runs, since Clear calls Reset on the entries.
      file.m_vTemplates[m.index] = nullptr;
    }
  }
  for (std::size_t i = 0; i < m_vTemplates.size(); ++i) {
    if (kept[i]) continue;
    if (m_vTemplates[i]->GetType() == kServerPreset) {
      list.push_back(m_vTemplates[i]);
      continue;
    }
    // Deleted by another session.
    m_vTemplates[i]->Reset();
    delete m_vTemplates[i];
  }
  // The old vector leaves with the local list. Its pointers have been moved or deleted by now, and
  // destroying the vector frees only the array.
  m_vTemplates.swap(list);
  file.m_vTemplates.erase(std::remove(file.m_vTemplates.begin(), file.m_vTemplates.end(), nullptr),
                          file.m_vTemplates.end());
}

// Merges this list with what the file holds at the moment of the save and writes the result, so
// presets saved by another session are not simply overwritten. On success the list and m_stored
// match the file; on failure the list is unchanged.
ZQResult ZQJobTemplateInfo::WritePresetsFile(const String& path, String* keptAs) {
  wxLogNull quiet;
  if (keptAs) keptAs->clear();
  const std::string native = NativeName(path);
  if (native.empty()) return ZQ_FAILED;
  // This list's presets as written, each with the position it has here.
  std::vector<std::size_t> mineAt;
  RecordBodies mine;
  CollectBodies(mine, &mineAt);
  const zqn_ap_internal_framework::StoredRecords none;
  // The remembered records are a common starting point only for the file they came from. Saving to
  // another path merges with an empty base.
  const zqn_ap_internal_framework::StoredRecords& base = path == m_storedPath ? m_stored : none;
  ZQJobTemplateInfo file(m_pOwner, m_pWatermarks);
  RecordBodies theirs;
  std::vector<MergedRecord> merged;
  std::string aside;
  // A file that does not read may hold presets: it is kept aside, never
  // written over.
  const bool written = qvos::UpdateRecordsFile(
      native, qvos::kPresetsFileSizeLimit, qvos::UnreadableRecords::kKeepAside,
      [&](const std::string& current) { return file.ReadFileBytes(current); },
      [&](std::string& next) {
        // A file that was put aside contributes nothing: whatever was read from it is dropped, and
        // only this list's presets are merged.
        if (!aside.empty()) file.Clear();
        // Filled afresh from file on each run, so the indexes in merged fit the bodies they are
        // used with.
        theirs.clear();
        file.CollectBodies(theirs, nullptr);
        merged = MergeRecords(base, mine, theirs);
        String text = kPresetsHead;
        for (const MergedRecord& m : merged) text += m.mine ? mine[m.index].second : theirs[m.index].second;
        text += kPresetsTail;
        return FileBytesOfText(text, false, next);
      },
      &aside);
  // Comes before the check of written, so the caller learns the name of the kept file even when
  // the save then fails.
  if (!aside.empty()) {
    m_bUnreadableFile = false;
    if (keptAs) *keptAs = String(aside.c_str(), *wxConvFileName);
  }
  if (!written) return ZQ_FAILED;
  // The list becomes what was written.
  TakeMerge(merged, mineAt, file);
  // What was written is the base for the next merge. Bodies are picked with the same indexes that
  // chose the text above.
  RecordBodies wrote;
  for (const MergedRecord& m : merged) wrote.push_back((m.mine ? mine : theirs)[m.index]);
  RememberStored(path, wrote);
  return ZQ_OK;
}

qvos::RecordsFileState ZQJobTemplateInfo::ReadFileInto(const std::string& native, ZQJobTemplateInfo& file) {
  const qvos::RecordsFileState found = qvos::ReadRecordsFile(
      native, qvos::kPresetsFileSizeLimit, [&](const std::string& bytes) { return file.ReadFileBytes(bytes); });
  // Only an unreadable file sets the flag. Any result other than kRead leaves file empty, so
  // callers can go on with it as a file without presets.
  m_bUnreadableFile = found == qvos::RecordsFileState::kUnreadable;
  if (found != qvos::RecordsFileState::kRead) file.Clear();
  return found;
}

void ZQJobTemplateInfo::RememberStored(const String& path, const RecordBodies& bodies) {
  m_storedPath = path;
  m_stored.clear();
  for (const auto& record : bodies) m_stored.emplace(record.first, record.second);
}

// Brings the file's changes into the list without writing. changed tells whether the list was
// altered; it is false for a file already known by its identity and on failure.
ZQResult ZQJobTemplateInfo::RefreshPresetsFile(const String& path, bool* changed) {
  wxLogNull quiet;
  if (changed) *changed = false;
  const std::string native = NativeName(path);
  if (native.empty()) return ZQ_FAILED;
  // A file of the identity it had when it was last read again is the file
  // read then: a list opened key after key reads it once. Every save
  // replaces the file, so each has an identity of its own.
  const FileIdentity before = FileIdentity::Of(native);
  // A file that could not be identified never matches, so a missing file is looked for again on
  // each call. The remembered outcome is returned too, so an unreadable file keeps failing without
  // being read.
  if (path == m_refreshedPath && before.known && before == m_refreshedIdentity) {
    m_bUnreadableFile = m_bRefreshedUnreadable;
    return m_bUnreadableFile ? ZQ_FAILED : ZQ_OK;
  }
  // Forgotten before the read: if the file is replaced meanwhile, no identity is kept and the next
  // call reads again.
  m_refreshedIdentity = FileIdentity();
  ZQJobTemplateInfo file(m_pOwner, m_pWatermarks);
  const qvos::RecordsFileState found = ReadFileInto(native, file);
  // Kept only when nothing replaced the file while it was read.
  const FileIdentity after = FileIdentity::Of(native);
  if (after == before) {
    m_refreshedPath = path;
    m_refreshedIdentity = after;
    m_bRefreshedUnreadable = m_bUnreadableFile;
  }
  // The list and m_stored stay as they were, so a file that cannot be read does not cost the
  // session its presets.
  if (found == qvos::RecordsFileState::kUnreadable) return ZQ_FAILED;
  std::vector<std::size_t> mineAt;
  RecordBodies mine, theirs;
  CollectBodies(mine, &mineAt);
  file.CollectBodies(theirs, nullptr);
  // The file merged in as a save would merge it, nothing written: what
  // another session saved, changed or deleted comes in, this list's own
  // changes since its last read or write stay changes.
  const zqn_ap_internal_framework::StoredRecords none;
  const std::vector<MergedRecord> merged = MergeRecords(path == m_storedPath ? m_stored : none, mine, theirs);
  // Unchanged means the same records in the same order as mine. Comparing id and text by position
  // makes a mere reordering count as a change.
  bool same = merged.size() == mine.size();
  for (std::size_t i = 0; same && i < merged.size(); ++i) {
    const auto& record = merged[i].mine ? mine[merged[i].index] : theirs[merged[i].index];
    same = record == mine[i];
  }
  if (!same) TakeMerge(merged, mineAt, file);
  if (changed) *changed = !same;
  // Unlike after a save, the base is the file's content and not the merged list. Storing the
  // merged list would make this session's unsaved changes look as if the file already had them.
  RememberStored(path, theirs);
  return ZQ_OK;
}

ZQResult ZQJobTemplateInfo::ReadPresetsFile(const String& path) {
  wxLogNull quiet;
  const std::string native = NativeName(path);
  if (native.empty()) return ZQ_FAILED;
  ZQJobTemplateInfo file(m_pOwner, m_pWatermarks);
  // A missing file fails as well as an unreadable one. Nothing has been added to the list at this
  // point.
  if (ReadFileInto(native, file) != qvos::RecordsFileState::kRead) return ZQ_FAILED;
  // What this read of the file found is what a save merges with.
  RecordBodies read;
  file.CollectBodies(read, nullptr);
  RememberStored(path, read);
  // Appends to the list without merging, duplicate titles included. The templates now belong to
  // this list, so file must forget them before its destructor deletes its entries.
  m_vTemplates.insert(m_vTemplates.end(), file.m_vTemplates.begin(), file.m_vTemplates.end());
  file.m_vTemplates.clear();
  return ZQ_OK;
}

// Adds presets from text without recording them in m_stored, so for the next merge they are
// additions of this list.
ZQResult ZQJobTemplateInfo::ReadPresetsText(const String& text) { return AddPresetsOf(text); }

ZQResult ZQJobTemplateInfo::AddPresetsOf(const String& text) {
  XMLParser parser;
  if (parser.Parse(text, 1) != XML_PARSE_OK) return ZQ_FAILED;
  const XMLElement* root = parser.GetRoot();
  if (!root || !root->NameIs(L"Presets")) return ZQ_FAILED;
  struct Read {
    String title;
    KeyValuePairList settings, mixedMedia;
  };
  // The whole text is read into plain records before a template is made, so a text that fails to
  // parse or has another root adds nothing.
  std::vector<Read> read;
  for (const XMLElement* t = root->GetFirstChild(); t; t = t->GetNextSibling()) {
    if (!t->GetName()) continue;
    Read r;
    t->GetAttribute(L"Title", r.title);
    // Only what a presets file can hold: a title is read as it will be written.
    r.title = XmlLegalText(r.title);
    for (const XMLElement* block = t->GetFirstChild(); block; block = block->GetNextSibling()) {
      const String name = block->GetName() ? String(block->GetName()) : String();
      if (name.CmpNoCase(L"Settings") == 0)
        ReadBlock(*block, r.settings);
      else if (name.CmpNoCase(L"MixedMediaSettings") == 0)
        ReadBlock(*block, r.mixedMedia);
      else
        break;
    }
    read.push_back(std::move(r));
  }
  // The result of each add is ignored: a preset without a title is refused by AddTemplate and the
  // others still come in.
  for (const Read& r : read) AddTemplate(r.title, r.settings, r.mixedMedia, kJobTemplate);
  return ZQ_OK;
}

// Builds the settings as the model takes them, from a copy, so the template itself is not changed.
// The steps depend on order: the master and variable-data keys are looked up without a star, the
// excluded keys are removed after the stars are added.
ZQResult ZQJobTemplateInfo::PrepareTemplateSettings(const std::vector<String>& excludedKeys, int index, int32_t type,
                                                    KeyValuePairList& settings) const {
  const ZQTemplate* t = Find(index, type);
  if (!t) return ZQ_FAILED;
  t->GetSettings(settings);

  // The watermark is found again by its text: its number may have changed.
  if (m_pWatermarks) {
    const String text = FindPairValue(settings, L"*ZQ_INTERNAL_WATERMARK_STRING");
    const String number = FindPairValue(settings, L"*ZQ_WATERMARK");
    if (!text.empty() && !number.empty()) {
      long n = 0;
      // The checks run left to right, so GetWatermark is asked only for a valid index. If number 3
      // was saved with "Draft" but now has another text, and "Draft" is found at 5, the setting
      // becomes 5.
      const bool valid = number.ToLong(&n) && m_pWatermarks->IsValidIndex(static_cast<int>(n)) &&
                         m_pWatermarks->GetWatermark(static_cast<int>(n))->m_strText == text;
      if (!valid) {
        const int found = m_pWatermarks->FindByText(text);
        if (found > 0) {
          SetPairValue(settings, KeyValuePair(L"*ZQ_WATERMARK", ZQIntText(found)));
        } else {
          // When the text is gone, the watermark is switched to 0 and its first-page option to
          // False, so that a different watermark is not printed in its place.
          SetPairValue(settings, KeyValuePair(L"*ZQ_WATERMARK", L"0"));
          SetPairValue(settings, KeyValuePair(L"*ZQ_WATERMARK_FIRSTPAGEONLY", L"False"));
        }
      }
    }
  }

  // The variable-data switch goes after the master choice.
  const int dv = FirstIndexOf(settings, L"ZQEnhancedDV");
  const int master = FirstIndexOf(settings, L"ZQUseMaster");
  if (dv >= 0 && master >= 0 && dv < master) {
    // Both pairs are copied before removal, since references into the list would not survive it.
    // The order (ZQEnhancedDV, A, ZQUseMaster) becomes (A, ZQUseMaster, ZQEnhancedDV).
    const KeyValuePair dvPair = settings[dv], masterPair = settings[master];
    settings.RemoveAll(L"ZQEnhancedDV", false);
    settings.RemoveAll(L"ZQUseMaster", false);
    settings.push_back(masterPair);
    settings.push_back(dvPair);
  }

  // Settings may be stored with or without the star; from here on all have it, so excludedKeys
  // must be given with it to match.
  for (KeyValuePair& p : settings)
    if (!p.key.StartsWith(L"*")) p.key.Prepend(L"*");
  for (const String& key : excludedKeys) settings.RemoveAll(key, false);
  return ZQ_OK;
}

ZQResult ZQJobTemplateInfo::ApplyTemplate(const std::vector<String>& excludedKeys, int index, bool clearRanges,
                                          int32_t type, KeyValuePairList& refused) {
  KeyValuePairList settings;
  const ZQResult r = PrepareTemplateSettings(excludedKeys, index, type, settings);
  // A failure to find the template is passed on as it is; without a model there is nothing to
  // apply to and the call fails.
  if (r < 0 || !m_pOwner) return r < 0 ? r : ZQ_FAILED;
  // The stored sizes and catalog ids in the form the model takes them.
  m_pOwner->ApplyPaperCatalogId(settings);
  m_pOwner->ApplyUserPageSizeText(settings);
  m_pOwner->ApplyUserPageSize(settings);
  m_pOwner->ApplyCustomPrintSize(settings);
  m_pOwner->NormalizeCustomSizes(settings);
  KeyValuePairList scratch;
  m_pOwner->CollectSettings(settings, scratch, false);
  std::map<String, std::vector<StringPair>> conflicts;
  // Settings the model does not take are handed to the caller in refused. The conflicts are
  // gathered only because the call needs a place for them.
  m_pOwner->ApplySettings(settings, false, false, refused, conflicts);
  m_pOwner->SetSPDMappingsForSelectedJob(settings);
  m_pOwner->SetVariableDataMappingForSelectedJob(settings);
  m_pOwner->SetPadBackCoverSettingsForSelectedJobs(settings);
  m_pOwner->SetSlipSheetSettingsForSelectedJobs(settings);
  m_pOwner->SetCoverPageSettingsForSelectedJobs(settings);
  // Find cannot return null here: PrepareTemplateSettings has succeeded with the same index and
  // type.
  TakeTemplateRanges(*Find(index, type), clearRanges);
  m_pOwner->UpdateSquareFoldFinishWidth();
  m_pOwner->UpdateTonerProfiles();
  return ZQ_OK;
}

// Gives the template's ranges to all jobs, unless mixed media is missing or disabled in the model,
// the template has no ranges, or the job is to keep its own. Needs an owner, which ApplyTemplate
// has checked.
void ZQJobTemplateInfo::TakeTemplateRanges(const ZQTemplate& t, bool clearRanges) {
  ZQMixedMediaInfo* mm = m_pOwner->GetMixedMediaInfo();
  const ZQMMRangeList* ranges = t.GetMixedMediaRanges();
  if (!mm || !ranges) return;
  const String key = m_pOwner->GetMixedMediaKey();
  bool enabled = false;
  if (m_pOwner->IsEnabled(key, enabled) < 0 || !enabled) return;
  // A job that keeps its document settings keeps its mixed media unless the
  // template uses mixed media itself.
  String current;
  m_pOwner->GetCurrentValue(key, current);
  if (t.GetPreserveDocumentSettings() == 1 && current.CmpNoCase(L"True") == 0) {
    KeyValuePairList own;
    t.GetSettings(own);
    String value = FindPairValue(own, key);
    // The template may hold the key without its leading star, which Mid(1) drops. If neither form
    // says True, the job's mixed media stays.
    if (value.empty()) value = FindPairValue(own, key.Mid(1));
    if (value.CmpNoCase(L"True") != 0) return;
  }
  // A copy: applying must not change what the template stores.
  ZQMMRangeList taken(*ranges);
  if (clearRanges) {
    taken.m_szChapters.clear();
    // Goes from the last entry to the first, so removing one does not shift those still to be
    // checked. Only page ranges and whole-document entries remain.
    for (size_t i = taken.GetEntryCount(); i-- > 0;) {
      const int32_t kind = taken.GetEntryKind(static_cast<int32_t>(i));
      if (kind != MMPageRange && kind != MMDocument) taken.RemoveEntryAt(static_cast<int32_t>(i));
    }
  }
  mm->CopyListToAllJobs(taken);
}
