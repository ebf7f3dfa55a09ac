#pragma once
// The saved-login cipher's module, libCredentialCipher.so in the program folder, loaded when a
// saved login is first read or written or a user's key is first made, instead of with the program:
// loading its crypto library (crypto++) was about a fifth of the dynamic loader's work at each
// start, and most starts read no saved login. The module is loaded by its path from the folder of
// the program's own libraries (the program folder); a module that is missing or lacks its table is
// told on standard error once, and then nothing encrypts or decrypts. Like every library the
// program loads by itself, the module is loaded only when no one but root and the user can change
// it or a folder above it (platform/base/FileTrust.h).
#include <filesystem>
#include <string>

// The module's operations (online/cipher/CredentialRsa.h says what each does).
struct CredentialCipherFunctions {
  std::string (*encrypt)(const unsigned char* record, const std::string& n, const std::string& e);
  std::string (*decrypt)(const std::string& text, const std::string& n, const std::string& e, const std::string& d);
  std::string (*newKeyText)();
};

// The name of the module's one export, a function answering its table.
inline constexpr const char* kCredentialCipherTableSymbol = "CredentialCipherTable";
inline constexpr const char* kCredentialCipherModuleName = "libCredentialCipher.so";

// The module loaded from a folder: its table, or null and why. The program's load (below) is
// this, once, from the folder of its own libraries.
struct CredentialCipherLoad {
  const CredentialCipherFunctions* table = nullptr;
  std::string error;
};
CredentialCipherLoad LoadCredentialCipherModule(const std::filesystem::path& folder);

// The module's table, the module loaded by the first call; null when it could not be had.
const CredentialCipherFunctions* CredentialCipherModule();
// Why CredentialCipherModule() is null; empty when it is not.
std::string CredentialCipherModuleError();
