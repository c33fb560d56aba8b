/*
 * Encrypts and decrypts setting texts with AES-256-CBC and DES-ECB through OpenSSL, with keys,
 * chain blocks and cipher texts passed as hexadecimal. The text functions turn their input into
 * bytes, add or check the padding themselves and hand whole blocks to one shared cipher pass, so
 * OpenSSL's own padding is switched off throughout. The two ciphers pad differently: AES stores a
 * terminator and then bytes of value p - 1, DES stores p bytes of value p. A thread's DES key
 * schedule must be set before single blocks go through it, and on that same thread.
 */
#include "quillset/Qvcc/ZQClasses/ZQPasswordCipher.h"

#include <cctype>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

namespace {

const int kAesKeyBytes = 32;
const int kAesBlock = 16;
const int kDesKeyBytes = 8;
const int kDesBlock = 8;

// A byte buffer that is wiped when it goes, for anything holding clear text.
class SecretBytes {
 public:
  // The buffer starts as zeros; AesEncryptString relies on this for the terminator it never
  // writes.
  explicit SecretBytes(std::size_t size = 0) : m_bytes(size, 0) {}
  ~SecretBytes() { Wipe(); }
  SecretBytes(const SecretBytes&) = delete;
  SecretBytes& operator=(const SecretBytes&) = delete;
  void Wipe() {
    if (!m_bytes.empty()) OPENSSL_cleanse(m_bytes.data(), m_bytes.size());
  }
  void Resize(std::size_t size) {
    // Wiping comes first because assign may release the old storage, which would then go back to
    // the heap with its contents.
    Wipe();
    m_bytes.assign(size, 0);
  }
  unsigned char* data() { return m_bytes.data(); }
  const unsigned char* data() const { return m_bytes.data(); }
  int size() const { return static_cast<int>(m_bytes.size()); }
  unsigned char& operator[](std::size_t i) { return m_bytes[i]; }

 private:
  std::vector<unsigned char> m_bytes;
};

// Any character from 128 up becomes "?", which is no hexadecimal digit, so a cipher text that
// holds one is refused by IsHexText.
std::string ToAscii(const String& text) {
  std::string s;
  s.reserve(text.length());
  for (wxUniChar c : text) s.push_back(c.GetValue() < 128 ? static_cast<char>(c.GetValue()) : '?');
  return s;
}

// Decodes hex text into exactly `size` bytes; missing bytes stay zero.
void DecodeFixed(const String& text, unsigned char* out, int size) {
  std::memset(out, 0, size);
  std::string narrow = ToAscii(text);
  // HexToBytes decodes nothing when the text has more pairs than the buffer has bytes, so a long
  // text is cut first: for a 32-byte key, 70 digits are cut to 64.
  if (static_cast<int>(narrow.size()) > 2 * size) narrow.resize(2 * size);
  HexToBytes(narrow.c_str(), out, size);
}

// An empty text passes; both decrypting functions turn it away by its byte count of 0.
bool IsHexText(const std::string& s) {
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// One character gives one byte, so the byte count equals the text's length.
void ToLatin1(const String& text, SecretBytes& out) {
  out.Resize(text.length());
  std::size_t i = 0;
  for (wxUniChar c : text) out[i++] = c.GetValue() < 256 ? static_cast<unsigned char>(c.GetValue()) : '?';
}

// Each byte is the code point of its character, which reverses ToLatin1 except for characters that
// became "?" there.
String FromLatin1(const unsigned char* bytes, int count) {
  String s;
  s.reserve(count);
  for (int i = 0; i < count; ++i) s.Append(wxUniChar(static_cast<wchar_t>(bytes[i])));
  return s;
}

String ToHexText(const unsigned char* bytes, int count) {
  // The string has exactly the size BytesToHex asks for; one character fewer and it would write
  // nothing.
  std::string hex(2 * static_cast<std::size_t>(count), '\0');
  BytesToHex(bytes, count, &hex[0], static_cast<int>(hex.size()));
  return String(hex.c_str(), wxConvUTF8);
}

// A cipher context of one call: none is ever shared between threads.
struct CipherContext {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  CipherContext() = default;
  // Creating a context can fail and leave null here; InitCipher refuses that, and freeing null
  // does nothing.
  ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
  CipherContext(const CipherContext&) = delete;
  CipherContext& operator=(const CipherContext&) = delete;
};

// A null cipher has to be refused here, because OpenSSL takes it as "keep the context's present
// cipher". Padding is set after the initialisation, once the context has its cipher.
bool InitCipher(EVP_CIPHER_CTX* ctx, const EVP_CIPHER* cipher, const unsigned char* key, const unsigned char* iv,
                int encrypt) {
  return ctx && cipher && EVP_CipherInit_ex2(ctx, cipher, key, iv, encrypt, nullptr) == 1 &&
         EVP_CIPHER_CTX_set_padding(ctx, 0) == 1;
}

// One EVP pass over whole blocks, without the library's own padding.
bool RunCipher(const EVP_CIPHER* cipher, const unsigned char* key, const unsigned char* iv, int encrypt,
               const unsigned char* in, int count, unsigned char* out) {
  CipherContext c;
  int written = 0, tail = 0;
  // The && order matters: the final call writes behind the bytes counted by the update. With
  // padding off, a count that is no whole number of blocks makes the final call fail.
  return InitCipher(c.ctx, cipher, key, iv, encrypt) && EVP_CipherUpdate(c.ctx, out, &written, in, count) == 1 &&
         EVP_CipherFinal_ex(c.ctx, out + written, &tail) == 1 && written + tail == count;
}

// DES lives in the library's legacy provider; it is loaded once, with the
// default provider beside it, and the cipher fetched once (a fetched cipher
// may be used by any number of threads; its contexts may not).
const EVP_CIPHER* DesCipher() {
  static EVP_CIPHER* cipher = nullptr;
  static std::once_flag once;
  std::call_once(once, [] {
    OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
    // Loading a provider by hand turns off OpenSSL's automatic loading of the default one, so
    // without this line the other ciphers could no longer be found. If either load or the fetch
    // fails, the cipher stays null for the life of the process, as there is no second attempt.
    OSSL_PROVIDER* deflt = OSSL_PROVIDER_load(nullptr, "default");
    if (legacy && deflt) cipher = EVP_CIPHER_fetch(nullptr, "DES-ECB", nullptr);
  });
  return cipher;
}

// The key schedule of DesSetKey and DesBlock: one per thread.
CipherContext& ThreadDesSchedule() {
  thread_local CipherContext schedule;
  return schedule;
}

// DES-ECB over whole blocks in place, with a context of its own.
bool RunDes(const unsigned char key[8], int encrypt, unsigned char* data, int count) {
  return RunCipher(DesCipher(), key, nullptr, encrypt, data, count, data);
}

}  // namespace

// Upper and lower case both work: "A" is 65, less 55 gives 10, so "4a" becomes 16 * 4 + 10 = 74.
int HexToBytes(const char* text, unsigned char* buffer, int size) {
  if (!text) return 0;
  const int half = static_cast<int>(std::strlen(text) / 2);
  if (!buffer) return half;
  if (size < half) return 0;
  auto value = [](char c) {
    const int u = std::toupper(static_cast<unsigned char>(c));
    return (u >= '0' && u <= '9') ? u - '0' : u - 55;
  };
  for (int i = 0; i < half; ++i)
    buffer[i] = static_cast<unsigned char>((16 * value(text[2 * i]) + value(text[2 * i + 1])) & 0xFF);
  return half;
}

// The high half of the byte comes first: 74 (0x4A) gives "4" and "A".
int BytesToHex(const unsigned char* bytes, int count, char* buffer, int size) {
  if (count < 0) return 0;
  if (!buffer) return 2 * count;
  if (size < 2 * count) return 0;
  static const char digits[] = "0123456789ABCDEF";
  for (int i = 0; i < count; ++i) {
    buffer[2 * i] = digits[bytes[i] >> 4];
    buffer[2 * i + 1] = digits[bytes[i] & 0x0F];
  }
  return 2 * count;
}

void AesEncryptString(const unsigned char key[32], const unsigned char chainBlock[16], const char* text,
                      unsigned char* out, int& length) {
  const int n = text ? static_cast<int>(std::strlen(text)) : 0;
  // p runs from 1 to 16. Five characters and the terminator make 6 bytes, so p = 10 and the total
  // is 16; fifteen characters already fill a block with the terminator, so p = 16 and the total is
  // 32.
  const int p = kAesBlock - (n + 1) % kAesBlock;
  const int padded = n + 1 + p;
  if (length > 0) std::memset(out, 0, length);
  if (length < padded) {
    length = 0;
    return;
  }
  SecretBytes clear(padded);
  if (n) std::memcpy(clear.data(), text, n);
  // Byte n is skipped and stays zero as the terminator; the p bytes behind it get the value p - 1,
  // which is 9 in the five-character case.
  std::memset(clear.data() + n + 1, p - 1, p);
  if (!RunCipher(EVP_aes_256_cbc(), key, chainBlock, 1, clear.data(), padded, out)) {
    std::memset(out, 0, padded);
    length = 0;
    return;
  }
  length = padded;
}

void AesDecryptString(const unsigned char key[32], const unsigned char chainBlock[16], const unsigned char* cipher,
                      int count, unsigned char* out, int& length) {
  if (length > 0) std::memset(out, 0, length);
  // When this is false nothing is decrypted and the output stays zeroed, though length still
  // returns the count.
  const bool whole = count > 0 && count % kAesBlock == 0 && count <= length;
  if (whole && !RunCipher(EVP_aes_256_cbc(), key, chainBlock, 0, cipher, count, out))
    OPENSSL_cleanse(out, count);
  length = count;
}

bool IsDesAvailable() { return DesCipher() != nullptr; }

// The schedule stays in the thread's context until the next call here replaces it.
bool DesSetKey(const unsigned char key[8], int direction) {
  return InitCipher(ThreadDesSchedule().ctx, DesCipher(), key, nullptr, direction == 0 ? 1 : 0);
}

bool DesBlock(const unsigned char in[8], unsigned char out[8]) {
  EVP_CIPHER_CTX* schedule = ThreadDesSchedule().ctx;
  // A context without a cipher means that this thread has not set a key yet.
  if (!DesCipher() || !schedule || !EVP_CIPHER_CTX_get0_cipher(schedule)) return false;
  // The result goes through a local block, so out is written only on success and may be the same
  // memory as in. Without padding each block comes out of the update at once, so no final call is
  // needed and the schedule stays ready for the next one.
  unsigned char block[kDesBlock];
  int written = 0;
  const bool ok = EVP_CipherUpdate(schedule, block, &written, in, kDesBlock) == 1 && written == kDesBlock;
  if (ok) std::memcpy(out, block, kDesBlock);
  OPENSSL_cleanse(block, sizeof block);
  return ok;
}

void EncryptTextAes(const String& key, const String& chainBlock, const String& clear, String& out) {
  out.clear();
  unsigned char k[kAesKeyBytes], iv[kAesBlock];
  DecodeFixed(key, k, kAesKeyBytes);
  DecodeFixed(chainBlock, iv, kAesBlock);
  SecretBytes text;
  ToLatin1(clear, text);
  // The text up to its first zero byte is what the cipher takes.
  SecretBytes narrow(text.size() + 1);
  if (text.size()) std::memcpy(narrow.data(), text.data(), text.size());
  // The padded text takes at most 17 bytes more than the text, so this room is enough for any
  // length, including 0.
  int length = 2 * text.size() + 40;
  std::vector<unsigned char> cipher(length);
  AesEncryptString(k, iv, reinterpret_cast<const char*>(narrow.data()), cipher.data(), length);
  OPENSSL_cleanse(k, sizeof k);
  if (length > 0) out = ToHexText(cipher.data(), length);
}

void DecryptTextAes(const String& key, const String& chainBlock, const String& cipher, String& out) {
  out.clear();
  const std::string hex = ToAscii(cipher);
  if (!IsHexText(hex)) return;
  const int count = static_cast<int>(hex.size() / 2);
  if (count == 0 || count % kAesBlock != 0) return;
  std::vector<unsigned char> bytes(count);
  HexToBytes(hex.c_str(), bytes.data(), count);
  unsigned char k[kAesKeyBytes], iv[kAesBlock];
  DecodeFixed(key, k, kAesKeyBytes);
  DecodeFixed(chainBlock, iv, kAesBlock);
  SecretBytes clear(2 * hex.size() + 40);
  int length = clear.size();
  // If the cipher pass fails the buffer is all zeros. That reads as p = 1 with a terminator before
  // it, passes the checks below and gives an empty text.
  AesDecryptString(k, iv, bytes.data(), count, clear.data(), length);
  OPENSSL_cleanse(k, sizeof k);
  // The text, its terminator, then p bytes of value p - 1 (1 <= p <= 16).
  const int last = clear[count - 1];
  const int p = last + 1;
  // At least one byte must be left for the terminator, so p = 16 is refused in a single block of
  // 16.
  if (p > kAesBlock || p + 1 > count) return;
  for (int i = count - p; i < count; ++i)
    if (clear[i] != last) return;
  // This zero also bounds the strlen below. For a five-character text in one block, p is 10 and
  // the terminator is byte 16 - 10 - 1 = 5.
  if (clear[count - p - 1] != 0) return;
  out = FromLatin1(clear.data(), static_cast<int>(std::strlen(reinterpret_cast<const char*>(clear.data()))));
}

void EncryptTextDes(const String& key, const String& clear, String& out) {
  out.clear();
  unsigned char k[kDesKeyBytes];
  DecodeFixed(key, k, kDesKeyBytes);
  SecretBytes text;
  ToLatin1(clear, text);
  const int n = text.size();
  // A text that already fills its blocks gets a whole block more, so that there is always padding
  // to read back: 5 bytes get p = 3, 8 bytes get p = 8.
  const int p = kDesBlock - n % kDesBlock;
  SecretBytes block(n + p);
  if (n) std::memcpy(block.data(), text.data(), n);
  std::memset(block.data() + n, p, p);
  const bool ok = RunDes(k, 1, block.data(), block.size());
  OPENSSL_cleanse(k, sizeof k);
  if (ok) out = ToHexText(block.data(), block.size());
}

void DecryptTextDes(const String& key, const String& cipher, String& out) {
  out.clear();
  const std::string hex = ToAscii(cipher);
  if (!IsHexText(hex)) return;
  const int n = static_cast<int>(hex.size() / 2);
  if (n == 0 || n % kDesBlock != 0) return;
  std::vector<unsigned char> bytes(n);
  HexToBytes(hex.c_str(), bytes.data(), n);
  unsigned char k[kDesKeyBytes];
  DecodeFixed(key, k, kDesKeyBytes);
  SecretBytes clear(n);
  std::memcpy(clear.data(), bytes.data(), n);
  const bool ok = RunDes(k, 0, clear.data(), n);
  // The key is wiped before the result is tested, so that the early return does not leave it on
  // the stack.
  OPENSSL_cleanse(k, sizeof k);
  if (!ok) return;
  // p bytes of value p end the text (1 <= p <= 8).
  const int p = clear[n - 1];
  if (p < 1 || p > kDesBlock || p > n) return;
  for (int i = n - p; i < n; ++i)
    if (clear[i] != p) return;
  // The length comes from the padding and not from a terminator, so p = 3 in one block leaves 5
  // characters.
  out = FromLatin1(clear.data(), n - p);
}
