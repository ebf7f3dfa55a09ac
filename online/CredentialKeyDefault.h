#pragma once
// The key pair new installations store their saved logins with (decimal texts).
extern const char kDefaultCredentialModulus[];
extern const char kDefaultCredentialPrivateExponent[];
extern const char kDefaultCredentialPublicExponent[];
