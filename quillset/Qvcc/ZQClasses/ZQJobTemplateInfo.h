// The job templates (presets) of one settings model: the user's saved job
// templates and at most one server preset, and the presets file they are kept
// in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/RecordMerge.h"
#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"

namespace qvos {
enum class RecordsFileState;
}

class ZQControlInfo;
class ZQMMRangeList;
class ZQTemplate;
class ZQWatermarkInfo;

class ZQJobTemplateInfo {
 public:
  static const int32_t kJobTemplate = 2;
  static const int32_t kServerPreset = 3;

  // The watermark list, when the model has one, lets templates find their
  // watermark again by its text; neither is owned.
  explicit ZQJobTemplateInfo(ZQControlInfo* owner, ZQWatermarkInfo* watermarks = nullptr);
  virtual ~ZQJobTemplateInfo();
  ZQJobTemplateInfo(const ZQJobTemplateInfo&) = delete;
  ZQJobTemplateInfo& operator=(const ZQJobTemplateInfo&) = delete;

  void Clear();
  int GetTemplateCount() const { return static_cast<int>(m_vTemplates.size()); }
  bool HasServerPreset() const { return m_pServerPreset != nullptr; }

  // An index outside the list addresses the server preset; 0 when there is none.
  int32_t GetTemplateType(int index) const;
  ZQResult GetTemplateTitle(int index, String& title) const;
  ZQResult SetTemplateTitle(int index, const String& title);
  ZQResult GetTemplateTimeStamp(int index, String& timeStamp) const;
  // Type 3 addresses the server preset and ignores the index.
  ZQResult GetTemplateSettings(int index, KeyValuePairList& settings, int32_t type) const;
  ZQResult GetPreserveDocumentSettings(int index, int32_t type, int32_t& preserve) const;
  ZQResult GetTemplateMixedMediaList(int index, KeyValuePairList& list, int32_t type) const;
  // The template's mixed-media ranges as definition pairs, appended.
  ZQResult GetTemplateMixedMedia(int index, KeyValuePairList& list, int32_t type) const;

  ZQResult AddTemplate(const String& title, const KeyValuePairList& settings, const KeyValuePairList& mixedMedia,
                       int32_t type);
  // ZQ_TITLE_EXISTS, unless duplicates are allowed, when a job template has
  // the title (compared without regard to case).
  ZQResult AddJobTemplate(const String& title, const KeyValuePairList& settings,
                          const KeyValuePairList& mixedMedia, bool allowDuplicate);
  // Replaces the job template of the title in place.
  ZQResult ReplaceJobTemplate(const String& title, const KeyValuePairList& settings,
                              const KeyValuePairList& mixedMedia, int32_t type);
  // The time stamp is the attributes' "resman timestamp modified".
  ZQResult SetServerPreset(const String& title, String& timeStamp, const KeyValuePairList& settings,
                           const KeyValuePairList& unused, const KeyValuePairList& secondList,
                           const KeyValuePairList& attributes, int32_t type);
  // As above, storing the first and third lists and not the attributes.
  ZQResult SetServerPreset(const String& title, String& timeStamp, const KeyValuePairList& settings,
                           const KeyValuePairList& unused, const KeyValuePairList& secondList,
                           const KeyValuePairList& attributes, const KeyValuePairList& firstList,
                           const KeyValuePairList& thirdList, int32_t type);
  // -1 deletes the server preset (also when there is none).
  ZQResult RemoveTemplate(int index);
  // The first job template of the type and title (without regard to case); -1.
  int FindTemplate(const String& title, int32_t type) const;

  // The local presets file and the user's export. Both write legal XML with
  // every text escaped. The export replaces its file with this list. The
  // presets file is shared with every other session: it is read again under
  // its update lock and merged by preset (the title, without regard to case)
  // with what this list last read from or wrote to it, so that the presets
  // another session saved, changed or deleted meanwhile stay so while this
  // list's own changes are written; the list then holds what was written.
  // A file there that does not read (see FoundUnreadableFile) is never
  // written over: it is kept aside under another name, which keptAs then
  // holds (also when the write after fails), and the list is written as if
  // there were no file.
  ZQResult WritePresetsFile(const String& path, String* keptAs = nullptr);
  ZQResult ExportPresetsFile(const String& path) const;
  // Reads a presets file of either form (also the older one with numbered
  // elements) and adds its templates with type 2. A file that is no
  // well-formed presets document, or is larger than the presets' limit, adds
  // nothing and gives ZQ_FAILED. What was read is what a later
  // WritePresetsFile of the same path merges with.
  ZQResult ReadPresetsFile(const String& path);
  // Reads the presets file again and merges it into the list as a save
  // would, writing nothing: the presets another session saved, changed or
  // deleted come in, this list's changes since its last read or write stay.
  // `changed` tells whether the list changed. A file that does not read
  // leaves the list as it is and gives ZQ_FAILED; no file is a file without
  // presets.
  ZQResult RefreshPresetsFile(const String& path, bool* changed = nullptr);
  // Whether the last read, refresh or write of the presets file found a file
  // there that does not read: larger than the presets' limit, no plain file,
  // not readable whole, or no presets document (an empty file is one without
  // presets).
  bool FoundUnreadableFile() const { return m_bUnreadableFile; }
  ZQResult ReadPresetsText(const String& text);

  // The template's settings as they are applied: the watermark number found
  // again by its text, the variable-data keys reordered, every key with its
  // "*", and the excluded keys left out.
  ZQResult PrepareTemplateSettings(const std::vector<String>& excludedKeys, int index, int32_t type,
                                   KeyValuePairList& settings) const;
  // Applies the prepared settings through the model (refused ones are
  // listed), then the feature lists of the selected jobs and, while the
  // in-use key is enabled, the template's mixed-media ranges. With
  // clearRanges only its page ranges are taken; the template keeps all.
  ZQResult ApplyTemplate(const std::vector<String>& excludedKeys, int index, bool clearRanges, int32_t type,
                         KeyValuePairList& refused);

  // Every pair whose key begins with "RangeNum", "RangeProp" or "MM_A", or is
  // "ChaptersOn", "Chapters" or "SubsetFinishing".
  static void CollectMixedMediaPairs(const KeyValuePairList& settings, KeyValuePairList& out);

 private:
  ZQTemplate* Find(int index, int32_t type) const;
  ZQTemplate* MakeTemplate(const String& title, const String& timeStamp, int32_t type) const;
  // The list whose default entries new templates' ranges start from; none
  // without a mixed-media model.
  const ZQMMRangeList* JobRangeList() const;
  // The template's ranges as they are written: template form, catalog
  // members resolved. Empty without a mixed-media model.
  void BuildStoredMixedMedia(const ZQTemplate& t, KeyValuePairList& out) const;
  void TakeTemplateRanges(const ZQTemplate& t, bool clearRanges);
  ZQResult SetTemplateContent(ZQTemplate* target, const KeyValuePairList& settings,
                              const KeyValuePairList& mixedMedia);
  ZQResult Write(const String& path) const;
  // One <Preset> element as the presets file holds it.
  String PresetElement(const ZQTemplate& t) const;
  // Reads the text's presets; ZQ_FAILED (nothing added) when it is no presets
  // document.
  ZQResult AddPresetsOf(const String& text);
  // The list emptied and filled with the file's presets; false when the
  // bytes are no presets document in UTF-8.
  bool ReadFileBytes(const std::string& bytes);
  // Each job template as the file holds it, with its id, in list order; and
  // where each stands in the list.
  void CollectBodies(zqn_ap_internal_framework::RecordBodies& bodies, std::vector<std::size_t>* at) const;
  // The presets file read into `file` (empty unless it read); whether it
  // did not read is noted.
  qvos::RecordsFileState ReadFileInto(const std::string& native, ZQJobTemplateInfo& file);
  // What was read from or written to the file, by preset: what the next
  // save merges with.
  void RememberStored(const String& path, const zqn_ap_internal_framework::RecordBodies& bodies);
  // The list becomes the merge of its templates (at `mineAt`) and the file's
  // (taken from `file`); a template the merge leaves out goes, the server
  // preset stays.
  void TakeMerge(const std::vector<zqn_ap_internal_framework::MergedRecord>& merged,
                 const std::vector<std::size_t>& mineAt, ZQJobTemplateInfo& file);

  std::vector<ZQTemplate*> m_vTemplates;
  ZQTemplate* m_pServerPreset = nullptr;
  ZQControlInfo* m_pOwner;
  ZQWatermarkInfo* m_pWatermarks;
  // The presets file this list last read or wrote, and each of its presets
  // then: element by lower-case title.
  String m_storedPath;
  zqn_ap_internal_framework::StoredRecords m_stored;
  bool m_bUnreadableFile = false;
  // A file's identity as far as a change shows in it (lstat).
  struct FileIdentity {
    bool known = false;
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0;
    std::pair<std::int64_t, long> modified{0, 0}, changed{0, 0};
    bool operator==(const FileIdentity& o) const {
      return known == o.known && device == o.device && inode == o.inode && size == o.size &&
             modified == o.modified && changed == o.changed;
    }
    static FileIdentity Of(const std::string& native);
  };
  // The presets file as RefreshPresetsFile last read it.
  String m_refreshedPath;
  FileIdentity m_refreshedIdentity;
  bool m_bRefreshedUnreadable = false;
};
