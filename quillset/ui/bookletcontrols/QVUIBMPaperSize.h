// The booklet paper-size choice (qvui::kKindBookletPaperSize) and its
// variants: the cover tray (kKindBookletPaperSource), the cover size
// (kKindBookletCoverSize), the cover medium (kKindBookletCoverMedia), the
// calculated cover size (kKindBookletCalcCoverSize) and the cover defined as
// a mixed-media entry (bmctl::kKindBookletCoverMixedMedia). The list can begin
// with a paper-catalog item, a custom-size item and the document's size, each
// followed by a separator; a custom size, once there, is the last item.
#pragma once

#include <utility>
#include <vector>

#include "quillset/ui/bookletcontrols/BookletControlRules.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIControls.h"

class QVUISession;
class wxStaticText;
class ZQControlInfo;
namespace qvchange {
class StateWriter;
}  // namespace qvchange

class QVUIBMPaperSize : public QVUIComboBox {
 public:
  enum : long { kStyleNoBuild = 0x800, kStyleCatalog = 0x1000, kStyleCustom = 0x2000, kStyleOwnSizer = 4 };
  using Range = std::pair<int32_t, int32_t>;

  QVUIBMPaperSize(int instance, wxWindow* parent, const String& key, bool modelRange, long style);
  // With its own label and option texts; the list is always built.
  QVUIBMPaperSize(int instance, wxWindow* parent, const String& key, const String& label,
                  const std::vector<String>& options, bool modelRange, long style);

  // ---- the slots of the choice ----
  int GetControlKind() const override { return qvui::kKindBookletPaperSize; }
  bool LoadValue() override { return RefreshSelection(); }
  ZQResult CommitValue() override;
  void RefreshItems(bool onlySelected) override;

  // ---- the family's own operations ----
  virtual String GetDocumentSize();
  virtual int FindDocumentSizeItem();
  virtual String GetCatalogIdKey() const { return L"*ZQPCMID"; }
  virtual String GetSizeNameKey() const { return L"*ZQSizeName"; }
  virtual int GetCatalogItemIndex() { return -1; }
  virtual void ApplyCatalogEntry(const String& id);
  virtual void RefreshCustomItem();
  virtual bool HasCustomOption();
  virtual String GetInitialCustomSize();
  virtual bool StoreCustomSize(const String& size);
  virtual int GetFirstOptionIndex() const { return m_iFirstOptionIndex; }
  virtual bool RefreshSelection();
  virtual bool GetCustomSizeRange(Range& width, Range& height, bool& flag, bool swapRequest);
  bool UsesModelSizeRange() const { return m_bUseModelSizeRange; }

  void BuildItems(long style, const std::vector<String>& options);
  void AddDocumentSizeItem();
  void RemoveDocumentSizeItem();
  void UpdateCatalogLabel();
  bool HasCatalogLabelText() const;
  void GetCatalogDisplayName(const String& id, String& text);
  void SetUnits(const String& units);
  void ReloadCustomSizeRange();
  void ApplySelection();
  void SetCatalogId(const String& value);
  // A key of this control's pick, written as its change (no follow-up rule).
  ZQResult WriteOwnChange(QVUISession& session, const String& key, const String& value);
  String GetCatalogId();
  String GetSizeName();
  bool EditCustomSize(String& size);
  bool GetCustomSizeText(String& text);
  bool CheckItemConflict(int index, const String& value);
  bool FindConstrainedJobPageSize(String& value);
  bool IsCatalogItem(int index);
  String GetCustomOption() const;
  String GetCustomSizeKey() const;
  // The fixed entries at the top (special items and their separators).
  virtual int GetFixedItemCount() const { return m_iFirstOptionIndex; }
  // The value an ordinary item commits.
  virtual bool GetSelectionValue(String& value) { return GetStoredValue(value); }

  // ---- what the booklet size computation sets ----
  void SetCustomSizeBounds(int32_t widthMin, int32_t widthMax, int32_t heightMin, int32_t heightMax, bool swap);
  void SetCustomSizeText(const String& size, bool hasEntry);
  const String& GetStoredCustomSize() const { return m_szCustomSize; }
  bool HasCustomSizeEntry() const { return m_bHasCustomSize; }
  const String& GetUnits() const { return m_szUnits; }
  wxStaticText* GetCatalogLabel() const { return m_pCatalogLabel; }
  int GetItemCount() const;
  wxString GetItemText(int index) const;

 protected:
  // The document size's item text, or empty when the list takes none.
  String DocumentSizeItemText();
  void SelectItemIndex(int index);
  void FillList(const std::vector<String>& items);
  bool IsCoverSizeKind() const {
    return GetControlKind() == qvui::kKindBookletCoverSize || GetControlKind() == qvui::kKindBookletCalcCoverSize;
  }

  bool m_bHasCustomSize = false;
  wxStaticText* m_pCatalogLabel = nullptr;
  String m_szDocumentSizeLabel;
  String m_szUnits = L"Inch";
  String m_szCustomItemText;
  int m_iFirstOptionIndex = 0;
  int32_t m_iCustomWidthMin = 0, m_iCustomWidthMax = 0;
  int32_t m_iCustomHeightMin = 0, m_iCustomHeightMax = 0;
  bool m_bUseModelSizeRange = false;
  String m_szCustomSize;
  bool m_bSwapSizeRange = false;
  String m_catalogText;
};

// The cover tray: only the trays that no constraint on the same input slot
// holds back.
class QVUIBMPaperSource : public QVUIBMPaperSize {
 public:
  QVUIBMPaperSource(int instance, wxWindow* parent, const String& key, long style);
  int GetControlKind() const override { return qvui::kKindBookletPaperSource; }
  void GetOptions(std::vector<String>& options, bool withExtraOption) override;
  int FindDocumentSizeItem() override { return -1; }
  String GetCatalogIdKey() const override { return String(); }
  void RefreshCustomItem() override {}
};

// The cover medium from the paper catalog, with "Same as body".
class QVUIBMCoverMedia : public QVUIBMPaperSize {
 public:
  QVUIBMCoverMedia(int instance, wxWindow* parent, const String& label, long style);
  int GetControlKind() const override { return qvui::kKindBookletCoverMedia; }
  int FindDocumentSizeItem() override;
  String GetCatalogIdKey() const override { return L"*ZQCoverSizePCMID"; }
  String GetSizeNameKey() const override { return L"*ZQCoverSizePCSizeName"; }
  String GetDocumentSize() override { return L"-1"; }
  void ApplyCatalogEntry(const String& id) override {}
  bool RefreshSelection() override;
  bool DisplayToValue(const String& text, String& value) override;
  bool ValueToDisplay(const String& value, String& text) override;
  ZQResult CommitValue() override;
};

// The key's own sizes with one custom entry carrying the last custom cover
// size.
class QVUIBMCoverSize : public QVUIBMPaperSize {
 public:
  QVUIBMCoverSize(int instance, wxWindow* parent, const String& key, bool modelRange, long style);
  int GetControlKind() const override { return qvui::kKindBookletCoverSize; }
  String GetCatalogIdKey() const override { return L"*ZQCoverSizePCMID"; }
  String GetSizeNameKey() const override { return L"*ZQCoverSizePCSizeName"; }
  bool DisplayToValue(const String& text, String& value) override;
  bool ValueToDisplay(const String& value, String& text) override;
  void RefreshCustomItem() override;
  String GetInitialCustomSize() override;
  bool StoreCustomSize(const String& size) override;
  int GetFixedItemCount() const override { return m_customIndex; }
  bool GetSelectionValue(String& value) override;

 private:
  int m_customIndex = 0;
};

// The calculated cover size and the session's recent cover sizes.
class QVUIBMCalcCoverSize : public QVUIBMPaperSize {
 public:
  QVUIBMCalcCoverSize(int instance, wxWindow* parent, const String& key, bool modelRange, long style);
  int GetControlKind() const override { return qvui::kKindBookletCalcCoverSize; }
  String GetCatalogIdKey() const override { return L"*ZQCoverSizePCMID"; }
  String GetSizeNameKey() const override { return L"*ZQCoverSizePCSizeName"; }
  bool ReadCurrentValue(String& value) override;
  bool DisplayToValue(const String& text, String& value) override;
  bool ValueToDisplay(const String& value, String& text) override;
  void SetValueText(const wxString& text) override;
  bool RefreshSelection() override;
  void RefreshCustomItem() override;
  String GetInitialCustomSize() override;
  bool StoreCustomSize(const String& size) override { return false; }
  bool GetCustomSizeRange(Range& width, Range& height, bool& flag, bool swapRequest) override;
  void ApplyCalculatedSize();
  const String& GetLastCalculatedSize() const { return m_lastCalculated; }

 private:
  bool EngagesTU510();
  void RebuildRecentItems();
  std::vector<String> m_fixedTexts;
  String m_lastCalculated;
};

class wxButton;

// The cover as a mixed-media entry: a "Define Cover" button and the name of
// the cover's medium beside it.
class QVUIBMCoverMixedMedia : public QVUIBaseControl {
 public:
  QVUIBMCoverMixedMedia(int instance, wxWindow* parent, const String& label, int buttonId, long style);
  int GetControlKind() const override { return bmctl::kKindBookletCoverMixedMedia; }
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override { out = m_current; }
  bool DisplayToValue(const String& text, String& value) override;
  bool ValueToDisplay(const String& value, String& text) override;
  ZQResult CommitValue() override { return 0; }
  wxButton* GetButton() const { return m_button; }
  wxStaticText* GetText() const { return m_text; }

 private:
  String m_current;
  wxButton* m_button = nullptr;
  wxStaticText* m_text = nullptr;
};

// The entry of the job's media list that carries "*ImposeMMCover" takes the
// list's values for the keys it has (empty values skipped), stored back for
// all jobs as the front cover (kind 1) or the back cover.
void ApplyToCoverEntry(const ZQControlInfo& model, qvchange::StateWriter& states, const KeyValuePairList& list);

// The session's cover size computed from the page size and the spine: the
// page's width by twice its height plus the spine (points, "%.3f %.3f").
String CalculatedCoverSize(QVUISession* session);
// The recent custom sizes the session's size choices share.
std::vector<String>& RecentCustomSizes(QVUISession* session);
