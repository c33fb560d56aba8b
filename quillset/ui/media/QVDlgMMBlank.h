// Blank paper inserted before or after the first page, given pages or the
// last page, with its media chosen in the panel below; "Insert" (or
// "Modify") stores the insert and the dialog stays open until Close. The pad
// back cover and the slip-sheet and cover-page forms reuse the window: OK
// stores the panel's media for every selected job, Cancel nothing.
#pragma once

#include "quillset/ui/media/MediaRules.h"
#include "quillset/ui/media/QVDlgMixedMedia.h"

class QVUIDialogChoice;
class QVUIDialogRadio;
class QVUIRangeText;

class QVDlgMMBlank : public QVDlgMixedMedia {
 public:
  QVDlgMMBlank(int instance, wxWindow* parent, QVMediaDialogOwner* owner);
  ~QVDlgMMBlank() override;

  bool CanEnd(int id) override;
  void RefreshAll() override;
  void BuildLayout(bool fill) override;
  bool UpdateOkButton(QVUIBase* control) override;
  void SavePlacement(int x, int y, int width, int height) override;
  bool OnEnterKey() override;

  int GetActionButtonId() const { return m_iActionButtonId; }
  QVUIRangeText* GetRangeField() const { return m_pRangeField; }
  QVUIDialogChoice* GetInsertChoice() const { return m_insert; }
  QVUIDialogRadio* GetPositionRadio() const { return m_blank; }
  qvmedia::InsertForm GetForm() const;
  // Inserts this dialog stored.
  int GetStoredCount() const { return m_stored; }

 protected:
  // Shared by the forms' constructors: position, then the layout and values.
  void Start();

 private:
  void BuildInsertSection();
  void CollectInsertValues(String& rangeText, std::vector<StringPair>& values, bool& before);
  // The action of the plain form; false keeps the dialog as it is.
  bool StoreInsert();
  void FollowPosition();

  QVUIRangeText* m_pRangeField = nullptr;
  QVUIDialogChoice* m_insert = nullptr;
  QVUIDialogRadio* m_blank = nullptr;
  int m_iActionButtonId = -1;
  bool m_fixedShown = false;
  int m_stored = 0;
};

// The media of the pad back cover of every selected job.
class QVDlgPadCover : public QVDlgMMBlank {
 public:
  QVDlgPadCover(int instance, wxWindow* parent, QVMediaDialogOwner* owner);
  bool CanEnd(int id) override;
  void RefreshAll() override;
};

// The media of slip sheets or cover pages of every selected job.
class QVDlgMediaSelection : public QVDlgMMBlank {
 public:
  QVDlgMediaSelection(int instance, wxWindow* parent, QVMediaDialogOwner* owner);
  bool CanEnd(int id) override;
  void RefreshAll() override;
};

// The panel's media values less those left at "*" (the document's own).
std::vector<StringPair> DropWildcardValues(const std::vector<StringPair>& values);
