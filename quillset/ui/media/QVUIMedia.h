// The media panel of one mixed-media entry: the setting-bound controls of the
// entry's media keys, registered in the owning dialog, laid out page size
// first, then the media row (catalog and size name), then two columns, with
// the links between related controls and the rules that enable, disable or
// reset them.
#pragma once

#include <vector>

#include "framework/String.h"
#include "quillset/ui/controls/QVUIControls.h"
#include "quillset/ui/controls/QVUIPageSize.h"
#include "quillset/uibase/controls/UIBase.h"

class QVDlgContainer;
class QVMediaDialogOwner;
class QVUISession;
class ZQControlInfo;
class wxFlexGridSizer;
class wxStaticText;

// A choice of the options the mixed-media panel offers for an entry; its
// first item may be "Document Setting", which stands for the value "*" and
// leaves the job's own setting alone.
class QVUIMediaChoice : public QVUIComboBox {
 public:
  QVUIMediaChoice(int instance, wxWindow* parent, const String& key, const std::vector<String>& texts,
                  const std::vector<String>& keywords, const String& wildcardText, long style);
  bool LoadValue() override;
  ZQResult CommitValue() override;
  bool ApplyValueText(const String& value) override;
  bool DisplayToValue(const String& text, String& value) override;
  bool ValueToDisplay(const String& value, String& text) override;
  void RefreshItems(bool onlySelected) override {}
  // The selected option's keyword, "*" for the wildcard; false without a
  // selection.
  bool GetSelectedKeyword(String& value);
  const std::vector<String>& GetKeywords() const { return m_keywords; }
  const std::vector<String>& GetTexts() const { return m_texts; }
  // An option added at the end (a cover's special tray) or taken out; the
  // selection stays on its keyword.
  void AppendOption(const String& text, const String& keyword);
  bool RemoveOption(const String& keyword);

 private:
  std::vector<String> m_texts, m_keywords;
  String m_wildcard;
};

// A page-size choice of the sizes given to it in place of the key's (a tab
// insert's sizes); a "Document Setting" first item stands for "*" as in
// QVUIMediaChoice.
class QVUIMediaPageSize : public QVUIPageSize {
 public:
  QVUIMediaPageSize(int instance, wxWindow* parent, const String& key, const std::vector<String>& texts,
                    const std::vector<String>& keywords, const String& wildcardText, long style);
  bool LoadValue() override;
  ZQResult CommitValue() override;
  bool DisplayToValue(const String& text, String& value) override;
  bool ValueToDisplay(const String& value, String& text) override;
  void RefreshItems(bool onlySelected) override {}
  const std::vector<String>& GetKeywords() const { return m_keywords; }
  const std::vector<String>& GetTexts() const { return m_texts; }

 private:
  std::vector<String> m_texts, m_keywords;
  String m_wildcard;
};

class QVUIMedia : public UIBase_X {
 public:
  QVUIMedia(int instance, wxWindow* parent, QVDlgContainer* container, QVMediaDialogOwner* owner, int32_t entryKind,
            bool coverPair);

  bool EnablePanel(bool on);
  void UpdateCatalogKeyControls();
  bool UpdateCatalogControlState();
  void EnableCatalogKeyControls();
  bool ApplyCoverState(int state, bool back);
  bool SetCoverControlsState(bool on, bool showMode);
  void SetSecondCoverValue(const std::vector<StringPair>& values);
  // The n-th control (from 0) of the key from the panel's first control to
  // the end of the dialog's list.
  QVUIBase* FindKeyControl(const String& key, int n);
  int GetKindForKey(const String& key);

  // The panel's run of the dialog's controls.
  std::vector<QVUIBase*> Controls() const;
  int GetFirstIndex() const { return m_first; }
  int GetCount() const { return m_count; }
  int32_t GetEntryKind() const { return m_entryKind; }
  const std::vector<String>& GetKeys() const { return m_keys; }
  wxStaticText* GetFrontCoverLabel() const { return m_frontLabel; }
  wxStaticText* GetBackCoverLabel() const { return m_backLabel; }

 private:
  void BuildPanel(bool coverPair);
  QVUIBase* CreateControl(const String& key);
  void LayoutControls(const std::vector<String>& keys, bool coverPair);
  void AddMediaRow(QVUIBase* catalog);
  void OnPaint(wxPaintEvent& event);
  // Makes the Tab chain take the controls that are enabled now.
  void RefreshTabChain();
  QVUISession* Session() const;
  const ZQControlInfo* Model() const;

  int m_instance;
  QVDlgContainer* m_container;
  QVMediaDialogOwner* m_owner;
  bool m_inDialog = false;
  int m_first = 0;
  int m_count = 0;
  int32_t m_entryKind;
  std::vector<String> m_keys;
  wxStaticText* m_frontLabel = nullptr;
  wxStaticText* m_backLabel = nullptr;
  wxBoxSizer* m_sizer = nullptr;
  wxFlexGridSizer* m_mediaRow = nullptr;
};

// The stored value a media control holds: a choice's keyword ("*" for the
// document's own setting), a catalog's entry id, another control's shown
// value converted.
bool ReadMediaControlValue(QVUIBase* control, String& value);
