#include "quillset/ui/jobview/AutomationRequest.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include "core/xml/XmlLoad.h"
#include "framework/PathUtil.h"
#include "quillset/Qvcc/ZQClasses/XMLInfo.h"

namespace qvauto {

const wchar_t* const kMaskedValue = L"********";

String AnswerFolder(const String& userDataFolder) {
  if (userDataFolder.empty()) return String();
  const String folder = userDataFolder + L"/Automation";
  return zqn_ap_internal_framework::EnsurePrivateFolder(folder, true) ? folder : String();
}

String ResolveAnswerPath(const String& userDataFolder, const String& answerPath) {
  if (!zqn_ap_internal_framework::IsSinglePathComponent(answerPath)) return String();
  const String folder = AnswerFolder(userDataFolder);
  return folder.empty() ? String() : folder + L"/" + answerPath;
}

bool RemoveAnswerFile(const String& path) { return !path.empty() && zqn_ap_internal_framework::RemovePlainFile(path); }

AnswerDocument::AnswerDocument(const String& path) : m_path(path), m_doc(std::make_unique<wxXmlDocument>()) {
  // Only a plain file is read: a link, FIFO or device in its place is never
  // opened (and Save then refuses it).
  std::string bytes;
  if (!path.empty() && zqn_ap_internal_framework::ReadPlainFile(path, bytes, kAnswerFileLimit)) {
    wxLogNull quiet;  // a file that is no XML (or nests too deep) is replaced, not reported
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    if (!qvxml::LoadDocument(*m_doc, stream, "UTF-8")) m_doc = std::make_unique<wxXmlDocument>();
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
  // Characters XML cannot hold (control characters from a request or a
  // setting) are left out, so the answer always reads back.
  for (const StringPair& a : attributes) node->AddAttribute(a.key, XmlLegalText(a.value));
  // Appended last: wxXmlNode::AddChild keeps the order.
  parent->AddChild(node);
  return node;
}

void AnswerDocument::AddError(const String& label) {
  wxXmlNode* error = AddElement(Root(), {}, L"Error");
  error->AddChild(new wxXmlNode(wxXML_TEXT_NODE, "ErrorText", XmlLegalText(L"Sorry! Unable to find the control:-" + label)));
}

bool AnswerDocument::Save() {
  if (m_path.empty()) return false;
  Root();
  wxLogNull quiet;
  wxMemoryOutputStream out;
  if (!m_doc->Save(out, 2)) return false;
  std::string bytes(static_cast<size_t>(out.GetLength()), '\0');
  if (!bytes.empty()) out.CopyTo(&bytes[0], bytes.size());
  // Replaced whole, private, never through a link.
  return zqn_ap_internal_framework::WritePrivateFile(m_path, bytes);
}

bool WriteErrorAnswer(const String& path, const String& label) {
  if (path.empty()) return false;
  AnswerDocument doc(path);
  doc.AddError(label);
  return doc.Save();
}

}  // namespace qvauto
