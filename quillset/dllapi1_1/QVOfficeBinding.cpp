// Binds the simplified office view's model to the registry: the registry makes
// an office session beside a new settings session through this maker, holds it
// in its office slot, and the model finds it through that slot.
#include <memory>
#include <utility>
#include <vector>

#include "quillset/registry/QVCtrlData.h"
#include "quillset/officeview/model/OfficeSeams.h"
#include "quillset/officeview/model/QVUIOfficeSession.h"

namespace {

class OfficeLink : public QVOfficeSessionLink {
 public:
  explicit OfficeLink(std::unique_ptr<QVUIOfficeSession> session) : m_session(std::move(session)) {}
  void EmitStatus(const wxString& state, const wxString& detail, const wxString& third) override {
    m_session->EmitStatus(String(state), String(detail), String(third));
  }
  void GetPopUpMenuKeys(std::vector<wxString>& keys) override {
    std::vector<String> found;
    m_session->GetPopUpMenuKeys(found);
    keys.assign(found.begin(), found.end());
  }
  QVUIOfficeSession* Session() const { return m_session.get(); }

 private:
  std::unique_ptr<QVUIOfficeSession> m_session;
};

QVOfficeSessionLink* MakeOfficeSession(QVUISession& session) {
  std::unique_ptr<QVUIOfficeSession> office = CreateOfficeSession(&session);
  return office ? new OfficeLink(std::move(office)) : nullptr;
}

struct InstallOfficeBinding {
  InstallOfficeBinding() {
    SetOfficeSessionMaker(&MakeOfficeSession);
    officeview::SetOfficeSessionSource([]() -> QVUIOfficeSession* {
      auto* link = dynamic_cast<OfficeLink*>(GetOfficeSession());
      return link ? link->Session() : nullptr;
    });
  }
} g_installOfficeBinding;

}  // namespace
