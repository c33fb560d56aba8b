// The user's arrangement of the job-settings window from one session to the
// next: window and dialog placements, list column widths, the mixed-media
// list's filters, the last custom sizes, the colour chooser's custom colours
// and which panels and summary groups are expanded. It loads from and saves
// to an ordered list of key/value texts; the session owns the file.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/String.h"

// A colour as the windows hand it to the toolkit.
struct UIColour {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t alpha = 255;
  bool operator==(const UIColour& o) const {
    return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
  }
};

// The colour chooser's data: the chosen colour and its 16 custom colours.
struct UIColourData {
  enum { kCustomColours = 16 };
  UIColour colour;
  UIColour custom[kCustomColours] = {};
};

class UIConfig {
 public:
  UIConfig();
  virtual ~UIConfig();

  UIColour m_themeColour;
  UIColourData m_colourData;
};

// The values the session gives a new configuration.
struct QVUIConfigDefaults {
  int32_t window[5] = {60, 60, 700, 580, 0};
  bool mixedMediaShow[5] = {true, false, false, false, false};
  int32_t mixedMediaListWidth = -1;
  int32_t mixedMediaDialog[10] = {-1, -1, -1, -1, -1, -1, -1, -1, 600, 460};
  int32_t paperCatalogWindow[4] = {-1, -1, 700, 460};
  int32_t bookletMakerDialog[2] = {-1, -1};
  int32_t activePanel = 0;
  bool jobOverview = false;
  int32_t mixedMediaTabHeader[3] = {70, 160, 250};
  int32_t bookletMakerStartPage = 0;
  int32_t summaryGroupHeaderWidth = -1;
  int32_t paperCatalogSortOrder = 0;
};

// One column of the paper-catalog list.
struct QVPaperCatalogColumn {
  bool shown = false;
  int32_t width = 0;
  bool sorted = false;
};

class QVUIConfig : public UIConfig {
 public:
  explicit QVUIConfig(const QVUIConfigDefaults& defaults = QVUIConfigDefaults());
  ~QVUIConfig() override;

  void Reset();
  // Every field into pairs, appended to the other pairs and copied to out.
  void SaveTo(KeyValuePairList& out, bool withColours);
  void LoadFrom(const KeyValuePairList& pairs);

  // Paper-catalog columns, in list order.
  void GetPaperCatalogColumnNames(std::vector<String>& names) const;
  // False when no column has the name.
  bool FindPaperCatalogColumn(const String& name, QVPaperCatalogColumn& column) const;
  void AddPaperCatalogColumn(const String& name, int32_t width, bool shown, bool sorted);
  // The first column marked as sorted by; empty when none is.
  String GetPaperCatalogSortColumn() const;

  // Panel flags among the other pairs. An unseen key is added with its
  // default: no for "Summary..." keys, "KDColorInput" and "KDColorSetting",
  // yes for every other key.
  bool GetFlag(const String& key);
  // Only a key already among the other pairs changes.
  void SetFlag(const String& key, bool on);
  bool GetSummaryFlag(const String& group) { return GetFlag(L"Summary" + group); }
  void SetSummaryFlag(const String& group, bool on) { SetFlag(L"Summary" + group, on); }

  // The text between the first and the last comma, and whether the part after
  // the last comma starts with "1".
  static String ParseEntry(const String& entry, bool& marked);

  const KeyValuePairList& GetOtherPairs() const { return m_otherPairs; }

  int32_t m_window[5];
  bool m_mixedMediaShow[5];
  int32_t m_mixedMediaListWidth;
  int32_t m_mixedMediaDialog[10];
  int32_t m_paperCatalogWindow[4];
  int32_t m_bookletMakerDialog[2];
  int32_t m_activePanel;
  bool m_jobOverview;
  int32_t m_mixedMediaTabHeader[3];
  int32_t m_bookletMakerStartPage;
  int32_t m_summaryGroupHeaderWidth;
  int32_t m_paperCatalogSortOrder;
  String m_customPageSize;
  String m_customDocumentSize;
  // A text the windows keep here for the session.
  String m_sessionText;
  std::vector<String> m_basicControlKeys;
  std::vector<String> m_paperCatalogColumns;
  std::vector<int32_t> m_mixedMediaHeaderWidths;
  std::vector<String> m_bookletCustomCoverSizes;
  // Yes/no values the windows set and test during a session; never saved.
  bool m_sessionFlags[8] = {};
  // Set while the window serves the imposition plug-in; never saved.
  bool m_bImpositionUI = false;
  // Set while a setting is edited in the popup of the Details summary; never saved.
  bool m_bSummaryEdit = false;
  // Layout switches of the setting-bound controls; never saved: every label
  // beside its value (long ones wrapped), item pictures, and the blank
  // option icon for a control whose value is empty.
  bool m_bLabelsBeside = false;
  bool m_bItemBitmaps = true;
  bool m_bOptionIcons = false;

 private:
  // The field text of a key of the table; false for another key.
  bool FormatField(const String& key, String& value) const;
  // Reads a key of the table into its field; false for another key.
  bool ReadField(const String& key, const String& value);

  KeyValuePairList m_otherPairs;
};
