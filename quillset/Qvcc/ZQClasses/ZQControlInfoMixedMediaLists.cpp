// The mixed-media lists that templates and jobs store, in and out of the
// paper-catalog family mode.
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"

void ZQControlInfo::SaveMixedMediaSettings(KeyValuePairList& list) const { ConvertMixedMediaIdsOut(list); }

void ZQControlInfo::LoadMixedMediaSettings(KeyValuePairList& list) const { ConvertMixedMediaIdsIn(list); }
