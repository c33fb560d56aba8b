/*
 * Tests the password ciphers at three levels: the hex helpers, the functions on raw bytes and
 * blocks, and the text functions, which take key, chain block and cipher text as hex. Expected
 * results come from a published DES vector, from the system's openssl command and from round
 * trips. The block functions take no key of their own: DesSetKey stores a schedule for the calling
 * thread, and DesBlock uses it, so the key must be set first on the same thread.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "quillset/Qvcc/ZQClasses/ZQPasswordCipher.h"
#include "tests/support/TestEnv.h"

namespace {

// Two hex digits make a byte: the AES key has 32 bytes, the chain block 16 and the DES key 8.
const char* kAesKey = "00067880F5E256C7C47EEF1BB4E86325E82DCEBCDFAD870F21490F3DAED05397";
const char* kAesIv = "F0E1D2C3B4A5968778695A4B3C2D1E0F";
const char* kDesKey = "133457799BBCDFF1";

std::string HexOf(const std::string& bytes) {
  // BytesToHex writes two digits per byte and no terminator, so twice the byte count is exactly
  // enough room.
  std::string hex(bytes.size() * 2, '\0');
  BytesToHex(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), &hex[0],
             static_cast<int>(hex.size()));
  return hex;
}

// Runs the system's `openssl enc` over the bytes and gives its output in hex.
std::string OpensslEnc(const std::string& args, const std::string& input) {
  qvtest::TempDir dir;
  const std::string in = dir.Utf8() + "/in.bin", out = dir.Utf8() + "/out.bin";
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
  // function that returns a string.
  EXPECT_TRUE(qvtest::WriteFile(in, input));
  // The paths are quoted for the shell, while args goes in bare so that the shell splits it into
  // separate options.
  const std::string command = "openssl enc " + args + " -in '" + in + "' -out '" + out + "' 2>/dev/null";
  // This text can never equal a hex string, so a missing openssl or a refused option shows up as a
  // failed comparison in the caller.
  if (std::system(command.c_str()) != 0) return "(openssl failed)";
  return HexOf(qvtest::ReadFile(out));
}

std::string Std(const String& s) { return s.ToStdString(); }

}  // namespace

TEST(HexText, DecodesPairsAndRefusesSmallBuffers) {
  unsigned char b[4] = {0, 0, 0, 0};
  EXPECT_EQ(HexToBytes("a1B2c", nullptr, 0), 2);  // size query: half the length
  EXPECT_EQ(HexToBytes("a1B2c", b, 4), 2);        // the unpaired "c" is ignored
  EXPECT_EQ(b[0], 0xA1);
  EXPECT_EQ(b[1], 0xB2);
  EXPECT_EQ(b[2], 0);
  // Four bytes do not fit in three, so the answer is 0 and the buffer keeps its earlier content.
  EXPECT_EQ(HexToBytes("00112233", b, 3), 0);
  EXPECT_EQ(b[0], 0xA1);  // nothing decoded

  char out[6] = {'x', 'x', 'x', 'x', 'x', 'x'};
  const unsigned char bytes[] = {0x0F, 0xA0, 0x5C};
  EXPECT_EQ(BytesToHex(bytes, 3, nullptr, 0), 6);
  EXPECT_EQ(BytesToHex(bytes, 3, out, 5), 0);
  EXPECT_EQ(out[0], 'x');
  // Six characters are enough for three bytes, as no terminator is added. With five, the call
  // above wrote nothing at all.
  EXPECT_EQ(BytesToHex(bytes, 3, out, 6), 6);
  EXPECT_EQ(std::string(out, 6), "0FA05C");
}

TEST(PasswordCipher, DesBlockMatchesPublishedVector) {
  ASSERT_TRUE(IsDesAvailable());
  const unsigned char key[8] = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
  unsigned char block[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  // The second argument picks the direction: 0 encrypts, 1 decrypts. Without the second DesSetKey
  // below, the block would be encrypted again instead of restored.
  ASSERT_TRUE(DesSetKey(key, 0));
  // Input and output are the same buffer, so this also checks that a block can be worked on in
  // place.
  ASSERT_TRUE(DesBlock(block, block));
  char hex[16];
  BytesToHex(block, 8, hex, 16);
  // The digits have no terminator, so the length has to be given.
  EXPECT_EQ(std::string(hex, 16), "85E813540F0AB405");
  ASSERT_TRUE(DesSetKey(key, 1));
  ASSERT_TRUE(DesBlock(block, block));
  BytesToHex(block, 8, hex, 16);
  EXPECT_EQ(std::string(hex, 16), "0123456789ABCDEF");
}

// Both ciphers agree with the system's openssl command on the same key, chain
// block and padded text; the lengths follow the padding rules.
TEST(PasswordCipher, KnownAnswersAgreeWithOpensslCommand) {
  struct Case {
    std::string clear;
    // AES pads the text plus its terminator to 16 bytes, DES pads the text alone to 8. Fifteen
    // characters and a terminator fill a block, which adds a whole further one: 32 bytes, 64
    // digits. For DES the same fifteen need 16 bytes, 32 digits.
    size_t aesDigits, desDigits;
  } cases[] = {
      {"", 32, 16}, {"secret", 32, 16}, {"12345678", 32, 32}, {std::string(15, 'p'), 64, 32},
      {"P\xE4ss w\xF6rd,\"<&>", 32, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clear);
    // Converts as Latin-1 with an explicit size, so each byte of the case becomes one character.
    const String clear(c.clear.data(), wxConvISO8859_1, c.clear.size());
    String aes, des;
    EncryptTextAes(kAesKey, kAesIv, clear, aes);
    EncryptTextDes(kDesKey, clear, des);
    EXPECT_EQ(aes.length(), c.aesDigits);
    EXPECT_EQ(des.length(), c.desDigits);

    // The text, its terminator, then p bytes of value p - 1.
    const size_t p = 16 - (c.clear.size() + 1) % 16;
    // For "secret" p is 16 - 7 = 9, so nine bytes of value 8 follow the terminator. For fifteen
    // characters p is 16 and a full block of value 15 is added.
    const std::string padded = c.clear + '\0' + std::string(p, static_cast<char>(p - 1));
    // The text is already padded, and openssl's own padding would use the value p instead of p -
    // 1, hence -nopad.
    EXPECT_EQ(Std(aes), OpensslEnc(std::string("-aes-256-cbc -nopad -K ") + kAesKey + " -iv " + kAesIv, padded));
    // DES takes the plain text, as openssl's usual padding applies here. Single DES sits in
    // OpenSSL 3's legacy provider; naming that one stops the default from loading by itself, so
    // both are named.
    EXPECT_EQ(Std(des), OpensslEnc(std::string("-des-ecb -provider legacy -provider default -K ") + kDesKey, c.clear));

    String back;
    DecryptTextAes(kAesKey, kAesIv, aes, back);
    EXPECT_EQ(back, clear);
    DecryptTextDes(kDesKey, des, back);
    EXPECT_EQ(back, clear);
  }
}

TEST(PasswordCipher, EmptyAesTextIsOneBlockOfTerminatorAndFourteens) {
  const unsigned char key[32] = {0}, iv[16] = {0};
  unsigned char out[64];
  // The length goes in as the room in the buffer and comes back as the number of bytes written.
  int length = sizeof out;
  AesEncryptString(key, iv, "", out, length);
  EXPECT_EQ(length, 16);
  unsigned char clear[64];
  int size = sizeof clear;
  AesDecryptString(key, iv, out, length, clear, size);
  EXPECT_EQ(size, 16);
  EXPECT_EQ(clear[0], 0);
  // The terminator takes one byte, leaving p = 15 bytes of value 14.
  for (int i = 1; i < 16; ++i) EXPECT_EQ(clear[i], 14) << i;

  // "abc" needs a full block of 16 bytes, twice the room offered.
  int small = 8;  // a buffer too small for the padded text gives nothing
  AesEncryptString(key, iv, "abc", out, small);
  EXPECT_EQ(small, 0);
}

TEST(PasswordCipher, LowerCaseHexDecodesToTheSameBytes) {
  String upper, lower, back;
  EncryptTextAes(kAesKey, kAesIv, L"abc", upper);
  EncryptTextAes(String(kAesKey).Lower(), String(kAesIv).Lower(), L"abc", lower);
  EXPECT_EQ(upper, lower);
  // Cipher text is written in upper case, whatever the case of the key.
  EXPECT_EQ(upper, upper.Upper());
  DecryptTextAes(String(kAesKey).Lower(), String(kAesIv).Lower(), upper.Lower(), back);
  EXPECT_EQ(back, L"abc");
  // The lambda runs on the spot and supplies the DES cipher text in lower case.
  DecryptTextDes(String(kDesKey).Lower(), [] {
    String s;
    EncryptTextDes(kDesKey, L"xyz", s);
    return s.Lower();
  }(), back);
  EXPECT_EQ(back, L"xyz");
}

// A cipher text that cannot be the cipher's output gives an empty text and
// never reads past the data.
TEST(PasswordCipher, BadCipherTextsGiveEmptyText) {
  String aes, des;
  EncryptTextAes(kAesKey, kAesIv, L"secret", aes);
  EncryptTextDes(kDesKey, L"secret", des);
  const String otherAes = L"FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF";
  const String otherDes = L"FFFFFFFFFFFFFFFF";
  // In the "not hex" row the last two digits are replaced, so the length stays right and only the
  // characters can give it away. "Half block" cuts AES to 8 bytes and DES to 4.
  struct Case {
    const char* name;
    String aesCipher, aesKey, desCipher, desKey;
  } cases[] = {
      {"empty", L"", kAesKey, L"", kDesKey},
      {"half block", aes.Left(16), kAesKey, des.Left(8), kDesKey},
      {"not hex", aes.Left(30) + L"ZZ", kAesKey, des.Left(14) + L"G0", kDesKey},
      {"wrong key", aes, otherAes, des, otherDes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old content proves that a failed decryption clears the output rather than leaving it
    // alone.
    String out = L"stale";
    DecryptTextAes(c.aesKey, kAesIv, c.aesCipher, out);
    EXPECT_EQ(out, L"");
    out = L"stale";
    DecryptTextDes(c.desKey, c.desCipher, out);
    EXPECT_EQ(out, L"");
  }
}

TEST(PasswordCipher, ShortKeysAreCompletedWithZeros) {
  String a, b;
  // Four digits give two key bytes; the other six count as zero.
  EncryptTextDes(L"1334", L"pw", a);
  EncryptTextDes(L"1334000000000000", L"pw", b);
  EXPECT_EQ(a, b);
  EncryptTextAes(L"01", L"", L"pw", a);
  EncryptTextAes(String(L"01") + String(62, L'0'), String(32, L'0'), L"pw", b);
  EXPECT_EQ(a, b);
  // Two failed calls could also leave equal, empty texts, so this makes sure something was
  // encrypted.
  EXPECT_FALSE(a.empty());
}

TEST(PasswordCipher, CharactersOutsideLatin1BecomeQuestionMarks) {
  String a, back;
  // The euro sign is replaced before encryption, so decrypting cannot bring it back.
  EncryptTextDes(kDesKey, L"a\u20ACb", a);
  DecryptTextDes(kDesKey, a, back);
  EXPECT_EQ(back, L"a?b");
}

// Threads that encrypt and decrypt at once, each with keys of its own, get
// the answers a single thread gets: no two of them share a cipher context.
TEST(PasswordCipher, ThreadsEachGetTheirOwnAnswers) {
  ASSERT_TRUE(IsDesAvailable());
  const int kThreads = 8, kRounds = 200;
  struct Expected {
    String desKey, aesKey, clear, des, aes;
  };
  // Filled on this thread before the others start; from then on it is only read, so it needs no
  // lock.
  std::vector<Expected> expected(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    Expected& e = expected[t];
    e.desKey = String::Format(L"%016X", 0x1111111111111111u * static_cast<unsigned>(t + 1));
    // The first 31 bytes stay the same and the last one becomes the thread's number.
    e.aesKey = String(kAesKey).Mid(0, 62) + String::Format(L"%02X", t);
    e.clear = String::Format(L"password of thread %d", t);
    EncryptTextDes(e.desKey, e.clear, e.des);
    EncryptTextAes(e.aesKey, kAesIv, e.clear, e.aes);
  }
  // Each thread adds to its own element and the vector never grows, so no lock is needed. The
  // counts are checked on the main thread after the joins.
  std::vector<int> wrong(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is copied because the loop goes on changing it. The rest is taken by reference and
    // outlives the threads, which are joined below.
    threads.emplace_back([&, t] {
      const Expected& e = expected[t];
      const unsigned char key[8] = {static_cast<unsigned char>(t), 1, 2, 3, 4, 5, 6, 7};
      for (int i = 0; i < kRounds; ++i) {
        String des, aes, back;
        EncryptTextDes(e.desKey, e.clear, des);
        EncryptTextAes(e.aesKey, kAesIv, e.clear, aes);
        wrong[t] += des != e.des;
        wrong[t] += aes != e.aes;
        DecryptTextDes(e.desKey, e.des, back);
        wrong[t] += back != e.clear;
        DecryptTextAes(e.aesKey, kAesIv, e.aes, back);
        wrong[t] += back != e.clear;
        // The block functions keep a schedule per thread.
        unsigned char block[8] = {1, 2, 3, 4, 5, 6, 7, static_cast<unsigned char>(i)};
        // Kept aside because the block is encrypted and decrypted in place; the last byte differs
        // in each round.
        const unsigned char original = block[7];
        // The schedule serves one direction at a time, so the key is set again before each step. A
        // failed DesSetKey skips DesBlock and counts as one error.
        wrong[t] += !DesSetKey(key, 0) || !DesBlock(block, block);
        wrong[t] += !DesSetKey(key, 1) || !DesBlock(block, block);
        wrong[t] += block[0] != 1 || block[7] != original;
      }
    });
  }
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}
