// The base of every media dialog: it edits the job's settings live through
// the setting-bound controls of one or two media panels, follows the links
// between related controls, and when it ends, with OK or Cancel, gives every
// setting it changed the values it had before. The result of a media dialog
// is the entry it stores in the mixed-media model.
#pragma once

#include <vector>

#include "framework/String.h"
#include <wx/scrolwin.h>

#include "quillset/ui/containers/QVDlgContainer.h"

class QVCatalogEvent;
class QVMediaDialogOwner;
class QVUIBase;
class QVUIComboBox;
class QVUIMedia;
class QVUIRangeText;
class QVUISession;
class ZQMixedMediaInfo;
class ZQMixedMediaSettings;
class ZQControlInfo;
class wxScrolledWindow;
namespace bmrules {
class BookletCalculator;
}

// A scrolled panel of text lines, for long header texts.
class myScrollText : public wxScrolledWindow {
 public:
  myScrollText(wxWindow* parent, const wxArrayString& lines, const wxSize& size);
  const wxArrayString& GetLines() const { return m_lines; }

 private:
  void OnPaint(wxPaintEvent& event);
  wxArrayString m_lines;
};

class QVDlgMixedMedia : public QVDlgContainer {
 public:
  QVDlgMixedMedia(int instance, wxWindow* parent, QVMediaDialogOwner* owner, const wxString& title,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
  ~QVDlgMixedMedia() override;

  // Builds the layout, records the margins, flags the synthetic settings
  // and, with fill, loads and refreshes everything.
  void Initialise(bool fill);
  void CompleteInitialisation();

  // ---- layout for the concrete dialogs ----
  // A bold label with ": " and, beside it, the text (wrapped; scrolled past
  // five lines); false when the text is empty.
  bool AddHeaderRow(wxWindow* parent, wxSizer* sizer, const wxString& label, const wxString& text);
  virtual void CreateMediaPanel(int32_t entryKind, bool coverPair);
  String GetPaperRangeText();

  String GetSizeKey() const;
  String GetCustomSizeOption() const;
  // The custom option of the size setting shows the custom size the UI
  // configuration remembers; the dialog's end puts the label back.
  void RelabelCustomSize();
  // A cover's print-side choice after a recheck: its "Front" and "Back"
  // options trade their enabled flags when these differ.
  void ExchangeCoverSides(QVUIComboBox* choice);
  // The size control takes these texts as its items (the booklet maker's
  // page sizes).
  void SetPageSizeChoices(const wxArrayString& texts);

  // ---- the booklet maker's book-trim checks ----
  // The paper the calculator checks: 'm' the body, 'n' the cover.
  void SetTrimParameter(wchar_t side) { m_trimParameter = side; }
  wchar_t GetTrimParameter() const { return m_trimParameter; }
  // Stores the calculator (none: no checks) and leaves out of the size
  // control the catalog sizes it refuses; the control is hidden when none
  // remains.
  void SetTrimCalculator(bmrules::BookletCalculator* calculator);
  bmrules::BookletCalculator* GetTrimCalculator() const { return m_trimCalculator; }
  // Whether the calculator accepts the size (a catalog id, or a size value)
  // for the paper; true without a calculator.
  bool CheckTrimSize(wchar_t parameter, const String& text, bool catalogId, int32_t* reason);
  // The body dialog's custom page size; a refusal of reason 1 is accepted.
  bool IsCustomSizeAcceptable();
  // A catalog list index checked for a booklet that wraps its cover: -2 no
  // check applies, -1 refused, else the index (0 for -1).
  int CheckCatalogIndex(int index);
  // Removes the catalog texts of "*ZQPCMID" the calculator refuses; false
  // without a calculator.
  bool FilterChoiceTexts(const String& key, wxArrayString& texts);

  // ---- the panels and the entry ----
  void CollectPanelValues(std::vector<StringPair>& values, bool back);
  void CollectPanelSettingValues(std::vector<StringPair>& values, bool back);
  void CollectSyntheticKeys(std::vector<String>& keys);
  // Stores the values as an entry of the kind through the mixed-media
  // model; the entry's index, negative when refused.
  int32_t StoreEntry(int32_t kind, const std::vector<StringPair>& values, const String& rangeText, int32_t index);
  bool IsSettingControl(QVUIBase* control) const;
  void EnablePanel(bool on, bool back);
  bool SetPanelCoverState(int state, bool back);
  // A stored entry's values into the panel of the side.
  void ApplyPanelValues(const std::vector<StringPair>& values, bool back);
  bool IsPanelComplete(bool back);
  bool IsControlComplete(QVUIBase* control);
  void CollectIncompleteKeys(std::vector<String>& keys, bool back);
  void RefreshPanelCatalogRule(bool back);
  void EnablePanelCatalogKeys(bool back);

  QVUIMedia* GetFrontPanel() const { return m_front; }
  QVUIMedia* GetBackPanel() const { return m_back; }
  QVMediaDialogOwner* GetOwner() const { return m_owner; }
  QVUIBase* FindControlById(int id);
  QVUIBase* FindControlForKeySide(const String& key, bool back);
  void SetKeepCustomSize(bool keep) { m_keepCustomSize = keep; }
  const String& GetSavedCustomSize() const { return m_savedCustomSize; }

  // ---- the dialog's flow ----
  // A control's links; apply is true for a user's change.
  void OnControlChanged(wxWindow* control, bool apply) override;
  virtual void RefreshControls();
  virtual void RefreshAll() {}
  // OK validates and ends, Cancel ends, another id is a control's change.
  virtual bool CanEnd(int id);
  bool EndWithButton(int id) override;
  void OnCommand(wxCommandEvent& event) override;
  void OnPaint(wxPaintEvent& event) override;
  bool DisplayToValue(const String& key, const String& display, String& value);
  bool ValueToDisplay(const String& key, const String& value, String& display);

  // ---- hooks of the concrete dialogs ----
  virtual void BuildLayout(bool fill) {}
  virtual void RefreshCatalogChoices(bool back);
  virtual void AdjustPanelValues(std::vector<StringPair>& values, bool back) {}
  virtual int GetBackPanelKind() { return -1; }
  virtual bool UpdateOkButton(QVUIBase* control) { return true; }
  virtual bool ValidateBeforeOk() { return true; }
  virtual bool ValidateOk() { return true; }
  virtual void OnMediaControlChanged(int controlId) {}
  virtual void SavePlacement(int x, int y, int width, int height) {}
  virtual void SetSyntheticOptionFlags(bool on);
  virtual bool IsPanelActive(bool back) { return true; }
  // The control's side: 0 front, 1 back.
  int GetCheckContext(QVUIBase* control) override { return 0; }

  // ---- the owner of the panels' catalog and size-name controls ----
  // A family member chosen: the family's settings (less its sizes) and the
  // member's size names shown on the front panel.
  void FillSizeNames(const String& familyId, const String& memberId, QVUIBase* from = nullptr) override;
  void SetSizeNameText(const String& text, QVUIBase* from = nullptr) override;
  void EnableCatalogControls(QVUIBase* from = nullptr) override { EnablePanelCatalogKeys(GetCheckContext(from) != 0); }
  void UpdateCatalogControlStates() override { RefreshPanelCatalogRule(false); }
  // An entry fits the media of the control's side: none of its settings is
  // constrained by the side's other settings (the job's own do not count).
  bool CheckPaperCatalogEntry(const String& entryId, KeyValuePairList& refused, int context,
                              const String& memberId) override;
  // After a control's event: 1 when the catalog control of that id applied
  // its entry (else it went back to the one it had), or the size-name
  // control its name; else 0.
  virtual int OnCatalogEvent(int id);
  virtual int OnSizeNameEvent(int id);

 protected:
  const ZQControlInfo* Model() const;
  // The session that writes the entry lists.
  QVUISession* Session() const;
  QVUIMedia* PanelOf(bool back) const { return back ? m_back : m_front; }
  // The control's key recorded before its first change.
  void RecordControlChange(QVUIBase* control);
  // The entry just added to the shared list (the pad back cover stays last)
  // shown in the panel's list, which is read again.
  void ShowAddedEntry(const ZQMixedMediaSettings& lists);
  // The message of a range check's code (the shared list's last one for -1),
  // then the focus back in the range field.
  void ShowRangeCheckError(QVUIRangeText* field, int32_t code = -1);
  // The mixed-media record while the owner edits entries, with the first
  // edited entry; null otherwise.
  const ZQMixedMediaInfo* EditedEntry(int32_t& entry) const;
  // True, with the message shown, when the edited entry is gone: a Modify
  // stores nothing then.
  bool RefuseRemovedEntry();
  // The custom option's own label back (the end's work).
  void RestoreCustomLabel();
  // Enter outside a push button; false lets the key go on.
  virtual bool OnEnterKey() { return false; }
  // FillSizeNames on one side's panel.
  void FillSideSizeNames(const String& familyId, const String& memberId, bool back);

  String m_customLabel;
  // Set once the custom option shows the remembered size: the end puts the
  // label back even when it was empty.
  bool m_relabelled = false;
  QVMediaDialogOwner* m_owner;
  QVUIMedia* m_front = nullptr;
  QVUIMedia* m_back = nullptr;
  bool m_keepCustomSize = false;
  String m_savedCustomSize;
  bool m_catalogReloaded = false;
  wchar_t m_trimParameter = 0;
  bmrules::BookletCalculator* m_trimCalculator = nullptr;

 private:
  void OnCatalogQuery(QVCatalogEvent& event);
  void OnCloseBox(wxCloseEvent& event);
  void OnCharHook(wxKeyEvent& event);
  String SizeTextOf(QVUIBase* pageSize, const String& value, bool& custom);
};
