// Adding, editing and deleting the job's watermarks from the office view.
#include <memory>

#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQServices.h"
#include "quillset/Qvcc/ZQClasses/ZQWatermarkInfo.h"
#include "quillset/officeview/model/OfficeSeams.h"
#include "quillset/officeview/model/QVUIOfficeSession.h"
#include "quillset/session/QVUISession.h"

// Gives the model a new watermark once the user confirms the dialog. On false nothing was added
// and name is unchanged.
bool QVUIOfficeSession::AddWatermark(String& name) {
  ZQControlInfo* model = Model();
  if (!model) return false;
  // Owned here until it is confirmed, so every early return also frees it.
  std::unique_ptr<ZQWatermark> record(model->NewWatermark());
  if (!record) return false;
  if (m_pSession->IsAnyColorantOptionOn()) record->m_iColour = 1;
  if (officeview::Dialogs().ShowWatermarkDialog(MainWindow(), m_pSession->GetSessionIndex(),
                                                Translate(L"Add Watermark"), *record) != officeview::kAnswerOK)
    return false;
  // The text is read before release, after which the record is the model's and this pointer is
  // null.
  name = record->m_strText;
  model->AddWatermark(record.release());
  return true;
}

// Watermark numbers start at 1. A lower number, or one the model has no watermark for, answers
// false.
bool QVUIOfficeSession::EditWatermark(int32_t number, String& name) {
  ZQControlInfo* model = Model();
  if (!model || number < 1) return false;
  ZQWatermark* watermark = model->GetWatermark(number);
  if (!watermark) return false;
  // The dialog works directly on the model's own watermark, so undoing a cancelled edit needs a
  // full copy made beforehand.
  std::unique_ptr<ZQWatermark> backup(model->NewWatermark());
  if (!backup) return false;
  // The backup keeps every field, also those CopyFrom leaves out.
  *backup = *watermark;
  if (officeview::Dialogs().ShowWatermarkDialog(MainWindow(), m_pSession->GetSessionIndex(),
                                                Translate(L"Edit Watermark"), *watermark) != officeview::kAnswerOK) {
    *watermark = *backup;
    return false;
  }
  model->SetWatermarkOptionText(number);
  name = watermark->m_strText;
  return true;
}

bool QVUIOfficeSession::DeleteWatermark(int32_t number) {
  ZQControlInfo* model = Model();
  if (!model || number < 1) return false;
  ZQWatermark* watermark = model->GetWatermark(number);
  if (!watermark) return false;
  // The question quotes the watermark's text, so it is built while the watermark still exists.
  const String message =
      wxString::Format(Translate(L"Are you sure that you want to delete the watermark \"%s\"?"), static_cast<const wxString&>(watermark->m_strText));
  // Any answer other than Yes, closing the prompt included, keeps the watermark.
  if (qvos::ShowPrompt(message, L"Tolva Brisk Driver", wxYES_NO | wxICON_EXCLAMATION, MainWindow()) != wxYES)
    return false;
  model->DeleteWatermark(number);
  return true;
}
