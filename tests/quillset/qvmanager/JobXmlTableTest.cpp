// Job documents read into job records: a table of documents, each with the
// record it gives (or its refusal), through the text and the file road alike.
// The element found, the lists taken, the attributes read by position, the
// entities, encodings and limits are those of the tree reader the event
// reader replaced; the records below are what that reader gave.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/os/FileRead.h"
#include "quillset/qvmanager/QVJob.h"
#include "tests/support/TestEnv.h"

namespace jobxmltable {

// Every field of the record, one line; texts as UTF-8 with controls and
// non-ASCII characters as \u{...}.
std::string Text(const String& s) {
  // The result is a quoted string, so an empty text shows as "" and blanks at either end stay
  // visible when a comparison fails.
  std::string out = "\"";
  for (wxUniChar c : s) {
    // The value is a whole code point, not a byte: the face given as &#x1F600; in one case appears
    // as the single number 128512.
    const wxUint32 u = c.GetValue();
    if (u >= 0x20 && u < 0x7F && u != '"' && u != '\\')
      out += static_cast<char>(u);
    else
      out += "\\u{" + std::to_string(u) + "}";
  }
  return out + "\"";
}

// Writes the pairs in list order and keeps duplicate keys, so a test sees both what was added and
// where. A comma follows the last pair too: one pair gives ["a"="b",] and an empty list gives [].
std::string Pairs(const KeyValuePairList& list) {
  std::string out = "[";
  for (const StringPair& p : list) out += Text(p.key) + "=" + Text(p.value) + ",";
  return out + "]";
}

// Same form as Pairs, trailing comma included, for the lists that keep values alone.
std::string Values(const std::vector<String>& list) {
  std::string out = "[";
  for (const String& v : list) out += Text(v) + ",";
  return out + "]";
}

// Joins the fields in a fixed order with single blanks. Every expected record in Cases() is
// compared with this text as a whole, so moving a field or changing a separator here means
// rewriting all of them.
std::string Describe(const QVJob& j) {
  std::string flags;
  // Gives 24 digits in attribute order. The order matches kNames from index 7 on, but the texts at
  // 22, 31 and 33 are left out here and written separately, so digit 16 is attribute 23 and the
  // last digit is attribute 32.
  for (bool f : {j.m_bReadOnlyJob, j.m_bRippedJob, j.m_bAdminJob, j.m_bOperatorJob, j.m_bGuestJob, j.m_bPCLJob,
                 j.m_bDVMasterJob, j.m_bImposedJob, j.m_bVDPJob, j.m_bDV2Job, j.m_bVDPForDV1, j.m_bS2REnabled,
                 j.m_bArchived, j.m_bDoneSpooling, j.m_bLocalArchive, j.m_bPCLOwnerInfoEditable, j.m_bDVDisabled,
                 j.m_bMMDisabled, j.m_bSchedulePrintingDisabled, j.m_bReadyToPlan, j.m_bSPDMappingEnable,
                 j.m_bRNXJob, j.m_bPDFTabJob, j.m_bInit})
    flags += f ? '1' : '0';
  // The numbers come first as plain decimals. m_uJobFlags is unsigned, so an attribute of -1 is
  // expected as 4294967295. The five lists close the line, with the default extra settings after
  // the extra settings.
  return std::to_string(j.m_iSessionID) + " " + Text(j.m_strName) + " " + Text(j.m_strID) + " " +
         Text(j.m_strType) + " " + std::to_string(j.m_iDevIndex) + " " + std::to_string(j.m_iOriginalNumPages) +
         " " + std::to_string(j.m_uJobFlags) + " " + flags + " " + Text(j.m_strLocalArchivePath) + " " +
         Text(j.m_strDocSize) + " " + Text(j.m_strJobStatus) + " " + Pairs(j.m_szSettings) + " " +
         Pairs(j.m_szExtraSettings) + " " + Pairs(j.m_szDefaultExtraSettings) + " " + Values(j.m_szLocks) + " " +
         Values(j.m_szWatermarks);
}

// The order is what counts, since the cases expect attributes to be taken by position. Attrs()
// uses the index as the value, so the expected records can be checked against this table: "22" is
// the archive path, "31" the document size and "33" the job status.
const char* const kNames[] = {"m_iSessionID",   "m_strName",       "m_strID",
                              "m_strType",      "m_iDevIndex",     "m_iOriginalNumPages",
                              "m_uJobFlags",    "m_bReadOnlyJob",  "m_bRippedJob",
                              "m_bAdminJob",    "m_bOperatorJob",  "m_bGuestJob",
                              "m_bPCLJob",      "m_bDVMasterJob",  "m_bImposedJob",
                              "m_bVDPJob",      "m_bDV2Job",       "m_bVDPForDV1",
                              "m_bS2REnabled",  "m_bArchived",     "m_bDoneSpooling",
                              "m_bLocalArchive", "m_strLocalArchivePath", "m_bPCLOwnerInfoEditable",
                              "m_bDVDisabled",  "m_bMMDisabled",   "m_bSchedulePrintingDisabled",
                              "m_bReadyToPlan", "m_bSPDMappingEnable", "m_bRNXJob",
                              "m_bPDFTabJob",   "m_strDocSize",    "m_bInit",
                              "m_strJobStatus"};

// A job start tag's attributes: the first `count` of the 34, the name's
// value given (as written, already escaped), the others numbered.
std::string Attrs(const std::string& name, int count = 34) {
  // The count must not exceed the 34 names, as the loop indexes kNames with it. A case needing
  // more attributes appends them itself. With 33 the last one, m_strJobStatus, is missing, and
  // that job is expected to be refused.
  std::string out;
  // Each attribute starts with a blank, so the result can follow a tag name directly. Numbering
  // from 0 makes the session 0 and the name the given text, then "2", "3", 4, 5 and 6. The flags
  // from index 7 on all get a nonzero number, which is why most expected records show 24 ones.
  for (int i = 0; i < count; ++i)
    out += std::string(" ") + kNames[i] + "=\"" + (i == 1 ? name : std::to_string(i)) + "\"";
  return out;
}

// The tag carries the job number: a case asking for number 0 looks for Job0, and Job10 is not
// taken for it. The body goes in as markup, unescaped.
std::string Job(const std::string& tag, const std::string& name, const std::string& body, int count = 34) {
  // An empty body gives a self-closing element, so jobs without lists are covered in that form as
  // well.
  return "<" + tag + Attrs(name, count) + (body.empty() ? "/>" : ">" + body + "</" + tag + ">");
}

// Wraps the inner markup in elements to test the depth limit of 256. Inside Jobs, which is level
// 1, 253 wrappers reach level 254, the job is 255 and its settings list 256, which is accepted.
// With 254 wrappers the list lands on 257 and the job is refused. The elements an entity brings
// count too: 300 refuse the document, 200 do not.
std::string Nest(int levels, const std::string& inner) {
  std::string out;
  for (int i = 0; i < levels; ++i) out += "<n>";
  out += inner;
  for (int i = 0; i < levels; ++i) out += "</n>";
  return out;
}

// Widens each byte to a little-endian UTF-16 unit by adding a zero high byte, which is right for
// ASCII input only: "<" becomes 3C 00.
std::string Utf16Le(const std::string& ascii) {
  // The two bytes are the byte order mark. The document has no XML declaration, so the mark is
  // what tells the parser the encoding.
  std::string out = "\xFF\xFE";
  for (char c : ascii) {
    out += c;
    // Appended as a character, because appending an empty literal would add nothing. The document
    // therefore holds zero bytes and has to be passed on with its length, not as a C string.
    out += '\0';
  }
  return out;
}

// One row of the table. The expected results are written as Describe() prints them, and start from
// the record of Prefilled().
struct Case {
  const char* what;
  std::string document;
  // The number of the job asked for, which becomes part of the element name: 1 picks Job1 out of a
  // document holding Job0 and Job1.
  unsigned number;
  // What the file road reads: the record, or "refused" (the record then
  // unchanged); the text road reads the document's bytes as UTF-8 (as
  // Latin-1 where they are no UTF-8), and reads the same unless told.
  const char* file;
  // Null means the same result as the file road. Three cases differ, all with bytes that are not
  // UTF-8: a stray lead byte reads as a Latin-1 letter, the UTF-16 document is refused, and the
  // windows-1252 one comes out recoded. There byte 80 becomes U+0080, then C2 80 in UTF-8, which
  // the declared encoding turns into 194 and 8364.
  const char* text;
};

// An entry is a key length, a blank, then key and value run together. "9 *PageSizeA4" splits after
// nine characters into *PageSize and A4, so a value may hold blanks, "=" or "&". The length counts
// UTF-16 units: in "3 &#x1F600;kv" the face takes two, leaving the key as face plus k and the
// value as v. A missing length, a missing blank or a length beyond the text refuses the job.
const std::string kSet = "<m_szSettings Key0=\"9 *PageSizeA4\" Key1=\"3 keyvalue with = and &amp;\"/>";

// Many cases fix the search order, which goes level by level and not in document order. A job
// nearer the root wins over an earlier, deeper one, and on one level the first wins. For a list
// the search starts among the siblings after the job, then goes down, so a later sibling beats the
// job's own child, while a list before the job is never found. Only the list taken is parsed, so
// damage in another does no harm.
std::vector<Case> Cases() {
  // For the cases that write the job tag by hand. One adds a 35th attribute, which is ignored.
  // Another writes the first seven itself and takes the rest from m_bReadOnlyJob on, so the later
  // positions stay as they were.
  const std::string attrsAll = Attrs("n");
  // The number cases expect leading digits to count and overflow to give 0: "+12pages" is 12, "x"
  // is 0, 2147483648 is 0, and -2147483648 still fits. A flag is set by any nonzero number, so
  // "2", "-1", " 1" and "1a" set it, while "0x1", an empty text and 9999999999 do not. In the
  // expansion case each entity repeats the one before ten times, so &h; stands for 100 million
  // letters and is refused.
  return {
      {"a stored job", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Jobs>\n  " +
                           Job("Job0", "Title &quot;q&quot; &amp; &lt;m&gt;",
                               kSet + "<m_szExtraSettings Key0=\"11 ZQImpLayout2up\"/>"
                                      "<m_szDefaultExtraSettings Key0=\"11 ZQImpLayout\"/>"
                                      "<m_szLocks Key0=\"4 Key0*PageSize\" Key1=\"4 Key1*Duplex\"/>"
                                      "<m_szWatermarks Key0=\"4 Key0Draft\"/>") +
                           "\n</Jobs>\n",
       0,
       "0 \"Title \\u{34}q\\u{34} & <m>\" \"2\" \"3\" 4 5 6 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",\"*PageSize\"=\"A4\",\"key\"=\"value with = and &\",] [\"ZQImpLayout\"=\"2up\",] [\"ZQImpLayout\"=\"\",] [\"*Locked\",\"*PageSize\",\"*Duplex\",] [\"Draft\",]",
       nullptr},
      {"the second job", "<Jobs>" + Job("Job0", "first", kSet) + Job("Job1", "second", "") + "</Jobs>", 1,
       "0 \"second\" \"2\" \"3\" 4 5 6 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",] [] [] [\"*Locked\",] []",
       nullptr},
      {"no such job", "<Jobs>" + Job("Job1", "one", "") + Job("Job10", "ten", "") + "</Jobs>", 0,
       "refused",
       nullptr},
      {"the job as the root", Job("Job0", "root", kSet), 0,
       "0 \"root\" \"2\" \"3\" 4 5 6 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",\"*PageSize\"=\"A4\",\"key\"=\"value with = and &\",] [] [] [\"*Locked\",] []",
       nullptr},
      {"a job nearer the root wins over an earlier deeper one",
       "<Jobs><a>" + Job("Job0", "deep", "") + "</a>" + Job("Job0", "shallow", "") + "</Jobs>", 0,
       "0 \"shallow\" \"2\" \"3\" 4 5 6 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",] [] [] [\"*Locked\",] []",
       nullptr},
      {"the first of two on one level",
       "<Jobs>" + Job("Job0", "first", "") + Job("Job0", "second", "") + "</Jobs>", 0,
       "0 \"first\" \"2\" \"3\" 4 5 6 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",] [] [] [\"*Locked\",] []",
       nullptr},
      {"a job below an earlier element wins over one below a later",
       "<Jobs><a><b>" + Job("Job0", "under b", "") + "</b></a><c>" + Job("Job0", "under c", "") + "</c></Jobs>", 0,
       "0 \"under b\" \"2\" \"3\" 4 5 6 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",] [] [] [\"*Locked\",] []",
       nullptr},
      {"a list after the job on its level wins over its own",
       "<Jobs>" + Job("Job0", "j", "<m_szSettings Key0=\"1 aown\"/>") +
           "<x/><m_szSettings Key0=\"1 bsibling\"/><m_szSettings Key0=\"1 cnext\"/></Jobs>",
       0,
       "0 \"j\" \"2\" \"3\" 4 5 6 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",\"b\"=\"sibling\",] [] [] [\"*Locked\",] []",
       nullptr},
      {"a list before the job is not its", "<Jobs><m_szSettings Key0=\"1 abefore\"/>" + Job("Job0", "j", "") + "</Jobs>",
       0,
       "0 \"j\" \"2\" \"3\" 4 5 6 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",] [] [] [\"*Locked\",] []",
       nullptr},
      {"a list nearer the job wins over an earlier deeper one",
       Job("Job0", "j", "<x><m_szSettings Key0=\"1 adeep\"/></x><m_szSettings Key0=\"1 bnear\"/>"), 0,
       "0 \"j\" \"2\" \"3\" 4 5 6 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",\"b\"=\"near\",] [] [] [\"*Locked\",] []",
       nullptr},
      {"a list below an earlier element wins over one below a later",
       Job("Job0", "j", "<x><y><m_szLocks Key0=\"1 aunder y\"/></y></x><z><m_szLocks Key0=\"1 bunder z\"/></z>"), 0,
       "0 \"j\" \"2\" \"3\" 4 5 6 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",] [] [] [\"*Locked\",\"under y\",] []",
       nullptr},
      {"a damaged list that is not taken does no harm",
       Job("Job0", "j", "<x><m_szSettings Key0=\"99 bad\"/></x><m_szSettings Key0=\"1 aok\"/>"), 0,
       "0 \"j\" \"2\" \"3\" 4 5 6 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",\"a\"=\"ok\",] [] [] [\"*Locked\",] []",
       nullptr},
      {"a damaged list taken refuses the job",
       Job("Job0", "j", "<m_szSettings Key0=\"1 aok\" Key1=\"99 bad\"/>"), 0,
       "refused",
       nullptr},
      {"an entry without its length", Job("Job0", "j", "<m_szSettings Key0=\"*PageSizeA4\"/>"), 0,
       "refused",
       nullptr},
      {"an entry without the blank", Job("Job0", "j", "<m_szSettings Key0=\"9\"/>"), 0,
       "refused",
       nullptr},
      {"an entry of length 0 and an empty key", Job("Job0", "j", "<m_szSettings Key0=\"0 value\" Key1=\"0 \"/>"), 0,
       "0 \"j\" \"2\" \"3\" 4 5 6 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",\"\"=\"value\",\"\"=\"\",] [] [] [\"*Locked\",] []",
       nullptr},
      {"entries by position, whatever their names",
       Job("Job0", "j", "<m_szSettings z=\"1 az\" Key0=\"1 bk\" Key0x=\"2 cc3\"/>"), 0,
       "0 \"j\" \"2\" \"3\" 4 5 6 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",\"a\"=\"z\",\"b\"=\"k\",\"cc\"=\"3\",] [] [] [\"*Locked\",] []",
       nullptr},
      {"33 attributes", "<Jobs>" + Job("Job0", "j", kSet, 33) + "</Jobs>", 0,
       "refused",
       nullptr},
      {"35 attributes", "<Jobs><Job0" + attrsAll + " extra=\"e\"/></Jobs>", 0,
       "0 \"n\" \"2\" \"3\" 4 5 6 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",] [] [] [\"*Locked\",] []",
       nullptr},
      {"attributes by position, whatever their names",
       "<Jobs><Job0 a=\"7\" b=\"name\" c=\"id\" d=\"t\" e=\"3\" f=\"x\" g=\"-1\" h=\"2\" i=\"-1\" j=\"0x1\" k=\" 1\" "
       "l=\"1a\" m=\"\" n=\"9999999999\" o=\"1\" p=\"0\" q=\"1\" r=\"0\" s=\"1\" t=\"0\" u=\"1\" v=\"0\" w=\"path\" "
       "x=\"1\" y=\"0\" z=\"1\" A=\"0\" B=\"1\" C=\"0\" D=\"1\" E=\"0\" F=\"A4\" G=\"0\" H=\"status\"/></Jobs>",
       0,
       "7 \"name\" \"id\" \"t\" 3 0 4294967295 110110010101010101010100 \"path\" \"A4\" \"status\" [\"*Kept\"=\"1\",] [] [] [\"*Locked\",] []",
       nullptr},
      {"numbers out of range and signs",
       "<Jobs><Job0 m_iSessionID=\"2147483648\" m_strName=\"n\" m_strID=\"i\" m_strType=\"t\" "
       "m_iDevIndex=\"-2147483648\" m_iOriginalNumPages=\"+12pages\" m_uJobFlags=\"4294967295\"" +
           attrsAll.substr(attrsAll.find(" m_bReadOnlyJob")) + "/></Jobs>",
       0,
       "0 \"n\" \"i\" \"t\" -2147483648 12 0 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",] [] [] [\"*Locked\",] []",
       nullptr},
      {"entities and character references",
       Job("Job0", "&#233;&#x1F600;&lt;&gt;&apos;&#10;",
           "<m_szSettings Key0=\"2 &#x1F600;&#233;\" Key1=\"3 &#x1F600;kv\" Key2=\"2 &#x1F600;kv\"/>"),
       0,
       "0 \"\\u{233}\\u{128512}<>'\\u{10}\" \"2\" \"3\" 4 5 6 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",\"\\u{128512}\"=\"\\u{233}\",\"\\u{128512}k\"=\"v\",\"\\u{128512}\"=\"kv\",] [] [] [\"*Locked\",] []",
       nullptr},
      {"a declared entity in an attribute",
       "<!DOCTYPE Jobs [<!ENTITY e \"declared\">]><Jobs>" + Job("Job0", "&e;", "") + "</Jobs>", 0,
       "0 \"declared\" \"2\" \"3\" 4 5 6 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",] [] [] [\"*Locked\",] []",
       nullptr},
      {"a job brought by an entity is not read",
       "<!DOCTYPE Jobs [<!ENTITY j '" + Job("Job0", "entity", "") + "'>]><Jobs>&j;</Jobs>", 0,
       "refused",
       nullptr},
      {"entity expansion",
       "<!DOCTYPE Jobs [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
       "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
       "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
       "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">]><Jobs>" +
           Job("Job0", "&h;", "") + "</Jobs>",
       0,
       "refused",
       nullptr},
      {"elements an entity brings count to the depth",
       "<!DOCTYPE Jobs [<!ENTITY e '" + Nest(300, "") + "'>]><Jobs>&e;" + Job("Job0", "j", "") + "</Jobs>", 0,
       "refused",
       nullptr},
      {"elements an entity brings within the depth",
       "<!DOCTYPE Jobs [<!ENTITY e '" + Nest(200, "") + "'>]><Jobs>&e;" + Job("Job0", "j", "") + "</Jobs>", 0,
       "0 \"j\" \"2\" \"3\" 4 5 6 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",] [] [] [\"*Locked\",] []",
       nullptr},
      {"an external entity in an attribute",
       "<!DOCTYPE Jobs [<!ENTITY x SYSTEM \"/etc/hostname\">]><Jobs>" + Job("Job0", "&x;", "") + "</Jobs>", 0,
       "refused",
       nullptr},
      {"an external entity in the content",
       "<!DOCTYPE Jobs [<!ENTITY x SYSTEM \"/etc/hostname\">]><Jobs>&x;" + Job("Job0", "j", "") + "</Jobs>", 0,
       "0 \"j\" \"2\" \"3\" 4 5 6 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",] [] [] [\"*Locked\",] []",
       nullptr},
      {"an external document type", "<!DOCTYPE Jobs SYSTEM \"/etc/hostname\"><Jobs>" + Job("Job0", "j", "") + "</Jobs>",
       0,
       "0 \"j\" \"2\" \"3\" 4 5 6 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",] [] [] [\"*Locked\",] []",
       nullptr},
      {"an undeclared entity", "<Jobs>" + Job("Job0", "&nope;", "") + "</Jobs>", 0,
       "refused",
       nullptr},
      {"invalid UTF-8", "<Jobs>" + Job("Job0", "a\xC3(b", "") + "</Jobs>", 0,
       "refused",
       "0 \"a\\u{195}(b\" \"2\" \"3\" 4 5 6 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",] [] [] [\"*Locked\",] []"},
      {"an encoded surrogate", "<Jobs>" + Job("Job0", "a\xED\xA0\x80" "b", "") + "</Jobs>", 0,
       "refused",
       nullptr},
      {"a declared single-byte encoding",
       "<?xml version=\"1.0\" encoding=\"windows-1252\"?><Jobs>" +
           Job("Job0", "\x80\xE9", "<m_szSettings Key0=\"2 \x80\xE9v\"/>") + "</Jobs>",
       0,
       "0 \"\\u{8364}\\u{233}\" \"2\" \"3\" 4 5 6 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",\"\\u{8364}\\u{233}\"=\"v\",] [] [] [\"*Locked\",] []",
       "0 \"\\u{194}\\u{8364}\\u{195}\\u{169}\" \"2\" \"3\" 4 5 6 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",\"\\u{194}\\u{8364}\"=\"\\u{195}\\u{169}v\",] [] [] [\"*Locked\",] []"},
      {"an unknown encoding", "<?xml version=\"1.0\" encoding=\"x-none\"?><Jobs>" + Job("Job0", "j", "") + "</Jobs>", 0,
       "refused",
       nullptr},
      {"UTF-16 with its mark", Utf16Le("<Jobs>" + Job("Job0", "wide", kSet) + "</Jobs>"), 0,
       "0 \"wide\" \"2\" \"3\" 4 5 6 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",\"*PageSize\"=\"A4\",\"key\"=\"value with = and &\",] [] [] [\"*Locked\",] []",
       "refused"},
      {"a duplicate attribute", "<Jobs>" + Job("Job0", "j", "<m_szSettings Key0=\"1 a\" Key0=\"1 b\"/>") + "</Jobs>", 0,
       "refused",
       nullptr},
      {"text, comments, sections and instructions around",
       "<?xml version=\"1.0\"?><!-- c --><?pi x?><Jobs> text <![CDATA[<Job0/>]]><!-- <Job0/> -->" +
           Job("Job0", "j", " t <?p?>" + kSet + "<![CDATA[x]]>") + "</Jobs><!-- after -->",
       0,
       "0 \"j\" \"2\" \"3\" 4 5 6 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",\"*PageSize\"=\"A4\",\"key\"=\"value with = and &\",] [] [] [\"*Locked\",] []",
       nullptr},
      {"a prefixed name is another name", "<Jobs><x:Job0" + attrsAll + " xmlns:x=\"u\"/></Jobs>", 0,
       "refused",
       nullptr},
      {"at the depth limit", "<Jobs>" + Nest(253, Job("Job0", "deep", "<m_szSettings Key0=\"1 ad\"/>")) + "</Jobs>",
       0,
       "0 \"deep\" \"2\" \"3\" 4 5 6 111111111111111111111111 \"22\" \"31\" \"33\" [\"*Kept\"=\"1\",\"a\"=\"d\",] [] [] [\"*Locked\",] []",
       nullptr},
      {"past the depth limit", "<Jobs>" + Nest(254, Job("Job0", "deep", "<m_szSettings Key0=\"1 ad\"/>")) + "</Jobs>",
       0,
       "refused",
       nullptr},
      {"not closed", "<Jobs>" + Job("Job0", "j", "") , 0,
       "refused",
       nullptr},
      {"not XML", "Job0", 0,
       "refused",
       nullptr},
      {"empty", "", 0,
       "refused",
       nullptr},
  };
}

// The record every case is read into: what a read adds to its lists shows,
// and a refusal leaves it as it is.
QVJob Prefilled() {
  // These values differ from what the documents give, so a field left over from before the read
  // shows up in the comparison.
  QVJob job(3, L"keep", L"kept", L"pdf", 2);
  // A successful read appends to the lists, so this pair comes first in every accepted record and
  // *Locked comes first among the locks. A reader that cleared the lists would fail every accepted
  // case.
  job.m_szSettings = {{L"*Kept", L"1"}};
  job.m_szLocks = {L"*Locked"};
  return job;
}

// Makes the text for the text road from the same bytes the file road reads from disk. The length
// is passed each time, so zero bytes inside a document do not cut it short.
String AsText(const std::string& bytes) {
  const wxString utf8 = wxString::FromUTF8(bytes.data(), bytes.size());
  // FromUTF8 reports bytes it cannot decode by returning an empty string. An empty result is thus
  // a failure only if there were bytes; the empty document is passed on as empty text.
  if (!utf8.empty() || bytes.empty()) return utf8;
  // Latin-1 maps each byte to the code point of the same number, so this conversion takes any
  // input: byte C3 becomes 195.
  return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

// Takes the job by reference. The read in the caller's argument list has finished before this body
// runs, so Describe() sees the record after the read, in whatever order the arguments are
// evaluated.
std::string Read(QVJob& job, bool ok) { return ok ? Describe(job) : "refused"; }

TEST(JobXmlTable, EachDocumentGivesItsRecordOrItsRefusal) {
  qvtest::TempDir dir;
  // Taken once before the loop as the measure for refusals. Read() hides the record of a refused
  // job, so the unchanged state needs its own check.
  const std::string unchanged = Describe(Prefilled());
  int n = 0;
  for (const Case& c : Cases()) {
    // Adds the case's description to each failure inside the loop, since all cases share the same
    // few assertions.
    SCOPED_TRACE(c.what);
    // The counter gives each case its own file, so a document cannot be confused with that of the
    // case before.
    const wxString path = dir.File(wxString::Format("case%d.xml", n++));
    // Without the file the comparisons below would mean nothing, so a failed write ends the test.
    // The checks after it only record a failure and let the remaining cases run.
    ASSERT_TRUE(qvtest::WriteFile(path, c.document));
    // Each road gets its own fresh record. With a shared one, the lists added by the first read
    // would show up in the second.
    QVJob fromFile = Prefilled(), fromText = Prefilled();
    EXPECT_EQ(Read(fromFile, fromFile.ReadXmlFile(path, c.number)), c.file);
    EXPECT_EQ(Read(fromText, fromText.ReadXmlText(AsText(c.document), c.number)), c.text ? c.text : c.file);
    const std::string text = c.text ? c.text : c.file;
    // The conversion to std::string makes this a comparison of contents; two char pointers would
    // be compared by address. For accepted cases the record has already been compared as a whole
    // above.
    if (std::string(c.file) == "refused") EXPECT_EQ(Describe(fromFile), unchanged);
    if (text == "refused") EXPECT_EQ(Describe(fromText), unchanged);
  }
}

// A job document is read only from a regular file within the size limit.
TEST(JobXmlTable, OnlyARegularFileWithinTheLimitIsRead) {
  qvtest::TempDir dir;
  // Both narrow and wide paths are needed here: the system calls take the UTF-8 bytes, and the
  // reader gets the same path converted back.
  const std::string fifo = dir.Utf8() + "/fifo.xml", zero = dir.Utf8() + "/zero.xml", large = dir.Utf8() + "/large.xml";
  // Opening a FIFO for reading normally waits for a writer, and none comes here. A reader that
  // simply opened the path would hang the test instead of failing it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The link leads to a device that never reaches its end, so the kind of file has to be judged by
  // the link's target, and reading until end of file would not stop.
  ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
  ASSERT_TRUE(qvtest::WriteFile(wxString::FromUTF8(large), "<Jobs>" + Job("Job0", "j", "") + "</Jobs>"));
  QVJob job = Prefilled();
  // Shows that this document is accepted at its small size, before the same file is used as the
  // oversized one.
  ASSERT_TRUE(job.ReadXmlFile(wxString::FromUTF8(large), 0));
  // Extends the file to one byte past the limit. The added part reads as zeros and on most file
  // systems takes no disk space, so even a large limit costs little here.
  ASSERT_EQ(truncate(large.c_str(), off_t(qvos::FileSizeLimit()) + 1), 0);
  // The directory itself and a path that does not exist are tried along with the three prepared
  // files.
  for (const std::string& path : {fifo, zero, large, dir.Utf8(), dir.Utf8() + "/missing.xml"}) {
    QVJob other = Prefilled();
    EXPECT_FALSE(other.ReadXmlFile(wxString::FromUTF8(path), 0)) << path;
    // As with a document that cannot be parsed, a file that is not read must leave the record's
    // fields and lists as they were.
    EXPECT_EQ(Describe(other), Describe(Prefilled())) << path;
  }
}

}  // namespace jobxmltable
