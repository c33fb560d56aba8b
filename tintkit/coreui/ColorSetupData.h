// The colour setup view's records over its data source: the working copy of
// a job's colour values, the copy as loaded or applied, the defaults, the
// choices and the device links split by side, with the lookups the flow
// panel, its tiles and the advanced edit dialog make on them. Window-free.
#pragma once

#include <functional>
#include <vector>

#include "framework/String.h"
#include "tintkit/ITintkit.h"

using DeviceLinkList = std::vector<TextTriple>;

// Appends a text, or assigns it to an empty string.
void AppendText(String& target, const String& text);

// The translated "Preserve Document Setting".
String PreserveDocumentSettingLabel();

// A translated format whose placeholders are exactly those of the English
// one; the English text otherwise.
String CheckedFormat(const String& english, const String& translated);

// Puts the texts in place of the format's "%s" in order ("%%" gives "%").
String FillTextPlaceholders(const String& format, const std::vector<String>& args);

// A flag as the data source's conflict test spells it.
String FlagConflictText(int32_t code, bool flag);

// A change of one of the flow panel's controls (its window id), with what
// the panel shows at that moment; the link modes go in as they were and come
// out as the change leaves them.
struct FlowControlChange {
  int id = 0;
  String text;           // the event's text (a list's new item)
  bool checked = false;  // the spot colour box
  String cmykSource, rgbSource, outputProfile, blackOverprint;
  bool cmykLink = false, rgbLink = false;
};

class ColorSetupData {
 public:
  ColorSetupData(ITintkit2* kit, bool jobMode);

  ITintkit2* Kit() const { return m_kit; }
  bool IsJobMode() const { return m_jobMode; }

  // Current values, choices and defaults from the data source; the loaded
  // copy becomes the working copy and the device links are split by side.
  void Load();
  void SplitDeviceLinks();

  // Lookups over one device-link list.
  static void ListDeviceLinkNames(const DeviceLinkList& links, wxArrayString& names, String& firstOutput);
  static void SplitDeviceLinksByOutput(const DeviceLinkList& links, const String& output, wxArrayString& others,
                                       String& firstMatch);
  static void GetDeviceLinkOutputProfile(const DeviceLinkList& links, const String& name, String& output);
  static String GetDeviceLinkSourceProfile(const DeviceLinkList& links, const String& name);
  bool FindDeviceLink(const String& source, const String& output, bool cmyk, String& name) const;
  bool HasDeviceLink(const String& source, const String& output, bool cmyk) const;
  // Whether the shown source and output put a device link in force: in link
  // mode the shown link must end in the shown output, in source mode a link
  // must join the two.
  bool IsLinkInForce(const String& shownSource, const String& shownOutput, bool cmyk, bool linkMode) const;
  // Whether a CMYK simulation choice passes its data through unconverted.
  bool SkipsConversion(const String& shownSimulation) const;

  bool HasCmykDeviceLinks() const { return !m_cmykLinks.empty(); }
  bool HasRgbDeviceLinks() const { return !m_rgbLinks.empty(); }
  const DeviceLinkList& CmykDeviceLinks() const { return m_cmykLinks; }
  const DeviceLinkList& RgbDeviceLinks() const { return m_rgbLinks; }
  const DeviceLinkList& DeviceLinks(bool cmyk) const { return cmyk ? m_cmykLinks : m_rgbLinks; }
  bool GetSeparateRgbFlag() const { return m_working.rgbSep != 0; }

  void SetDeviceLinkStates(bool cmykActive, bool rgbActive) {
    m_cmykLinkActive = cmykActive;
    m_rgbLinkActive = rgbActive;
  }
  bool CmykLinkActive() const { return m_cmykLinkActive; }
  bool RgbLinkActive() const { return m_rgbLinkActive; }
  void SetCmykDeviceLinkName(const String& name) { m_cmykLinkName = name; }
  void SetRgbDeviceLinkName(const String& name) { m_rgbLinkName = name; }
  const String& CmykDeviceLinkName() const { return m_cmykLinkName; }
  const String& RgbDeviceLinkName() const { return m_rgbLinkName; }

  // Looks up both sides for the record's sources and output profile. A side
  // found sets its flag and name; a side not found keeps them unless `reset`.
  void FindActiveDeviceLinks(const TintkitSettings& record, bool reset, bool& cmykFound, bool& rgbFound);

  const TintkitSettings& Working() const { return m_working; }
  TintkitSettings& Working() { return m_working; }
  void SetWorkingSettings(const TintkitSettings& s) { m_working = s; }
  const TintkitSettings& Loaded() const { return m_loaded; }
  void SetLoaded(const TintkitSettings& s) { m_loaded = s; }
  const TintkitSettings& Defaults() const { return m_defaults; }
  TintkitSettings& Defaults() { return m_defaults; }
  // The defaults' marks: the defaults in job mode, the loaded copy otherwise.
  const TintkitSettings& DefaultsMarks() const { return m_jobMode ? m_defaults : m_loaded; }
  const TintkitOptions& Choices() const { return m_choices; }
  TintkitOptions& Choices() { return m_choices; }

  const wxArrayString& GetRgbProfileNames() const { return m_choices.rgbOverrideNames; }
  const wxArrayString& GetCmykProfileNames() const { return m_choices.simulationNames; }
  const wxArrayString& GetOutputProfileNames() const { return m_choices.outProfileNames; }

  // The loaded field a control shows holds "Preserve Document Setting".
  bool IsPreserveDocumentSetting(int windowId) const;

  // Display text to option value (toValue) or back, for codes 1, 3, 6, 7, 9,
  // 10; empty when not found or for another code.
  String TranslateChoice(int32_t code, const String& text, bool toValue) const;
  // The same over the profile lists of codes 0 and 2.
  String TranslateProfileChoice(int32_t code, const String& text, bool toValue) const;

  // The text of the control ids' missing profile message (no wrapping with
  // -1); `wrap` wraps a text to a width, `firstLine` cuts a text to its first
  // line ending in "...". Both may be empty (no wrapping).
  using WrapFn = std::function<String(const String& text, int width)>;
  String GetMissingProfileMessage(int windowId, int wrapWidth, const WrapFn& wrap = {},
                                  const WrapFn& wrapToOneLine = {}) const;

  // Takes the incoming values into `working` except those the data source
  // calls conflicting (codes 0, 1, 2, 3, 5, 8, 6, 7, 9, 10).
  void MergeNonConflictingValues(TintkitSettings& working, const TintkitSettings& incoming) const;

  // The record a control's change makes of `changed` (the working copy): the
  // field the control stands for, and the fields its link mode ties to it.
  // False for a control that changes no record field.
  bool RecordControlChange(TintkitSettings& changed, FlowControlChange& change) const;

  // The conflict marks of a list: one bit per display text of the code's
  // choices, set where the data source calls that choice conflicting. The
  // codes that carry marks, in the order the lists are marked.
  std::vector<bool> ConflictMarks(int32_t code) const;
  static const std::vector<int32_t>& MarkedCodes();

  // Black overprint is offered only for a black text setting that keeps pure
  // black (not "OFF", "BLACKRICHON" or "BLACKNORMAL").
  bool KeepsPureBlack(const String& blackText) const;
  // The overprint item an offered overprint list shows: the shown one, else
  // its default item when listed, else the first item; empty for none.
  static String OverprintToShow(const String& shown, const String& defaultItem, const wxArrayString& items);

  // Job mode: writes the changed record through the data source at once; on
  // a conflict keeps what the data source accepts. True on a conflict.
  bool CommitChange(const TintkitSettings& changed);

  // Apply: clears paper simulation where it cannot apply, writes the working
  // copy with `accepted` true and makes it the loaded copy.
  void Apply(bool flowShown, bool cmykLinkInForce);
  // Cancel: writes the loaded copy back with `accepted` false.
  void Cancel();

 private:
  static const wxArrayString* ChoiceNames(const TintkitOptions& c, int32_t code, bool values);

  ITintkit2* m_kit;
  bool m_jobMode;
  TintkitSettings m_defaults;
  TintkitOptions m_choices;
  TintkitSettings m_working;
  TintkitSettings m_loaded;
  DeviceLinkList m_cmykLinks;
  DeviceLinkList m_rgbLinks;
  String m_cmykLinkName;
  String m_rgbLinkName;
  bool m_cmykLinkActive = false;
  bool m_rgbLinkActive = false;
};
