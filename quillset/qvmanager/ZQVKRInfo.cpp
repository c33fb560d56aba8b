/*
 * Turns the customisation XML that belongs to a printer description into three lists of records.
 * The constructor runs Load, which takes the path from GetFilePath and passes each category it
 * knows to ReadCategory. Load appends and clears nothing, so a second call would double the
 * records. When no file is found or it cannot be parsed, the lists stay as they were.
 */
#include "quillset/qvmanager/ZQVKRInfo.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include "core/xml/XmlLoad.h"
#include "platform/os/Module.h"

namespace {

// Parallel to kVkrItems: one index picks the category, its item element and the list filled in
// ReadCategory, so 1 means UI-Modification, ZqnPPD and m_uiModifications.
const wchar_t* const kVkrCategories[] = {L"SPLOption", L"UI-Modification", L"JobTracking"};
const wchar_t* const kVkrItems[] = {L"ZqnSpecialOption", L"ZqnPPD", L"PUJN"};

bool IsRegularFile(const wxString& path) { return !path.empty() && wxFileName::FileExists(path); }

}  // namespace

ZQVKRInfo::ZQVKRInfo(ZQControlInfo* owner, const String& descriptionFile)
    : m_pOwner(owner), m_szDescriptionFile(descriptionFile) {
  m_bLoaded = Load();
}

// The first hit wins: the module's folder, then its parent, then the description file's own
// folder.
String ZQVKRInfo::GetFilePath() const {
  if (m_szDescriptionFile.length() < 4) return String();
  // Four characters make way for the suffix: "/p/abc.ppd" gives "/p/abcVKR.xml".
  const String derived = m_szDescriptionFile.Left(m_szDescriptionFile.length() - 4) + "VKR.xml";
  const wxString name = wxFileName(derived).GetFullName();
  const wxString module = qvos::ModuleFolderOf(reinterpret_cast<const void*>(&kVkrCategories));
  if (!module.empty()) {
    wxFileName folder = wxFileName::DirName(module);
    if (IsRegularFile(folder.GetPathWithSep() + name)) return folder.GetPathWithSep() + name;
    if (folder.GetDirCount() > 0) {
      folder.RemoveLastDir();
      if (IsRegularFile(folder.GetPathWithSep() + name)) return folder.GetPathWithSep() + name;
    }
  }
  return IsRegularFile(derived) ? derived : String();
}

bool ZQVKRInfo::Load() {
  const String path = GetFilePath();
  if (path.empty()) return false;
  wxXmlDocument document;
  if (!qvxml::LoadDocumentFile(document, path) || !document.GetRoot()) return false;
  for (const wxXmlNode* child = document.GetRoot()->GetChildren(); child; child = child->GetNext()) {
    if (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() != L"Category") continue;
    wxString name;
    if (!child->GetAttribute("name", &name)) continue;
    for (int i = 0; i < 3; ++i)
      if (name == kVkrCategories[i] && !ReadCategory(child, i)) return false;
  }
  return true;
}

// Each attribute is copied into every record that has a field for it, and number then decides
// which record is kept. Absent attributes leave empty texts and shown true.
bool ZQVKRInfo::ReadCategory(const wxXmlNode* category, int number) {
  for (const wxXmlNode* item = category->GetChildren(); item; item = item->GetNext()) {
    if (item->GetType() != wxXML_ELEMENT_NODE || item->GetName() != kVkrItems[number]) continue;
    ZQVKRSplOption spl;
    ZQVKRUIModification ui;
    ZQVKRJobTracking job;
    for (const wxXmlAttribute* a = item->GetAttributes(); a; a = a->GetNext()) {
      const wxString& n = a->GetName();
      const String v = a->GetValue();
      if (n == L"displayvalue") {
        // Only the exact text "False" hides an entry; "false" or an empty value leaves it shown.
        spl.shown = ui.shown = job.shown = v != L"False";
      } else if (n == L"key") {
        spl.key = ui.key = job.key = v;
      } else if (n == L"default") {
        ui.defaultValue = v;
      } else if (n == L"tabname") {
        ui.tabName = v;
      } else if (n == L"defaultstring") {
        job.defaultString = v;
      } else if (n == L"UItype") {
        job.uiType = v;
      } else if (n == L"flags") {
        job.flags = v;
      } else if (n == L"maximum") {
        job.maximum = v;
      }
    }
    if (number == 0) m_splOptions.push_back(spl);
    if (number == 1) m_uiModifications.push_back(ui);
    if (number == 2) m_jobTracking.push_back(job);
  }
  return true;
}
