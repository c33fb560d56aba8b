#include "quillset/Qvcc/ZQClasses/ZQControl.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"

void ZQControlInfo::UpdateControls() {
  if (!m_pGroupControl) return;
  std::vector<ZQControl*> controls;
  GetAllControls(controls);
  for (ZQControl* c : controls)
    if (c) c->Refresh();
}
