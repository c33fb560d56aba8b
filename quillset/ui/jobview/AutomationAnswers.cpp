#include "quillset/ui/jobview/AutomationRequest.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include "core/xml/XmlLoad.h"
#include "framework/PathUtil.h"

namespace qvauto {

const wchar_t* const kMaskedValue = L"********";

String AnswerFolder(const String& userDataFolder) {
  if (userDataFolder.empty()) return String();
  const String folder = userDataFolder + L"/Automation";
  return zqn_ap_internal_framework::EnsurePrivateFolder(folder) ? folder : String();
}

String ResolveAnswerPath(const String& userDataFolder, const String& answerPath) {
  if (!zqn_ap_internal_framework::IsSinglePathComponent(answerPath)) return String();
  const String folder = AnswerFolder(userDataFolder);
  return folder.empty() ? String() : folder + L"/" + answerPath;
}

AnswerDocument::AnswerDocument(const String& path) : m_path(path), m_doc(std::make_unique<wxXmlDocument>()) {
  if (!path.empty() && wxFileName::FileExists(path)) {
    wxLogNull quiet;  // a file that is no XML (or nests too deep) is replaced, not reported
    if (!qvxml::LoadDocumentFile(*m_doc, path)) m_doc = std::make_unique<wxXmlDocument>();
  }
  m_doc->SetVersion("1.0");
  m_doc->SetFileEncoding("UTF-8");
}

AnswerDocument::~AnswerDocument() = default;

wxXmlNode* AnswerDocument::Root() {
  if (!m_doc->GetRoot()) m_doc->SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "QVResultData"));
  return m_doc->GetRoot();
}

wxXmlNode* AnswerDocument::AddElement(wxXmlNode* parent, const std::vector<StringPair>& attributes, const wchar_t* name) {
  auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, name);
  for (const StringPair& a : attributes) node->AddAttribute(a.key, a.value);
  // Appended last: wxXmlNode::AddChild keeps the order.
  parent->AddChild(node);
  return node;
}

void AnswerDocument::AddError(const String& label) {
  wxXmlNode* error = AddElement(Root(), {}, L"Error");
  error->AddChild(new wxXmlNode(wxXML_TEXT_NODE, "ErrorText", L"Sorry! Unable to find the control:-" + label));
}

bool AnswerDocument::Save() {
  if (m_path.empty()) return false;
  Root();
  wxLogNull quiet;
  return m_doc->Save(m_path, 2);
}

bool WriteErrorAnswer(const String& path, const String& label) {
  if (path.empty()) return false;
  AnswerDocument doc(path);
  doc.AddError(label);
  return doc.Save();
}

}  // namespace qvauto
