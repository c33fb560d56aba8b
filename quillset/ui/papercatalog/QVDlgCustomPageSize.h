// The custom page-size dialog: a width and a height typed in a unit the user
// picks. The fields work on the settings keys the caller names; the unit
// setting is put back when the dialog ends, the size stays after OK, and
// Cancel puts the model back as it was.
#pragma once

#include "framework/String.h"
#include "quillset/ui/containers/QVDlgContainer.h"

class QVUIRadioButton;
class QVUIUnitSize;
class wxStaticBoxSizer;
class wxStaticText;

class QVDlgCustomPageSize : public QVDlgContainer {
 public:
  // (key, label) of a field; (units key, current units value).
  QVDlgCustomPageSize(int instance, wxWindow* parent, const wxString& title, const String& initialSize,
                      const StringPair& widthField, const StringPair& heightField, const StringPair& units,
                      bool feedEdgeNote);
  QVDlgCustomPageSize(int instance, wxWindow* parent, const wxString& title, const StringPair& widthField,
                      const StringPair& heightField, const StringPair& units, bool feedEdgeNote);

  bool EndWithButton(int id) override;
  void OnCommand(wxCommandEvent& event) override;
  // The content's own checks, then the windows above the opener.
  bool ValidateSize();

  QVUIUnitSize* GetWidthField() const { return m_width; }
  QVUIUnitSize* GetHeightField() const { return m_height; }
  QVUIRadioButton* GetUnits() const { return m_units; }
  // The range shown beside the width field, "(101.60 - 457.20) mm".
  wxStaticText* GetWidthRange() const { return m_widthRange; }
  wxStaticText* GetFeedEdgeNote() const { return m_note; }
  std::pair<int, int> GetFieldBorders() const { return m_borders; }

 private:
  void Construct(const wxString& title, const String* initialSize, const StringPair& widthField,
                 const StringPair& heightField, bool feedEdgeNote);
  void CreateUI(const StringPair& widthField, const StringPair& heightField, bool feedEdgeNote);
  void ApplyUnit();
  void OnFieldEnter(wxCommandEvent& event);
  void UpdateRangeTexts();

  String m_unitsKey;
  String m_initialUnits;
  QVUIUnitSize* m_width = nullptr;
  QVUIUnitSize* m_height = nullptr;
  QVUIRadioButton* m_units = nullptr;
  wxStaticText* m_widthRange = nullptr;
  wxStaticText* m_heightRange = nullptr;
  wxStaticText* m_note = nullptr;
  std::pair<int, int> m_borders{10, 10};
};
