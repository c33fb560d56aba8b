// The setting's options in a drop-down list, and the request the custom-size
// dialog is opened with.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"

class CNComboBox;
class CNComboBoxBase;

// What the custom-size dialog is opened with and gives back.
struct CustomSizeRequest {
  String title;
  String widthKey, widthLabel, heightKey, heightLabel;
  String unitKey, unitValue;
  String sizeText;  // "w h" in points, in and out
  // The limits the dialog holds the size to (0, 0: the settings' own) and
  // whether it shows its feed-edge note.
  std::pair<int32_t, int32_t> widthRange{0, 0}, heightRange{0, 0};
  bool feedEdge = false;
};

// The setting's options in a drop-down list (qvui::kKindCombo). The inner box
// is the plain choice (inner kind 0), the picture choice (1 or 2) or, in the
// DorAZ host, the extended one.
class QVUIComboBox : public QVUIBaseControl {
 public:
  // The custom-size and paper-catalog dialogs come from their own windows;
  // they are reached through these, which tests answer too. None: the
  // operation reports a cancel.
  using CustomSizeDialog = std::function<bool(wxWindow* parent, CustomSizeRequest& request)>;
  using CatalogPicker = std::function<bool(wxWindow* parent, int instance, String& entryId)>;
  static CustomSizeDialog SetCustomSizeDialog(CustomSizeDialog dialog);
  static CatalogPicker SetCatalogPicker(CatalogPicker picker);

  QVUIComboBox(int instance, wxWindow* parent, const String& key, long style, int innerKind = 0);
  // With its own label and items in place of the key's.
  QVUIComboBox(int instance, wxWindow* parent, const String& key, const String& label,
               const std::vector<String>& options, long style, int innerKind = 0);
  int GetControlKind() const override { return qvui::kKindCombo; }
  // A value the options do not list (a job's value the server's list has
  // since replaced) shows by the model's text for it (the server's, or the
  // value itself) on an item of its own after the options, and the job
  // keeps the value until the person picks an option.
  bool ApplyValueText(const String& value) override;
  bool DisplayToValue(const String& text, String& value) override;
  void SetValueText(const wxString& text) override;
  void GetValueText(wxString& out) override;
  void SelectIndex(int index) override;
  int GetSelectedIndex() override;
  ZQResult CommitValue() override;
  void RefreshItems(bool onlySelected) override;
  void SetItems(const wxArrayString& texts, bool refit) override;
  void ReplaceItems(const wxArrayString& texts, int first) override;
  void GetItemTexts(wxArrayString& texts, int first) override;
  bool ComputeBestWidth(const wxArrayString& texts, wxSize& size) override;
  void ReloadOptions() override;
  void ReloadCatalogOptions() override;
  void SetControlWidth(int width) override;
  // Item texts sorted (without regard to case, then by case) from now on;
  // the present items are sorted at once.
  void SetSortedOptions(bool sorted);
  // Marks the items that the entries of a mixed-media list rule out; true
  // when any was.
  bool MarkMixedMediaConflicts(const KeyValuePairList& entries, const String& text);
  // The plain inner box; none when the box is another kind.
  CNComboBox* GetComboBox() const;
  CNComboBoxBase* GetInnerBox() const { return m_combo; }
  int FindItem(const wxString& text) const;
  void FitWidthToItems();

  // Item pictures (none here) given to every item when the list opens.
  virtual bool HasItemBitmaps() { return false; }
  virtual wxBitmap GetItemBitmap(const String& value) { return wxBitmap(); }
  void ApplyItemBitmaps();
  // The custom-size limits the dialog and the catalog picker respect; true
  // when any is set. `swapIfFlagged` exchanges them for a swapped control.
  bool GetCustomSizeLimits(std::pair<int32_t, int32_t>& width, std::pair<int32_t, int32_t>& height, bool& mark,
                           bool swapIfFlagged) const;
  void SetCustomSizeLimits(const std::pair<int32_t, int32_t>& width, const std::pair<int32_t, int32_t>& height,
                           bool swap, bool mark);
  void SetRefreshSuppressed(bool on) { m_suppressRefresh = on; }

  // The custom-size dialog; true on OK with the chosen size in `sizeText`.
  // With keepModel the job keeps its own custom size.
  bool EditCustomSize(String& sizeText, bool keepModel);
  bool SelectPaperCatalogEntry(String& entryId);

 protected:
  void FillItems(const std::vector<String>& options);
  // The box's items replaced, or the box made with them when there is none
  // yet (a second FillItems would stand beside the first).
  void FillOrReplaceItems(const std::vector<String>& options, bool refit);
  // The list opens: item states and pictures, pending until it closes.
  void OnDropDown(wxCommandEvent& event);
  void OnPopupDismissed(wxCommandEvent& event);

 private:
  // The options read again, sorted when asked, put in place.
  void ReplaceWithOptions(bool sort);
  void DropUnlistedItem();

  CNComboBoxBase* m_combo = nullptr;
  int m_innerKind = 0;
  bool m_suppressRefresh = false;
  bool m_sortedOptions = false;
  // The key's options as the model gave them when the items were made of
  // them; items changed since are the control's own list, left as they are.
  bool m_optionItems = false;
  std::vector<String> m_optionTexts;
  bool ItemsAreOptionTexts() const;
  // Whether the items just set are the key's options.
  void NoteOptionItems();
  // The item of a value the options do not list, -1 for none, and the value.
  int m_unlisted = -1;
  String m_unlistedValue;
  std::pair<int32_t, int32_t> m_widthRange{0, 0}, m_heightRange{0, 0};
  bool m_swapRanges = false;
  bool m_limitMark = false;
};
