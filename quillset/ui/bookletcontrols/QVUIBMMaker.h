// The booklet type and binding control (qvui::kKindBookletType): `*ZQRIPBooklet` shown as a
// type choice and a binding choice, with the "Cover" box that stands for
// `*ZQBookCoverEnabled`; it keeps the book-cover keys in step with them.
#pragma once

#include <vector>

#include <wx/bitmap.h>

#include "quillset/ui/bookletcontrols/BookletControlRules.h"
#include "quillset/ui/controls/ControlRules.h"
#include "quillset/ui/controls/QVUIBase.h"

class wxCheckBox;
class wxChoice;
class wxStaticText;
class QVUISession;

class QVUIBMMaker : public QVUIBaseControl {
 public:
  enum : int { kKind = qvui::kKindBookletType };
  // Style qvui::kStyleLabelBeside: compact (type above binding); otherwise labelled, with the
  // binding choice hidden (the page draws the bindings).
  QVUIBMMaker(int instance, wxWindow* parent, const String& key, const String& label, long style);

  static void TypeFromValue(const String& value, bmctl::BookletRow& pair) {
    bmctl::BookletTables::TypeFromValue(value, pair);
  }
  static void BindingFromValue(const String& value, bmctl::BookletRow& pair) {
    bmctl::BookletTables::BindingFromValue(value, pair);
  }

  // ---- the control's slots ----
  void SetValueText(const wxString& text) override;  // shows a value
  void GetValueText(wxString& out) override;         // the shown value
  int GetSelectedIndex() override;
  int GetControlKind() const override { return kKind; }
  bool LoadValue() override;
  ZQResult CommitValue() override;
  ZQResult SetKeyValue(const String& value) override;
  void WriteWithValue() override;
  void EnableItems(bool enable) override;
  bool DisplayToValue(const String& text, String& value) override;
  bool ValueToDisplay(const String& value, String& text) override;

  // ---- what the booklet pages ask ----
  const bmctl::BookletTables& GetTables() const { return m_tables; }
  String CurrentValue();
  String GetTypeName(const String& value) const { return m_tables.GetTypeName(value); }
  String GetBindingName(const String& value, bool keyForm) const { return m_tables.GetBindingName(value, keyForm); }
  int IndexFromValue(const String& value) const { return m_tables.IndexFromValue(value); }
  String ValueFromIndex(int index) const { return m_tables.ValueFromIndex(index); }
  String GetTypeKey(int index) const;
  String GetBindingKey(int index) const;
  bool IsSaddle();
  bool IsNestedSaddle();
  bool IsOneUpPerfect();
  bool IsPerfectKind();
  bool IsTopBinding();
  bool IsRightBinding();
  bool IsCoverEnabled();
  bool HasCover();
  bool CanHaveCover();
  bool HasWrapCoverBook() const { return m_tables.HasWrapCoverBook(); }
  bool IsCoverChecked() const;
  bool IsCoverShown() const;
  void SetCoverEnabled(bool on);
  int GetBindingSelection() const;
  void SetBindingSelection(int position);
  String NormalizeValue(const String& value);
  String AdjustForCover(const String& value) const;
  void RestoreLastValue();
  void CopyTableTexts(std::vector<String>& types, std::vector<String>& bindings, bool keyForm) const;
  String DefaultCoverSide(bool front);
  void WriteCoverKeys(bool coverOn, bool setSides);
  // The layout picture of the current type at its size in window pixels,
  // drawn at the window's content scale.
  wxBitmap GetLayoutBitmap();
  // Set by the last write that changed the booklet type.
  bool IsTypeChanged() const { return m_bTypeChanged; }
  // The wizard marks the controls of the pages it makes.
  void SetWizardMark(bool on) { m_wizard = on; }
  bool HasWizardMark() const { return m_wizard; }

  // The type choice shows, on an item of its own after the types, a value
  // the printer does not list (a job from another printer); the job keeps
  // it until the person picks a type.
  bool ShowsUnlistedValue() const { return m_unlisted; }

  wxChoice* GetTypeChoice() const { return m_pTypeChoice; }
  wxChoice* GetBindingChoice() const { return m_pBindingChoice; }
  wxCheckBox* GetCoverCheck() const { return m_pCoverCheck; }

 private:
  void CreateWindows(long style);
  String ShownTypeName() const;
  void ApplyTypeCover(const String& typeName);
  void ResetCoverKeys();
  String Read(const wchar_t* key);

  wxChoice* m_pTypeChoice = nullptr;
  wxChoice* m_pBindingChoice = nullptr;
  wxCheckBox* m_pCoverCheck = nullptr;
  bmctl::BookletTables m_tables;
  String m_szLastValue;
  bool m_bVersion4 = false;
  bool m_bTypeChanged = false;
  bool m_showing = false;
  bool m_wizard = false;
  bool m_unlisted = false;
};

// The booklet choices behind the main window's setting-control factory:
// qvui::kKindBookletType the type control, qvui::kKindBookletPaperSize to
// qvui::kKindBookletCalcCoverSize the paper-size family.
void InstallBookletControls();

// A new window id of the session's resource manager (any id without one).
int NewBookletWindowId(QVUISession* session);
