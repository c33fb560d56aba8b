// The paper-size choice (qvui::kKindPageSize): the key's sizes, a custom-size
// item that shows the current custom dimensions, a "Custom..." button that
// opens the custom-size dialog and, in keep-recent mode, the last five custom
// sizes.
#pragma once

#include <vector>

#include "quillset/ui/controls/QVUIControls.h"

class wxButton;

class QVUIPageSize : public QVUIComboBox {
 public:
  QVUIPageSize(int instance, wxWindow* parent, const String& key, long style);
  int GetControlKind() const override { return qvui::kKindPageSize; }
  bool LoadValue() override;
  ZQResult CommitValue() override;
  void WriteWithValue() override;
  bool DisplayToValue(const String& text, String& value) override;
  bool ValueToDisplay(const String& value, String& text) override;
  bool IsChangedValue(const String& value) override;
  void OnButton(wxCommandEvent& event) override;

  // The model's custom size as "w h" in points, and back.
  virtual String LoadSizes();
  virtual void ApplySize(const String& size);
  // Remembers a size as the last custom size (never "0.00 0.00").
  virtual void OpenCustomSize(const String& size);

  void SetItems(const wxArrayString& texts, bool refit) override;

  // The option's item taken out, now and whenever the items are set again;
  // the choice then commits by its text. False when no item shows it.
  bool LeaveOutOption(const String& value);
  const std::vector<String>& GetLeftOutOptions() const { return m_leftOut; }

  void FillPageSizes(bool addCustom, long fillStyle);
  void SelectCustomSize(const String& text);
  // The "Custom..." flow; true when the dialog ended with OK.
  bool RunCustomSize();
  void CopyCustomSizeFrom(QVUIPageSize* other);
  void SetKeepRecentSizes(bool keep) { m_keepRecent = keep; }
  bool KeepsRecentSizes() const { return m_keepRecent; }
  String GetCustomSizeOption() const;
  String GetCustomSizeKey() const;
  wxButton* GetCustomButton() const { return m_customButton; }
  int GetCustomItemIndex() const { return m_customIndex; }
  const String& GetCustomSizeValue() const { return m_customSize; }
  void SetCustomSizeValue(const String& size) { m_customSize = size; }

  // The recent custom sizes, newest first, at most five.
  static std::vector<String> ReadRecentSizes();
  static void WriteRecentSizes(const std::vector<String>& sizes);

 private:
  String ToDisplay(const String& size);
  // The left-out options' display texts.
  std::vector<String> LeftOutTexts();
  std::vector<StringPair> m_named;
  std::vector<String> m_leftOut;
  bool m_customTextSet = false;
  int m_customIndex = -1;
  bool m_keepRecent = false;
  String m_customSize;
  wxButton* m_customButton = nullptr;
};
