// The media of a job's front and back covers: a check box per side that
// turns it on, the side's cover content ("Insert" or "Separate Pages") and a
// media panel; "Apply the same settings for both front and back cover" makes
// the back follow the front. OK stores both covers in the mixed-media model,
// Cancel nothing. An imposed back cover shows one panel for both sides; the
// booklet maker's cover shows one panel without check boxes.
#pragma once

#include <vector>

#include "quillset/ui/media/QVDlgMixedMedia.h"

class QVUIDialogCheck;
class QVUIDialogChoice;

class QVDlgMMCover : public QVDlgMixedMedia {
 public:
  QVDlgMMCover(int instance, wxWindow* parent, QVMediaDialogOwner* owner, bool singlePanel, bool bookletMaker);
  ~QVDlgMMCover() override;

  void BuildLayout(bool fill) override;
  void RefreshAll() override;
  void OnControlChanged(wxWindow* control, bool apply) override;
  void AdjustPanelValues(std::vector<StringPair>& values, bool back) override;
  int GetBackPanelKind() override { return m_bSinglePanel || m_bBookletMaker ? -1 : 2; }
  bool UpdateOkButton(QVUIBase* control) override;
  bool ValidateOk() override;
  void OnMediaControlChanged(int controlId) override;
  void SavePlacement(int x, int y, int width, int height) override;
  bool IsPanelActive(bool back) override;
  int GetCheckContext(QVUIBase* control) override { return IsBackControl(control) ? 1 : 0; }
  bool CanEnd(int id) override;

  // The catalog and size-name controls' requests act on the side of the
  // calling control (the front without one, and always in the booklet
  // maker's form); a front change goes on to the back with "Same" checked,
  // and the booklet maker's page size stays while its control is disabled.
  void ShowCatalogEntry(const String& entryId, QVUIBase* from = nullptr) override;
  void FillSizeNames(const String& familyId, const String& memberId, QVUIBase* from = nullptr) override;
  int32_t SelectPaperCatalog(const String& sizeName, const String& entryId, QVUIBase* from = nullptr) override;
  void SetSizeNameText(const String& text, QVUIBase* from = nullptr) override;
  int32_t GetSizeNameText(String& text, QVUIBase* from = nullptr) override;
  // Both sides' size names applied again after their catalogs reload.
  int32_t ReloadCatalogKeepSizeName() override;

  QVUIDialogCheck* GetSameBox() const { return m_same; }
  QVUIDialogCheck* GetSideBox(bool back) const { return back ? m_backBox : m_frontBox; }
  QVUIDialogChoice* GetContentChoice(bool back) const { return back ? m_backContent : m_frontContent; }
  bool IsSameChecked() const;
  bool IsBackControl(QVUIBase* control) const;
  bool IsImposeCoverFront() const { return m_bImposeCoverIsFront; }

  // What the dialog collects from a side on OK.
  void CollectCoverSide(std::vector<StringPair>& values, bool back);

 private:
  void AddCoverPanel(int32_t kind);
  void AddSpecialInputSlots(bool back);
  void LoadCoverSide(bool back);
  void ApplySameSettings(bool same, bool byUser);
  void EnableCoverContent(QVUIDialogChoice* choice, bool back, bool on);
  void CopyControlValue(QVUIBase* source, QVUIBase* target);
  QVUIBase* Counterpart(QVUIBase* front);
  bool IsSideOn(bool back) const;
  bool StoreCovers();
  String MirrorSide(const String& value) const;
  bool IsBackRequest(QVUIBase* from) const { return !m_bBookletMaker && IsBackControl(from); }
  // The list's values in one side's controls; on the back only keys the
  // front has too.
  void ShowOnSide(const KeyValuePairList& list, bool back);
  // The front controls of the list's keys hand their values on (with "Same").
  void CarryFrontKeys(const KeyValuePairList& list);
  // The booklet maker's page size while its control is disabled: kept
  // before a catalog change, put back after it.
  String KeepBookletPageSize();
  void PutBackBookletPageSize(const String& kept);

  QVUIDialogCheck* m_same = nullptr;
  QVUIDialogCheck* m_frontBox = nullptr;
  QVUIDialogCheck* m_backBox = nullptr;
  QVUIDialogChoice* m_frontContent = nullptr;
  QVUIDialogChoice* m_backContent = nullptr;
  int m_iFrontIndex = -1;
  int m_iBackIndex = -1;
  bool m_bSinglePanel;
  bool m_bBookletMaker;
  bool m_bImposeCoverIsFront = false;
  bool m_copying = false;
  String m_strCoverKey = L"*ZQMMCover";
  // A spread the side's stored content names: it stays unless the user
  // picks a content.
  String m_keptContent[2];
  std::vector<String> m_flagKeys;
  std::vector<bool> m_vecSavedOptionFlags;
  std::vector<bool> m_savedContentFlag;
};
