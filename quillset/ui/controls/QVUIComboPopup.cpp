/*
 * Builds a plain combo and leaves its commits to the base class unchanged.
 */
#include "quillset/ui/controls/QVUIComboPopup.h"

QVUIComboPopup::QVUIComboPopup(int instance, wxWindow* parent, const String& key, long style)
    : QVUIComboBox(instance, parent, key, style) {}

ZQResult QVUIComboPopup::CommitValue() { return QVUIComboBox::CommitValue(); }
