/*
 * Fills a holder with one toolkit XML document, from a file or from text in memory, and finds
 * elements in it. CXmlFile takes a document only after a successful parse and then never replaces
 * it, so a failed load can be tried again. CXmlFileText starts afresh on each call, passing the
 * file through parse and save to get its text.
 */
#include "core/xml/XmlFile.h"

#include <wx/log.h>
#include <wx/mstream.h>

#include "core/xml/XmlHelper.h"
#include "core/xml/XmlLoad.h"
#include "framework/ResultCodes.h"

int CXmlFile::Load(const String& fileName) {
  if (m_document) return 0;
  auto doc = std::make_unique<wxXmlDocument>();
  if (!qvxml::LoadDocumentFile(*doc, fileName)) {
    qvxml::LogLoadFailure("CXmlFile::Load", L"Cannot load resources from file '%s'.", fileName);
    return zqn_ap_internal_framework::AP_ERROR_QV_XML_PARSE;
  }
  m_document = std::move(doc);
  return 0;
}

std::string CXmlFile::TextToBytes(const String& text) {
  std::size_t at = text.find(wxS("utf-8"));
  bool bytewise = at != wxString::npos && at < 50;
  // A character above U+00FF cannot be one byte; cutting it would corrupt the
  // text, so such a text is always encoded.
  for (wxString::const_iterator it = text.begin(); bytewise && it != text.end(); ++it)
    if (static_cast<wxUint32>((*it).GetValue()) > 0xFF) bytewise = false;
  if (!bytewise) return std::string(text.utf8_str());
  // Each character here stands for one byte already: U+00C3 U+00A9 goes out as C3 A9, which the
  // parser reads as U+00E9. Encoding it again would give C3 83 C2 A9.
  std::string bytes;
  bytes.reserve(text.length());
  for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    bytes += static_cast<char>(static_cast<unsigned char>((*it).GetValue()));
  return bytes;
}

int CXmlFile::LoadFromText(const String& text) {
  if (m_document) return -1;
  std::string bytes = TextToBytes(text);
  // The stream reads from bytes without copying, so bytes must outlive the parse.
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  auto doc = std::make_unique<wxXmlDocument>();
  // The toolkit logs its own parse errors; this call reports by result only.
  wxLogNull quiet;
  if (!qvxml::LoadDocument(*doc, stream, "UTF-8")) return -1;
  m_document = std::move(doc);
  return 0;
}

wxXmlNode* CXmlFile::FindSelfFirst(const String& name) const {
  wxXmlNode* root = m_document ? m_document->GetRoot() : nullptr;
  if (!root) return nullptr;
  if (root->GetType() == wxXML_ELEMENT_NODE && root->GetName() == name) return root;
  return CXmlDocumentHelper::FindChildElement(root, name, true);
}

bool CXmlFileText::LoadText(const String& fileName, String& text) {
  m_output.reset();
  m_document.reset();
  m_document = std::make_unique<wxXmlDocument>();
  // A new stream each time, since the output would otherwise follow the text of an earlier call.
  m_output = std::make_unique<wxStringOutputStream>(nullptr, wxConvUTF8);
  if (!qvxml::LoadDocumentFile(*m_document, fileName)) return false;
  if (!m_document->Save(*m_output, 2)) return false;
  text = m_output->GetString();
  return true;
}
