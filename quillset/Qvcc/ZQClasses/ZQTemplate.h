// One job template (a local preset) or the server preset: title, type, time
// stamp, settings and, for the server preset, the lists the server supplies
// with it.
#pragma once

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQMMRangeList.h"
#include "quillset/Qvcc/ZQClasses/ZQResults.h"

class ZQTemplate {
 public:
  ZQTemplate(const String& title, const String& timeStamp, int32_t type);
  virtual ~ZQTemplate() = default;
  ZQTemplate(const ZQTemplate&) = delete;
  ZQTemplate& operator=(const ZQTemplate&) = delete;

  // Replaces the out list by a copy of the settings.
  ZQResult GetSettings(KeyValuePairList& out) const;
  // Stores a copy without its first "TimeStamp" pair.
  ZQResult SetSettings(const KeyValuePairList& settings);

  virtual void Reset() {}
  // The template's mixed-media entries; none for a plain template.
  virtual ZQMMRangeList* GetMixedMediaRanges() { return nullptr; }
  virtual const ZQMMRangeList* GetMixedMediaRanges() const { return nullptr; }
  // The entries as definition pairs (appended), and read back from them.
  virtual ZQResult GetMixedMediaSettings(KeyValuePairList& out) const { return ZQ_FAILED; }
  virtual ZQResult SetMixedMediaSettings(const KeyValuePairList& list) { return ZQ_FAILED; }
  virtual ZQResult GetFirstServerList(KeyValuePairList& out) const { return ZQ_FAILED; }
  virtual void SetFirstServerList(const KeyValuePairList& list) {}
  virtual ZQResult GetSecondServerList(KeyValuePairList& out) const { return ZQ_FAILED; }
  virtual void SetSecondServerList(const KeyValuePairList& list) {}
  virtual ZQResult GetThirdServerList(KeyValuePairList& out) const { return ZQ_FAILED; }
  virtual void SetThirdServerList(const KeyValuePairList& list) {}
  virtual ZQResult GetPresetAttributes(KeyValuePairList& out) const { return ZQ_FAILED; }
  virtual void SetPresetAttributes(const KeyValuePairList& list) {}
  // The mixed-media pairs exactly as the template was given them.
  virtual void GetMixedMediaList(KeyValuePairList& out) const {}
  virtual void SetMixedMediaList(const KeyValuePairList& list) {}

  const String& GetTitle() const { return m_strTitle; }
  void SetTitle(const String& title) { m_strTitle = title; }
  int32_t GetType() const { return m_iType; }
  const String& GetTimeStamp() const { return m_strTimeStamp; }
  void SetTimeStamp(const String& timeStamp) { m_strTimeStamp = timeStamp; }
  int32_t GetPreserveDocumentSettings() const { return m_iPreserveDocumentSettings; }

 protected:
  KeyValuePairList m_Settings;
  String m_strTitle;
  int32_t m_iType;
  String m_strTimeStamp;
  int32_t m_iPreserveDocumentSettings = 0;
};

class ZQJobTemplate : public ZQTemplate {
 public:
  // The ranges start from the default entries and finishing model of the
  // job's list, when one is given; they are the mixed-media model's and must
  // outlive the template.
  ZQJobTemplate(const String& title, const String& timeStamp, int32_t type, const ZQMMRangeList* jobList = nullptr);

  void Reset() override { m_Ranges.Reset(); }
  ZQMMRangeList* GetMixedMediaRanges() override { return &m_Ranges; }
  const ZQMMRangeList* GetMixedMediaRanges() const override { return &m_Ranges; }
  ZQResult GetMixedMediaSettings(KeyValuePairList& out) const override;
  ZQResult SetMixedMediaSettings(const KeyValuePairList& list) override;
  void GetMixedMediaList(KeyValuePairList& out) const override { out = m_MixedMediaList; }
  void SetMixedMediaList(const KeyValuePairList& list) override { m_MixedMediaList = list; }

 protected:
  ZQMMRangeList m_Ranges;
  KeyValuePairList m_MixedMediaList;
};

class ZQJobTemplateSrvrPreset : public ZQJobTemplate {
 public:
  ZQJobTemplateSrvrPreset(const String& title, const String& timeStamp, int32_t type,
                          const ZQMMRangeList* jobList = nullptr)
      : ZQJobTemplate(title, timeStamp, type, jobList) {}

  // Each getter fails, leaving the out list alone, while its list is empty.
  ZQResult GetFirstServerList(KeyValuePairList& out) const override { return CopyOut(m_FirstList, out); }
  void SetFirstServerList(const KeyValuePairList& list) override { m_FirstList = list; }
  ZQResult GetSecondServerList(KeyValuePairList& out) const override { return CopyOut(m_SecondList, out); }
  void SetSecondServerList(const KeyValuePairList& list) override { m_SecondList = list; }
  ZQResult GetThirdServerList(KeyValuePairList& out) const override { return CopyOut(m_ThirdList, out); }
  void SetThirdServerList(const KeyValuePairList& list) override { m_ThirdList = list; }
  ZQResult GetPresetAttributes(KeyValuePairList& out) const override { return CopyOut(m_Attributes, out); }
  // Also sets the preserve flag when "is preserve document settings?" says
  // "yes" (both without regard to case); it never clears it.
  void SetPresetAttributes(const KeyValuePairList& list) override;

 private:
  static ZQResult CopyOut(const KeyValuePairList& list, KeyValuePairList& out);

  KeyValuePairList m_FirstList;
  KeyValuePairList m_SecondList;
  KeyValuePairList m_ThirdList;
  KeyValuePairList m_Attributes;
};
