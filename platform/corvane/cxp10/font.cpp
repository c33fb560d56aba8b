// Font lists of the devices: "fonts" of a device, each with the kinds it
// belongs to.
#include "../sim/Family.h"
#include "corvane/cxp10.h"

using namespace corvanesim;

extern "C" {

CORVANE_SESSION_CALLS(FONT, Font)

int FONT_getFontList(CorvaneSession* session, int32_t device, int32_t kind, int32_t mode,
                     CorvaneFont*** fonts, int32_t* count, int32_t reserved) {
  Call call("FONT_getFontList", DeviceDetail(device) + " kind=" + std::to_string(kind));
  if (call.Fault()) return call.Fault();
  Session* s = call.Sess(session, SessionKind::Font);
  if (!s) return call.Error();
  auto server = ServerOf(s);
  if (!fonts || !count || device < 0 || device >= server->DeviceCount())
    return call.Done(CORVANE_E_ARGUMENT);
  std::vector<const Json*> chosen;
  for (const Json& f : server->Device(device)["fonts"].Elements()) {
    bool listed = !f.Has("kinds");
    for (const Json& k : f["kinds"].Elements()) listed = listed || k.Int(-1) == kind;
    if (listed) chosen.push_back(&f);
  }
  auto arena = std::make_unique<Arena>();
  CorvaneFont** array = arena->New<CorvaneFont*>(chosen.size());
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    const Json& f = *chosen[i];
    CorvaneFont* font = arena->New<CorvaneFont>();
    if (!f["name"].IsNull()) font->name = arena->Text(f["name"].Str());
    if (f.Has("text")) font->text = arena->Text(f["text"].Str());
    font->flags = static_cast<uint32_t>(f["flags"].Int(0));
    font->value1 = static_cast<int16_t>(f["values"][0].Int(0));
    font->value2 = static_cast<int16_t>(f["values"][1].Int(0));
    font->number1 = static_cast<int32_t>(f["numbers"][0].Int(0));
    font->number2 = static_cast<int32_t>(f["numbers"][1].Int(0));
    array[i] = font;
  }
  Sim::Get().TrackRecord(array, Kind::FontList, std::move(arena));
  *fonts = array;
  *count = static_cast<int32_t>(chosen.size());
  return call.Done(0);
}

int FONT_freeFontList(uint64_t session, CorvaneFont** fonts, int32_t count, int32_t reserved) {
  if (!fonts) return CORVANE_E_ARGUMENT;
  return Sim::Get().Release(fonts, Kind::FontList) ? 0 : CORVANE_E_ARGUMENT;
}

}  // extern "C"
