// The one export of the saved-login cipher's module: its table of operations.
#include "online/CredentialCipherModule.h"
#include "online/cipher/CredentialRsa.h"

extern "C" __attribute__((visibility("default"))) const CredentialCipherFunctions* CredentialCipherTable() {
  static const CredentialCipherFunctions table{&RsaEncryptCredential, &RsaDecryptCredential, &NewCredentialKeyText};
  return &table;
}
