// The process-wide owner of the one open book trim calculator, and the
// translation between its parameter numbers and the job's settings keys.
#pragma once

#include "framework/String.h"
#include "quillset/Qvcc/ZQClasses/ZQBookTrim.h"

class ZQControlInfo;

// The answer of every status forwarder while no calculator is open.
const int32_t kBookTrimClosed = -4000;
// SetValue refused the size of the body or the cover.
const int32_t kBookTrimBodySizeRefused = 29;
const int32_t kBookTrimCoverSizeRefused = 30;

// One named paper size of the booklet panels' lists.
struct TrimSize {
  String name;
  double width = 0;
  double height = 0;
};
typedef std::vector<TrimSize> TrimSizeList;

class BookTrimCalculator {
 public:
  // Opens a calculator for the settings session; the limit tables are filled
  // from that session's settings model the first time only (until
  // ResetBookTrimTables). False when the calculator cannot be created.
  static bool Open(int32_t session, const ZQControlInfo* model);
  static void Close();
  static bool IsOpen() { return s_handle != nullptr; }
  static BookTrimHandle GetHandle() { return s_handle; }
  // Counts the opens that succeeded: an owner closes the calculator only
  // while the count is still the one its open left.
  static uint64_t GetOpenCount() { return s_opens; }

  static int32_t SetMode(int32_t mode, TrimChangeList& changes);
  static int32_t SetTrimType(uint32_t type, TrimChangeList& changes);
  static bool CheckValue(wchar_t side, const wchar_t* name, double& width, double& height, uint8_t orientation,
                         int32_t* reason);
  // 29 (body) or 30 (cover) when the size does not fit.
  static int32_t SetValue(wchar_t side, const wchar_t* name, double& width, double& height, uint8_t orientation,
                          TrimChangeList& changes);
  static int32_t SetParameters(const int32_t* numbers, const double* values, int count, TrimChangeList& changes);
  // The five trim settings of the list that have a value (no defaults).
  static void SetBookTrimValues(const KeyValuePairList& list, TrimChangeList& changes);
  // Each pair's key as its parameter number and its value read as a decimal
  // number of the user's locale ("." also accepted), rounded to single
  // precision; a value that does not read is 0. At most the first
  // kMaxParameterBatch pairs are passed.
  static void SetParametersFromKeyValues(const KeyValuePairList& list, TrimChangeList& changes);
  static const int kMaxParameterBatch = 20;
  static int32_t SetSwitch120(bool on, TrimChangeList& changes);
  static int32_t SetSwitch121(bool on, TrimChangeList& changes);
  static double GetValue(int index);
  static void Recompute(TrimChangeList& changes);
  static void MergeChanges(const TrimChangeList& changes, bool skipRecords);
  static void GetSizeLimits(wchar_t side, TrimLimit& widthRecord, double& width, TrimLimit& heightRecord,
                            double& height);
  static void GetSizeName(wchar_t side, double& width, double& height, String& name);
  static const String& GetBodySizeName() { return s_bodySizeName; }
  static const String& GetCoverSizeName() { return s_coverSizeName; }
  static int32_t GetSession() { return s_session; }
  static TrimSizeList& GetBodySizes() { return s_bodySizes; }
  static TrimSizeList& GetCoverSizes() { return s_coverSizes; }
  // The body list for the body side's parameter number (109), else the cover
  // list; null while closed.
  static TrimSizeList* GetSizeList(int32_t parameter);
  // Sets the cover size: the given numbers, else those of the cover list's
  // size of that name, else the name read as "width height"; the orientation
  // flag is then whether the second number is the larger. Nothing while
  // closed or when the name neither names a listed size nor reads.
  static void ApplySize(const String& name, bool given, double first, double second, uint8_t orientation,
                        TrimChangeList& changes);
  // The facade's flag: false while closed; SetFlag stores only while open
  // and returns its argument in every case.
  static bool GetFlag() { return s_handle && s_flag; }
  static bool SetFlag(bool value);

  // "TrimByValue" 1, "TrimByFinish" 2, "MinTrim" 3, else 0.
  static uint32_t TrimTypeFromName(const String& name);
  static String KeyFromParameterId(int32_t number);
  // 108 (ignored by the calculator) for every key but the trims, spine and
  // finished size.
  static int32_t ParameterIdFromKey(const String& key);

  static void LoadTables(const ZQControlInfo* model);
  static bool AreTablesLoaded() { return s_tablesLoaded; }

 private:
  static int32_t s_session;
  static BookTrimHandle s_handle;
  static TrimSizeList s_bodySizes, s_coverSizes;
  static String s_bodySizeName, s_coverSizeName;
  static bool s_tablesLoaded;
  static bool s_flag;
  static uint64_t s_opens;
  friend void ResetBookTrimTables();
};

// Frees the texts the limit tables took from a printer description and lets
// the next Open load them again; the numbers stay as last loaded.
void ResetBookTrimTables();
