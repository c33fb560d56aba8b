#include "quillset/ui/bookletcontrols/BookletCalculator.h"

#include <algorithm>

#include "quillset/Qvcc/ZQClasses/ZQBookTrimCalculator.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQCustomSizeInfo.h"

namespace bmrules {

bool MeasureSize(const ZQControlInfo& model, const String& value, int32_t& width, int32_t& height) {
  if (model.GetCustomSizeInfo(value, width, height, L"Point") >= 0) return true;
  const String separator = value.find('x') != String::npos ? L"x" : L" ";
  return ZQCustomSizeInfo::ParseSizeText(value, width, height, L"Point", L"Point", separator);
}

// ---- the process's calculator ----

int32_t ProcessBookletCalculator::SetTrimType(uint32_t type, TrimChangeList& changes) {
  return BookTrimCalculator::SetTrimType(type, changes);
}
int32_t ProcessBookletCalculator::SetSwitch120(bool on, TrimChangeList& changes) {
  return BookTrimCalculator::SetSwitch120(on, changes);
}
int32_t ProcessBookletCalculator::SetSwitch121(bool on, TrimChangeList& changes) {
  return BookTrimCalculator::SetSwitch121(on, changes);
}
int32_t ProcessBookletCalculator::SetBinding(int32_t code, TrimChangeList& changes) {
  return BookTrimCalculator::SetMode(code, changes);
}
int32_t ProcessBookletCalculator::SetValue(int32_t parameter, const String& name, double width, double height,
                                           bool shortEdge, TrimChangeList& changes) {
  const wchar_t side = parameter == 110 ? kTrimCoverSide : kTrimBodySide;
  const wxString n = name;
  return BookTrimCalculator::SetValue(side, n.wc_str(), width, height, shortEdge ? 1 : 0, changes);
}
bool ProcessBookletCalculator::CheckValue(int32_t parameter, const String& name, double width, double height,
                                          bool shortEdge) {
  int32_t reason = 0;
  return CheckValueWithReason(parameter, name, width, height, shortEdge, reason);
}
bool ProcessBookletCalculator::CheckValueWithReason(int32_t parameter, const String& name, double width,
                                                    double height, bool shortEdge, int32_t& reason) {
  const wchar_t side = parameter == 110 ? kTrimCoverSide : kTrimBodySide;
  const wxString n = name;
  reason = 0;
  return BookTrimCalculator::CheckValue(side, n.wc_str(), width, height, shortEdge ? 1 : 0, &reason);
}
int32_t ProcessBookletCalculator::SetParameters(const std::vector<int32_t>& numbers, const std::vector<double>& values,
                                                TrimChangeList& changes) {
  const int count = int(std::min(numbers.size(), values.size()));
  return BookTrimCalculator::SetParameters(numbers.data(), values.data(), count, changes);
}
void ProcessBookletCalculator::GetFinishLimits(double& widthMin, double& widthMax, double& heightMin,
                                               double& heightMax) {
  widthMin = heightMin = 0;
  widthMax = heightMax = 99999.99;
  if (BookTrimHandle h = BookTrimCalculator::GetHandle()) BookTrimGetFinishRatioLimits(h, widthMin, widthMax, heightMin, heightMax);
}

BookletCalculator* OpenBookletCalculator(int32_t session, const ZQControlInfo& model) {
  static ProcessBookletCalculator process;
  if (model.m_iBMVersion < 40 || !model.FindControl(L"*ZQBookTrimType")) return nullptr;
  if (BookTrimCalculator::IsOpen()) return &process;
  return BookTrimCalculator::Open(session, &model) ? &process : nullptr;
}

// ---- paper checks ----

int32_t ParameterForSide(wchar_t side) { return side == kTrimCoverSide ? 110 : 109; }

bool CheckPaperSize(const ZQControlInfo& model, BookletCalculator& calculator, const PaperCheck& check,
                    int32_t* reason, double* width, double* height) {
  int32_t unused = 0;
  int32_t& why = reason ? *reason : unused;
  why = 0;
  auto ask = [&](const String& sizeText, const String& name, bool shortEdge) {
    int32_t w = 0, h = 0;
    if (!MeasureSize(model, sizeText, w, h)) return false;
    if (width) *width = w / 1000.0;
    if (height) *height = h / 1000.0;
    return calculator.CheckValueWithReason(check.parameter, name, w / 1000.0, h / 1000.0, shortEdge, why);
  };
  if (!check.catalogId) return ask(check.value, check.value, check.valueShortEdge);
  if (model.IsConfigModeOn()) {
    KeyValuePairList members;
    if (model.GetPaperCatalogEntryForKey(check.value, members) < 0) return false;
    for (const StringPair& m : members)
      if (ask(m.value, check.value, model.IsPaperCatalogEntryShortEdgeFed(check.value, m.key))) return true;
    return false;
  }
  String size;
  bool custom = false;
  if (model.QueryPaperCatalog(check.value, size, custom) < 0) return false;
  return ask(size, check.namedBySize ? size : check.value, model.IsPaperCatalogEntryShortEdgeFed(check.value, String()));
}

bool FedShortEdgeFirst(const ZQControlInfo& model, const String& value) { return model.IsSizeShortEdgeFirst(value); }

PaperCheck PaperCheckFor(const ZQControlInfo& model, int32_t parameter, const String& value, bool catalogId) {
  PaperCheck check;
  check.parameter = parameter;
  check.value = value;
  check.catalogId = catalogId;
  check.valueShortEdge = !catalogId && FedShortEdgeFirst(model, value);
  return check;
}

PaperHandOver PaperForCalculator(const ZQControlInfo& model, const String& value) {
  PaperHandOver paper;
  paper.value = value;
  int32_t width = 0, height = 0;
  if (!MeasureSize(model, value, width, height)) {
    paper.value = value == ZQControlInfo::GetCustomPrintSizeOption() ? ZQControlInfo::GetCustomPageSizeOption()
                                                                      : String(L"612 792");
    width = height = 0;
    MeasureSize(model, paper.value, width, height);
  }
  paper.width = width / 1000.0;
  paper.height = height / 1000.0;
  paper.shortEdge = FedShortEdgeFirst(model, paper.value);
  return paper;
}

}  // namespace bmrules
