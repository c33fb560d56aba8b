// The page-size choice of the square-fold trim group. With the trimmer on it
// lists only the sizes the head-and-foot trimmer takes, offers a paper-catalog
// item and a custom-size item at the top and shows the chosen catalog entry
// in a label under the choice.
#pragma once

#include <vector>

#include "quillset/ui/controls/ChoiceRules.h"
#include "quillset/ui/controls/QVUIControls.h"

class wxStaticText;

class QVUITrimPageSize : public QVUIComboBox {
 public:
  enum : long { kStyleNoOptions = 0x800, kStyleCatalogItem = 0x1000, kStyleCustomItem = 0x2000, kStyleWrapSizer = 0x4 };

  QVUITrimPageSize(int instance, wxWindow* parent, const String& key, bool trimMode, long style);

  // Called by the trim group after it has set the control's enable state.
  static void SetTrimMode(QVUITrimPageSize* control, int instance, bool on);

  // Usable exactly while the model reports the page-size key disabled.
  void EnableItems(bool enable) override;
  bool LoadValue() override;
  ZQResult CommitValue() override;
  // The special items and their separators come before the first size.
  int GetFixedItemCount() const { return m_firstSize; }
  // The size limits for the custom-size dialog; never exchanged.
  bool GetMinSize(std::pair<int32_t, int32_t>& width, std::pair<int32_t, int32_t>& height, bool& flag,
                  bool exchange) const;

  virtual void GetJobPageSize(String& size);
  virtual int FindRememberedItem() { return -1; }
  virtual String GetCatalogIdKey() const { return L"*ZQPCMID"; }
  virtual int GetCatalogItemIndex() { return -1; }
  virtual void ApplyCatalogEntry(int instance, const String& id);
  virtual void UpdateCustomItem();
  virtual bool HasCustomSizeText();
  virtual String GetCustomSizeText();
  virtual bool StoreCustomSize(const String& text);

  String GetCustomOptionName() const;
  String GetCatalogId() const;
  void SetCatalogId(const String& id);
  // Whether a value is among the sizes the list may hold.
  bool IsSizeAllowed(const String& value);
  // The display texts of `options` whose sizes fit the trim limits.
  std::vector<String> FilterSizesByTrimLimits(const std::vector<String>& options);

  bool IsTrimMode() const { return m_trimMode; }
  bool HasCustomItem() const { return m_customItem; }
  const qvui::TrimLimits& GetLimits() const { return m_limits; }
  wxStaticText* GetCatalogLabel() const { return m_catalogLabel; }
  const String& GetCustomItemText() const { return m_customItemText; }
  const String& GetRememberedCustomSize() const { return m_customSize; }

 private:
  void LoadSizeLimits();
  // Special items, separators and sizes; `special` offers the special items.
  void MakeItems(const std::vector<String>& options, bool special, std::vector<String>& items,
                 std::vector<int>& separators);
  void BuildItems(const std::vector<String>& options);
  void UpdateCatalogLabel();
  void PlaceCatalogLabel();
  String CatalogItemText() const;
  bool PromptCustomSize(String& size);
  String DisplayWithSize(const String& key, const String& value) const;

  bool m_customItem = false;
  wxStaticText* m_catalogLabel = nullptr;
  String m_customUnit = L"Inch";
  String m_customItemText;
  int m_firstSize = 0;
  qvui::TrimLimits m_limits;
  bool m_trimMode = false;
  String m_customSize;
  long m_style = 0;
};
