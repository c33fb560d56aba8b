// The panel's chapters row: the chapter start pages or sheets and the box
// that makes each chapter a finishing set of its own.
#include "quillset/ui/mixedmedia/QVUIMixedMedia.h"

#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQMixedMediaInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/session/QVSessionFrame.h"
#include "quillset/session/QVUISession.h"
#include "quillset/uibase/controls/KeptSize.h"
#include "quillset/uibase/controls/ReaderName.h"

// Builds the chapters row and passes what is entered there on to the session. Enter and loss of
// focus both lead to ApplyChapterText, which stops early when the text equals the stored one, so
// pressing Enter and then leaving the field stores it once. A new text is kept only if the insert
// type can be resolved; otherwise the old text returns to both session and field.
// m_bSettingControls marks changes made by code, and both apply methods ignore calls while it is
// set.
void QVUIMixedMedia::BuildChaptersRow(wxSizer* sizer) {
  const ZQControlInfo* model = GetModel();
  const bool inUse = model && model->IsMixedMediaInUseForJob(kAll);
  if (model && (model->IsSubsetFinishingInUse(kAll) || inUse)) {
    m_pFinishSubset = new QVUIFinishSubset(this, inUse);
    sizer->Add(m_pFinishSubset, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(10));
  }
  const bool sheet = m_editor.sheetMode;
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* label = MakeKept<wxStaticText>(this, wxID_ANY, Translate(sheet ? L"Chapter Start Sheet(s)" : L"Chapter Start Page(s)"));
  row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(4));
  // Reserves two ids in a row: the field takes the first and the subset box, if built, the second.
  m_iChapterTextID = wxWindow::NewControlId(2);
  // Digits and commas only, typed or pasted.
  wxTextValidator digits(wxFILTER_INCLUDE_CHAR_LIST);
  digits.SetCharIncludes(L"0123456789,");
  m_chapterText = MakeKept<wxTextCtrl>(this, m_iChapterTextID, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(160, -1)),
                                 wxTE_PROCESS_ENTER, digits, L"Chapters");
  qvui::SetReaderName(m_chapterText, label->GetLabel());
  m_chapterText->Enable(!m_editor.JobsImposed());
  m_chapterText->Bind(wxEVT_TEXT_ENTER, &QVUIMixedMedia::OnChapterText, this);
  m_chapterText->Bind(wxEVT_KILL_FOCUS, &QVUIMixedMedia::OnChapterFocus, this);
  m_chapterText->Bind(wxEVT_TEXT_PASTE, &QVUIMixedMedia::OnChapterPaste, this);
  row->Add(m_chapterText, 0, wxRIGHT, FromDIP(4));
  m_pChaptersHint =
      MakeKept<wxStaticText>(this, wxID_ANY, Translate(sheet ? L"(separate sheet by comma)" : L"(separate page by comma)"));
  row->Add(m_pChaptersHint, 0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(row, 0, wxLEFT | wxTOP, FromDIP(16));
  const ZQMixedMediaInfo* media = m_editor.Media();
  // Without this setting m_subsetBox stays null, so its users test it first.
  if (media && media->m_bEnableSubsetFinishing) {
    m_subsetBox = MakeKept<wxCheckBox>(this, m_iChapterTextID + 1, Translate(L"Define Each Chapter As A Separate Finishing Set"),
                                 wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, L"SubsetFinishing");
    m_subsetBox->Enable(!m_editor.JobsImposed());
    m_subsetBox->Bind(wxEVT_CHECKBOX, &QVUIMixedMedia::OnSubsetFinishing, this);
    sizer->Add(0, FromDIP(6));
    // Indented by the label's text width plus 20, which brings the box roughly under the field.
    sizer->Add(m_subsetBox, 0, wxLEFT, label->GetTextExtent(label->GetLabel()).GetWidth() + 20);
  }
}

void QVUIMixedMedia::ApplyChapterText() {
  const ZQMixedMediaInfo* media = m_editor.Media();
  if (!(m_iFlags & qvmm::kViewChapters) || !m_chapterText || !media || m_bSettingControls) return;
  const String text = m_chapterText->GetValue();
  String old;
  media->GetChapterText(old);
  if (text == old) return;
  // An empty text skips the insert type, so clearing the chapters cannot be refused here.
  if (!text.empty()) {
    GetSession()->States().SetSharedChapterText(text);
    if (!m_editor.ResolveAndApplyInsertType(this, 0)) {
      GetSession()->States().SetSharedChapterText(old);
      // ChangeValue sends no text event; the flag also stops a focus loss in between from applying
      // the text again.
      m_bSettingControls = true;
      m_chapterText->ChangeValue(old);
      m_bSettingControls = false;
      GetSession()->States().ClearInsertType();
      return;
    }
  }
  // Past the insert type check, the text goes to the whole selection, no longer just to the shared
  // list.
  GetSession()->States().SetChapterText(text, kAll);
  GetSession()->States().ClearInsertType();
  UpdateButtons();
  if (QVSessionFrame* frame = GetFrame()) frame->RefreshPresets({});
}

void QVUIMixedMedia::ApplySubsetFinishing() {
  const ZQMixedMediaInfo* media = m_editor.Media();
  if (!media || !m_subsetBox || m_bSettingControls) return;
  // A ticked box is stored as false while IsPadPrintingOffForAllJobs answers false.
  if (media->m_bEnableSubsetFinishing)
    GetSession()->States().SetSubsetFinishingFlag(m_subsetBox->GetValue() && m_editor.IsPadPrintingOffForAllJobs(), kAll);
  if (QVSessionFrame* frame = GetFrame()) frame->RefreshPresets({});
}

void QVUIMixedMedia::OnChapterText(wxCommandEvent&) { ApplyChapterText(); }

void QVUIMixedMedia::OnChapterFocus(wxFocusEvent& event) {
  ApplyChapterText();
  // Lets the text control do its own focus handling, which wxWidgets needs for this event.
  event.Skip();
}

// Not skipping the event keeps the control's own paste from adding the unfiltered text as well.
void QVUIMixedMedia::OnChapterPaste(wxClipboardTextEvent& event) {
  // Pasted text keeps only its digits and commas.
  String pasted;
  if (wxTheClipboard && wxTheClipboard->Open()) {
    wxTextDataObject data;
    if (wxTheClipboard->GetData(data)) pasted = data.GetText();
    wxTheClipboard->Close();
  }
  // Other characters are dropped, not turned into commas: "1, 5; 9a" becomes "1,59".
  String kept;
  for (wxUniChar c : pasted)
    if ((c >= '0' && c <= '9') || c == ',') kept += c;
  m_chapterText->WriteText(kept);
  (void)event;
}

void QVUIMixedMedia::OnSubsetFinishing(wxCommandEvent&) { ApplySubsetFinishing(); }
