// The setting-control factory of the tab pages: the control of a key's kind,
// from the kind's family, or from the maker a windows library above this one
// installed for the kind.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/String.h"

class QVUIBase;
class QVUIContainer;
class wxWindow;

// The setting control of a kind that a windows library above this one makes
// (none: the control of the kind's family); returns the previous maker.
using QVSettingControlMaker = std::function<QVUIBase*(int instance, wxWindow* parent, const String& key, long style)>;
QVSettingControlMaker SetSettingControlMaker(uint32_t kind, QVSettingControlMaker maker);
// The control a tab page makes for a key, on `parent`, for the container
// `owner` (the factory of the page's kinds and the makers above).
QVUIBase* MakeSettingControl(QVUIContainer* owner, wxWindow* parent, const String& key, long style);
