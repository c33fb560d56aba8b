/*
 * Looks texts up in two layers: the language module's copy if a module is in use, then the texts
 * compiled in below. One shared Resources object holds the module, so switching it changes what
 * later lookups return, while texts already returned are copies and stay as they are.
 * FormatResource stands apart from the lookup and fills the markers of a text once it has been
 * fetched.
 */
#include "varnel/Resources.h"

#include <map>

namespace varnel {

namespace {

const std::map<int, WString>& BuiltInStrings() {
  // Built on the first call, so static initialisers elsewhere can use it whatever order they run
  // in.
  static const std::map<int, WString> strings = {
      {IDS_ABOUTBOX, u"&About Varnel..."},
      {IDS_CAPTION, u"Varnel"},
      {IDS_NO_PRINTERS, u"There are no Printers installed on the system."},
      {IDS_ALL_CHECKED,
       u"In case all the Installed Printers need to be deleted, please check the box - Delete All "
       u"Printer Drivers"},
      {IDS_DRIVER_SHARED,
       u"Driver- %s is being used by some other PNP Printer also,So only Printer- %s will be deleted "
       u"and underlying Driver will remain."},
      {IDS_DELETE_ALL_WARNING,
       u"Please note that ALL Printer Drivers will be deleted from the system. Click OK to continue."},
      {IDS_PRINTERS_BUSY,
       u"The following Printers cannot be deleted, because they still have Print Jobs queued to "
       u"them.\n\n"},
      {IDS_VERSION, u"Version:"},
      {141, u"Tolva Varnel printer removal tool"},
      {142, u"Copyright (c) ZQN. All rights reserved."},
      {143, u"This program is protected by copyright law and international treaties."},
      {144,
       u"Unauthorized reproduction or distribution of this program, or any portion of it, may "
       u"result in severe civil and criminal penalties."},
      {145, u"Tolva is a trademark of ZQN."},
      {IDS_NONE_SELECTED, u"No Printer has been selected for deletion, please select it."},
      {IDS_CLOSE_APPLICATIONS,
       u"Please close all the applications before proceeding to delete the Printer Driver.\nIf the "
       u"applications are closed then please press OK to continue deleting the Printer Driver else "
       u"press Cancel to abort the deletion of Printer Driver."},
      {IDS_DELETE_PRESETS,
       u"Select OK to delete the Tolva Driver and your associated presets.\nSelect Cancel to delete "
       u"only the Tolva Driver."},
  };
  return strings;
}

}  // namespace

Resources& Resources::Current() {
  // Never deleted, so the object can still be used while static objects are destroyed at exit.
  static Resources* resources = new Resources;
  return *resources;
}

void Resources::UseModule(const winsim::sys::ResourceModule& module) {
  m_module = module;
  m_hasModule = true;
}

void Resources::UseBuiltIn() {
  // Assigning an empty module also drops the old texts and path, so ModulePath does not go on
  // naming a module that is no longer in use.
  m_module = winsim::sys::ResourceModule();
  m_hasModule = false;
}

WString Resources::String(int id) const {
  if (m_hasModule) {
    auto it = m_module.strings.find(id);
    // An entry that is present but empty still wins; only a missing id falls through to the
    // built-in text.
    if (it != m_module.strings.end()) return it->second;
  }
  auto it = BuiltInStrings().find(id);
  // An unknown id gives an empty string, not an error.
  return it == BuiltInStrings().end() ? WString() : it->second;
}

WString Resources::Caption(int dialogId) const {
  if (m_hasModule) {
    auto it = m_module.captions.find(dialogId);
    if (it != m_module.captions.end()) return it->second;
  }
  return dialogId == IDD_VARNEL_DIALOG ? WString(u"Varnel") : WString();
}

WString Resources::ControlText(int dialogId, int controlId, const WString& builtIn) const {
  if (m_hasModule) {
    auto it = m_module.controlTexts.find({dialogId, controlId});
    if (it != m_module.controlTexts.end()) return it->second;
  }
  return builtIn;
}

WString FormatResource(const WString& format, const std::vector<WString>& args) {
  WString out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // With the arguments A and B, "%s on %s and %s" becomes "A on B and %s": markers beyond the
    // last argument stay as text. Inserted arguments are not scanned again, so a "%s" inside a
    // printer name is kept.
    if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u's' && next < args.size()) {
      out += args[next++];
      ++i;
    } else {
      out.push_back(format[i]);
    }
  }
  return out;
}

}  // namespace varnel
