// The cipher of password settings that travel encrypted among a job's key
// values: AES-256 in CBC mode and DES in ECB mode, with keys, chain blocks and
// cipher texts as hexadecimal text. The key and chain block come from the
// server; nothing here holds one of its own.
#pragma once

#include <cstddef>

#include "framework/String.h"

// Without a buffer: half the text's length. With one: the bytes written, 0
// (nothing decoded) when the buffer is smaller than half the text's length.
// A last unpaired character is ignored.
int HexToBytes(const char* text, unsigned char* buffer, int size);
// Without a buffer: twice the count. With one: 0 when it is smaller than twice
// the count, else twice the count, upper-case digits, no terminator.
int BytesToHex(const unsigned char* bytes, int count, char* buffer, int size);

// Each call of the functions below works on a cipher context of its own, so
// any number of threads may run them at once.

// The cipher text of the clear text (converted to ISO 8859-1, characters
// outside it as "?"). Keys and chain blocks shorter than the cipher needs
// are completed with zero bytes. Empty only when the cipher is unavailable.
void EncryptTextAes(const String& key, const String& chainBlock, const String& clear, String& out);
void EncryptTextDes(const String& key, const String& clear, String& out);
// The clear text, or an empty text when the cipher text is not hexadecimal,
// not a whole number of blocks, or its padding does not check out.
void DecryptTextAes(const String& key, const String& chainBlock, const String& cipher, String& out);
void DecryptTextDes(const String& key, const String& cipher, String& out);

// The text and its terminator, padded with p bytes of value p - 1 to a
// multiple of 16 and encrypted. `length` gives the buffer's size (all of it
// is zeroed) and returns the cipher bytes; 0 when the buffer is too small.
void AesEncryptString(const unsigned char key[32], const unsigned char chainBlock[16], const char* text,
                      unsigned char* out, int& length);
// Decrypts `count` bytes when it is a positive multiple of 16 that fits the
// buffer (all of which is zeroed first); `length` returns the count given.
void AesDecryptString(const unsigned char key[32], const unsigned char chainBlock[16], const unsigned char* cipher,
                      int count, unsigned char* out, int& length);

// The calling thread's DES key schedule: direction 0 encrypts, 1 decrypts.
// False when the cipher is unavailable (DesBlock then does nothing).
bool DesSetKey(const unsigned char key[8], int direction);
// One block through the thread's schedule; in and out may be the same.
bool DesBlock(const unsigned char in[8], unsigned char out[8]);
// Whether DES could be loaded (the library's legacy provider).
bool IsDesAvailable();
