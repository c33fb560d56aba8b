// Settings-model creation, the application of server data to the models and
// the refresh of the open models.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <wx/defs.h>

#include "platform/os/Prompt.h"
#include "quillset/Qvcc/ZQClasses/ZQControlInfo.h"
#include "quillset/Qvcc/ZQClasses/ZQHuecraftExpertInfo.h"
#include "quillset/uitext/Translate.h"
#include "quillset/qvmanager/KeyValueArrays.h"
#include "quillset/qvmanager/QVServer.h"
#include "quillset/qvmanager/QVServerManager.h"
#include "quillset/qvmanager/QVServerTable.h"
#include "quillset/qvmanager/TolvaLocaleResource.h"
#include "quillset/qvmanager/ZQVKRInfo.h"
#include "serverdatamanager/zqsdm/SDMDataXML.h"

using namespace qvmgr;

bool ParseServerDataXml(const QVChar16* text, zqsdm::CSDMData* record);

namespace {

String PrinterAttribute(const ZQControlInfo* model, const String& name) {
  for (const auto* list : {&model->m_szZQSpecialOptions, &model->m_szPPDHeaderInfo})
    for (const StringPair& p : *list)
      if (p.key == name) return p.value;
  return String();
}

bool HasPrinterAttribute(const ZQControlInfo* model, const String& name) {
  for (const auto* list : {&model->m_szZQSpecialOptions, &model->m_szPPDHeaderInfo})
    for (const StringPair& p : *list)
      if (p.key == name) return true;
  return false;
}

bool IsYesOrTrueText(const String& text) {
  return text.CmpNoCase(L"YES") == 0 || text.CmpNoCase(L"TRUE") == 0;
}

int32_t LeadingNumberOf(const String& text) {
  int32_t n = 0;
  zqsdm::StringToInt(text, n);
  return n;
}

}  // namespace

const String& QVServer::GetDescriptionFileLocation(int32_t index) const {
  static const String none;
  const auto& ppd = m_pSDMData->m_ppdLocations;
  const auto& pdd = m_pSDMData->m_pddLocations;
  if (index < 0) return none;
  if (static_cast<std::size_t>(index) < ppd.size()) return ppd[index];
  std::size_t rest = index - ppd.size();
  return rest < pdd.size() ? pdd[rest] : none;
}

// ---- creation --------------------------------------------------------------------

ZQControlInfo* QVServer::CreateControlInfo(int32_t device) {
  const String server = GetServerKey();
  const bool noConversion = IsFeatureEnabled("PPD_NO_CONVERSION");
  const bool makeReady = IsFeatureEnabled("MakeReady");
  int scope = m_iHostMode, groupMode = 0, language = 0;
  auto* model = new ZQControlInfo(!server.empty() && !noConversion, !server.empty(), scope, groupMode, language,
                                  makeReady);
  auto extras = std::make_unique<QVModelExtras>();
  // A value the model's options lack shows by the server's text of it.
  TolvaLocaleResource* localised = m_pLocaleResource.get();
  model->SetServerTextLookup(
      [localised](const String& context, const String& key) { return localised->GetContextString(key, context); });
  model->m_bSubstrateSizeByWidth = IsSubstrateSizeByWidth();
  model->m_zqLang = m_iLanguage;
  extras->paperCatalogFamilies = m_pSDMData->m_bPCFamilySupported;

  std::unique_ptr<wxMBConv> converter(
      MakeTextConverter(model->m_Scope != 1 && IsUtf8Server() ? String(L"utf8") : m_pSDMData->m_szLocale));
  const String file = GetDescriptionFileLocation(device);
  extras->descriptionFile = file;
  extras->pdlDescription = ZQControlInfo::GetDescriptionFileKind(file) == 2;
  ZQResult loaded = converter ? model->LoadPrinterDescription(file, *converter) : ZQ_FAILED;
  converter.reset();

  if (loaded < 0) {
    // A description that is missing, unreadable or no description at all
    // gives no model: the server does not start on an empty one.
    qvos::ShowPrompt("PPD or PDD was missing!", "Fatal Error!", wxOK | wxICON_ERROR);
    delete model;
    return nullptr;
  }
  if (!m_bClosing) {
    if (int32_t booklet = GetBookletVersion()) model->m_iBMVersion = booklet;
    extras->newGeneration = IsNewGenerationOrTabVersion();
    String info;
    extras->serverInfo20Off = GetServerInfo(20, info) && info == L"OFF";
  }
  if (m_iHostMode == 1) model->SetEnabled(L"*PageSize", model->ShowDocumentSizeUI());
  model->SetMaxCopies(m_iMaxCopies);
  ReadAllowCustomSizeWithPaperCatalog(&device);
  ReadMultiColorMapSeparations();
  ReadPaperCatalogDisplayName(&device);

  const String version = model->GetCDIVersion();
  std::vector<String> keys, texts;
  if (version == L"10") {
    extras->colorantHelp = false;
  } else if (m_iHostMode == 1) {
    if (version != L"2" && LeadingNumberOf(version) < 20) {
      extras->colorantHelp = false;
    } else {
      extras->colorantHelp = true;
      std::vector<String> options;
      model->GetOptionKeys(L"*ZQColorantHelpKey", options);
      for (const String& o : options) keys.push_back("SPECIALTYTONERS_" + o);
      GetColorantHelpTexts(device, keys, texts, version);
    }
  } else {
    extras->colorantHelp = IsFeatureEnabled("clear_coat/n_color");
    GetColorantHelpTexts(device, keys, texts, version);
  }
  if (!texts.empty())
    for (std::size_t k = 0; k < keys.size(); ++k)
      model->EditSeldom().m_szCDIHelpKeyValues.push_back(
          StringPair(keys[k], keys.size() == texts.size() ? texts[k] : String()));

  ReadDynamicKeyValues(device, model);
  model->m_bColorantWhiteFirst = IsColorantWhiteFirst(device);
  if (!model->FindControl(L"*PageSize") && model->FindControl(L"*ZQUserPageSize")) {
    model->m_bUserPageSize = true;
    extras->userDefinedSize = true;
  }
  model->InitializeAfterLoad();
  m_extras[model] = std::move(extras);
  ReadOEMEncryptionKeys(model, device);
  ReadUserDefinedSizeSupport(device, model);
  ReadOutputPaperSizeKeys(device, model);

  const bool showsStatus = !HasPrinterAttribute(model, L"*ZQDisplayDeviceStatus") ||
                           PrinterAttribute(model, L"*ZQDisplayDeviceStatus").CmpNoCase(L"False") != 0;
  if (showsStatus)
    if (auto notify = TableEntry<zqsdm::kSlotSetNotifyCallback2, 2>(m_pTable))
      notify(m_pTable->handle, reinterpret_cast<uint64_t>(&QVServerManager::DeviceEventHandler), m_uServerIndex);

  if (m_szPCDisplayName.CmpNoCase(L"SubstrateCatalog") == 0)
    model->SetKeyText(L"*ZQPCMID", Translate(wxString("Substrate Catalog")));
  else if (m_szPCDisplayName.CmpNoCase(L"MediaCatalog") == 0)
    model->SetKeyText(L"*ZQPCMID", Translate(wxString("Media Catalog")));
  if (!m_extras.count(model)) m_extras[model] = std::move(extras);
  if (m_iHostMode == 1) {
    QVModelExtras* e = m_extras[model].get();
    e->vkr.reset(new ZQVKRInfo(model, e->descriptionFile));
  }
  return model;
}

bool QVServer::BuildControlInfos() {
  DeleteControlInfos();
  for (std::size_t i = 0; i < m_pSDMData->m_ppdLocations.size(); ++i) {
    ZQControlInfo* model = CreateControlInfo(static_cast<int32_t>(i));
    if (!model) {
      m_iStatus = kStatusModelFailed;
      return false;
    }
    m_models.push_back(model);
    m_perRequest.push_back(false);
  }
  return !m_models.empty();
}

void QVServer::DeleteControlInfos() {
  for (ZQControlInfo*& model : m_models) {
    m_extras.erase(model);
    delete model;
    model = nullptr;
  }
  m_models.clear();
}

void QVServer::ReadDynamicKeyValues(int32_t device, ZQControlInfo* model) {
  std::vector<String> flagged, names;
  model->GetKeysWithFlag(flagged, L"OpsdeskDyn");
  for (const String& key : flagged) {
    const String name = PrinterAttribute(model, key + "_dyn");
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  KeyValuePairList pairs;
  for (const String& name : names) {
    String value;
    pairs.push_back(StringPair(name, QueryAttributeText(device, name.utf8_str().data(), value) ? value : String("0")));
  }
  model->SetDynamicKeyValues(pairs);
}

// The server reports the key material at run time; it is kept only here and
// in the model, never logged.
void QVServer::ReadOEMEncryptionKeys(ZQControlInfo* model, int32_t device) {
  if (PrinterAttribute(model, L"*ZQOEMUseQVEncrypt") != L"True") return;
  QVModelExtras* extras = GetModelExtras(model);
  if (!extras) return;
  String value;
  if (QueryAttributeText(device, "ZQOEMEncryptKey_Algo", value)) extras->oemKey = value;
  value.clear();
  if (QueryAttributeText(device, "ZQOEMEncryptKey_Algo_Extra", value)) extras->oemIV = value;
  model->SetEncryptKeys(extras->oemKey, extras->oemIV);
}

void QVServer::ReadUserDefinedSizeSupport(int32_t device, ZQControlInfo* model) {
  QVModelExtras* extras = GetModelExtras(model);
  if (!extras || extras->userDefinedSize) return;
  String text;
  GetAttributeValue(device, "USER_DEFINED_SUBSTRATESIZE", text);
  if (text == L"ON" || IsFeatureEnabled("USER_DEFINED_PAGESIZE")) extras->userDefinedSize = true;
}

void QVServer::ReadOutputPaperSizeKeys(int32_t device, ZQControlInfo* model) {
  String value;
  if (QueryAttributeText(device, "OUTPUT_PAPER_SIZE_KEYS", value)) model->m_strOutputPaperSizeKeys = value;
}

void QVServer::ReadPaperCatalogDisplayName(const int32_t* device) {
  auto get = TableEntry<zqsdm::kSlotGetAttributeValue, 15>(m_pTable);
  if (!get || !device) return;
  std::u16string name = Wide("PaperCatalogDisplayStr");
  QVChar16* text = nullptr;
  bool yes = get(m_pTable->handle, *device, name.c_str(), &text) != 0;
  String value = TakeTableText(m_pTable, &text);
  if (yes) m_szPCDisplayName = value;
}

bool QVServer::GetAttributeValue(int32_t device, const String& name, String& out) {
  auto get = TableEntry<zqsdm::kSlotGetAttributeValue, 15>(m_pTable);
  if (!get) return false;
  std::u16string wide = Wide(name);
  QVChar16* text = nullptr;
  bool yes = get(m_pTable->handle, device, wide.c_str(), &text) != 0;
  if (text) out = TakeTableText(m_pTable, &text);
  return yes;
}

// ---- help texts and derived answers -------------------------------------------------

bool QVServer::GetColorantHelpTexts(int32_t device, std::vector<String>& keys, std::vector<String>& texts,
                                    const String& version) {
  static const char* const kClearCoat[] = {
      "XER_ZQCLEARCOAT_NONWHITEAREA_HELP", "XER_ZQCLEARCOAT_NONE_HELP",
      "XER_ZQCLEARCOAT_FULLPRINTAREA_HELP", "XER_ZQCLEARCOAT_DONOTAPPLY_HELP",
      "XER_ZQTEXTCLEARCOAT_HELP", "XER_ZQGRAPHICCLEARCOAT_HELP",
      "XER_ZQIMAGECLEARCOAT_HELP", "XER_ZQSPOTCOLORCLEARCOAT_HELP",
      "XER_ZQCLEARDRYINK_RANGETYPE_ALLPAGES_HELP", "XER_ZQCLEARDRYINK_RANGETYPE_PAGES_HELP",
      "XER_ZQCLEARDRYINK_RANGETYPE_SHEETS_HELP", "XER_ZQCLEARDRYINK_LIMITCOVERAGE_HELP"};
  static const char* const kStems[] = {"NONWHITEAREA", "NONE", "FULLPRINTAREA", "DONOTAPPLY",
                                       "ZQTEXT",       "ZQGRAPHIC", "ZQIMAGE", "ZQSPOTCOLOR"};
  if (keys.empty()) {
    for (const char* k : kClearCoat) keys.push_back(k);
    std::vector<String> tail;
    if (version == L"20") tail = {"1PASS", "2PASS"};
    if (version == L"22") tail = {"RANGETYPE_ALLPAGES", "LIMITCOVERAGE", "CMYKAREA", "REPLACECMYK"};
    if (!tail.empty()) {
      keys.clear();
      for (const char* ending : {"_WHITE", "_CLEAR"}) {
        for (const char* stem : kStems) keys.push_back(String("SPECIALTYTONERS_") + stem + "_HELP" + ending);
        for (const String& t : tail) keys.push_back("SPECIALTYTONERS_" + t + "_HELP" + ending);
      }
    }
  }
  std::vector<String> defaults(keys.size());
  return FetchColorantHelp(defaults, keys, texts, device);
}

bool QVServer::FetchColorantHelp(const std::vector<String>& defaults, const std::vector<String>& keys,
                                 std::vector<String>& texts, int32_t device) {
  auto get = TableEntry<zqsdm::kSlotGetColorantHelp, 11>(m_pTable);
  if (!get) return true;
  const std::size_t n = keys.size();
  auto** keyCopies = static_cast<QVChar16**>(std::calloc(n ? n : 1, sizeof(QVChar16*)));
  auto** defaultCopies = static_cast<QVChar16**>(std::calloc(n ? n : 1, sizeof(QVChar16*)));
  auto copy = [](const String& s) {
    std::u16string w = Wide(s);
    auto* c = static_cast<QVChar16*>(std::malloc((w.size() + 1) * sizeof(QVChar16)));
    if (c) std::memcpy(c, w.c_str(), (w.size() + 1) * sizeof(QVChar16));
    return c;
  };
  bool ok = keyCopies && defaultCopies;
  for (std::size_t i = 0; ok && i < n; ++i) {
    keyCopies[i] = copy(keys[i]);
    defaultCopies[i] = copy(i < defaults.size() ? defaults[i] : String());
    ok = keyCopies[i] && defaultCopies[i];
  }
  int32_t status = -1;
  if (ok) {
    QVChar16** result = nullptr;
    int32_t count = static_cast<int32_t>(n);
    status = get(m_pTable->handle, device, defaultCopies, keyCopies, &result, &count);
    if (result) {
      for (int32_t i = 0; i < count; ++i) texts.push_back(TakeTableText(m_pTable, &result[i]));
      FreeTableBlock(m_pTable, &result);
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (keyCopies) std::free(keyCopies[i]);
    if (defaultCopies) std::free(defaultCopies[i]);
  }
  std::free(keyCopies);
  std::free(defaultCopies);
  return ok && status == 0;
}

bool QVServer::IsColorantWhiteFirst(int32_t device) {
  String text;
  return QueryAttributeText(device, "ZQCOLORANTWHITEFIRST", text) && IsYesOrTrueText(text);
}

bool QVServer::IsPressQueueSupported() {
  String value;
  return GetServerFeatureValue("PRESS_QUEUE_SUPPORT", value) && value.CmpNoCase(L"YES") == 0;
}

bool QVServer::IsSubstrateSizeByWidth() {
  String value;
  return GetServerFeatureValue("SUBSTRATE_SIZE_BY_WIDTH", value) && value.CmpNoCase(L"YES") == 0;
}

bool QVServer::IsSubstrateCatalog() const { return m_szPCDisplayName.CmpNoCase(L"SubstrateCatalog") == 0; }

String QVServer::GetMasterNameForOption(const ZQControlInfo* model, const String& option) const {
  for (const auto& m : m_pSDMData->m_mapDatavaneMasters) {
    if (m.second.number.empty()) continue;
    String keyword;
    if (model->GetOptionKeyAt(L"*ZQUseMaster", LeadingNumberOf(m.second.number), keyword) >= 0 && keyword == option)
      return m.first;
  }
  return String();
}

bool QVServer::IsHsijPrintMethod() {
  if (!IsPressQueueSupported()) return false;
  String text;
  return GetAttributeValue(GetFirstJobDeviceIndex(), "PRESS_PRINT_METHOD", text) && text.CmpNoCase(L"HSIJ") == 0;
}
