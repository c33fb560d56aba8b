// The watermark editor: one watermark record's text, font, size, angle,
// colour or darkness and, where the job allows it, its position, beside a
// live preview of the page. Every field change goes into the record at once;
// the dialog writes nothing into the settings model. The caller owns the
// record and decides by the closing button (ID_DIALOG_OK, ID_DIALOG_CANCEL).
#pragma once

#include <functional>
#include <vector>

#include "framework/String.h"
#include "quillset/ui/containers/QVDlgContainer.h"

class QVUIBase;
class QVWMPreview;
class ZQWatermark;
struct UIColourData;
class wxBoxSizer;
class wxButton;
class wxSlider;
class wxStaticBoxSizer;

class QVDlgWatermark : public QVDlgContainer {
 public:
  // The toolkit's colour chooser over the session's colour data, titled;
  // true on OK with the chosen colour in the data. Tests install their own.
  using ColourChooser = std::function<bool(wxWindow* parent, UIColourData& data, const wxString& title)>;
  static ColourChooser SetColourChooser(ColourChooser chooser);

  QVDlgWatermark(int instance, wxWindow* parent, ZQWatermark* record, const wxString& title);
  // The bare dialog: no fields, no preview; for GetPreviewHeight.
  QVDlgWatermark(int instance, wxWindow* parent, const wxString& title);
  ~QVDlgWatermark() override;

  // Builds the Text and Angle groups into a bare dialog and answers the
  // preview height they give.
  int GetPreviewHeight();

  void RefreshAll();
  void LoadAngle();
  void LoadColor(int32_t colour);
  void LoadPosition();
  // After a field's change: fromUser for a notification, false for a
  // refresh from code.
  void OnControlEvent(QVUIBase* control, bool fromUser);
  int32_t GetColorFromControls();
  void EnablePosition(bool enable);
  void EnableColorFields(bool enable);
  bool PickColor(int32_t colour);
  // The preview's colour: light grey for a special colour, else the
  // record's colour (its grey in darkness mode).
  int32_t PickerStartColour() const;
  bool HasSpecialtyColor() const;

  // ---- what the window shows ----
  bool IsColourMode() const { return m_colour; }
  bool HasPositionFlag() const { return m_position; }
  QVUIBase* FindField(const String& key) const;
  QVWMPreview* GetPreview() const { return m_preview; }
  wxSlider* GetAngleSlider() const { return m_angleSlider; }
  wxSlider* GetDarknessSlider() const { return m_darknessSlider; }
  wxButton* GetPickerButton() const { return m_picker; }
  wxWindow* GetOKButton() const;
  ZQWatermark* GetRecord() const { return m_record; }
  bool IsLoading() const { return m_loading; }

 protected:
  void OnCommand(wxCommandEvent& event) override;

 private:
  void BuildLayout();
  wxBoxSizer* BuildSettingsColumn(wxStaticBoxSizer*& text, wxStaticBoxSizer*& angle);
  wxStaticBoxSizer* BuildTextGroup();
  wxStaticBoxSizer* BuildAngleGroup();
  wxStaticBoxSizer* BuildColourGroup();
  wxStaticBoxSizer* BuildPositionGroup();
  // Registers a field with its code.
  QVUIBase* AddField(QVUIBase* field, int code);
  int CodeOf(QVUIBase* control) const;
  QVUIBase* OwningField(wxWindow* window) const;
  void OnSlider(wxCommandEvent& event);
  void OnPreviewAngle(wxNotifyEvent& event);
  void OnPreviewPosition(wxNotifyEvent& event);
  void SetFieldText(const wchar_t* key, const String& text);
  int FieldNumber(const wchar_t* key) const;
  void RedrawPreview();

  bool m_loading = true;
  // Set while the fields are filled from the record: their notifications
  // write nothing back, so a loaded colour stays as it was.
  bool m_fromRecord = false;
  bool m_colour = false;
  bool m_position = false;
  wxSlider* m_angleSlider = nullptr;
  wxSlider* m_darknessSlider = nullptr;
  wxButton* m_picker = nullptr;
  ZQWatermark* m_record = nullptr;
  QVWMPreview* m_preview = nullptr;
  std::vector<QVUIBase*> m_fields;
  int m_columnHeight = 0;
};

// The page whose proportions the watermark preview shows, in hundredths of
// a point; (0, 0) without a session or a measurable size.
wxSize GetWatermarkPageSize(int instance);
