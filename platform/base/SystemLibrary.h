#pragma once
// A library of the system (libcurl, OpenSSL's libcrypto) opened by its soname when a feature first
// needs it, instead of with the program, so a start that never uses the feature neither maps the
// library nor pays for its relocations. The name goes through the system's own library search,
// the same that resolves the libraries the program links. Only its functions are taken, each by
// name; the first thing missing is kept as the reason the library cannot be used.
#include <string>

namespace platform {

class SystemLibrary {
 public:
  // Opens the library (RTLD_NOW | RTLD_LOCAL); Usable() is false when it cannot be opened.
  explicit SystemLibrary(const char* soname);
  // Closes it (dlclose): no function taken from it may be called afterwards.
  ~SystemLibrary();
  SystemLibrary(const SystemLibrary&) = delete;
  SystemLibrary& operator=(const SystemLibrary&) = delete;

  // Sets slot to the function of that name; false, and the library no longer usable, when it is
  // missing (or the library did not open).
  template <typename F>
  bool Take(const char* name, F& slot) {
    slot = reinterpret_cast<F>(Symbol(name));
    return slot != nullptr;
  }
  // Marks the library unusable for a reason found by its caller (an init function that failed).
  void Refuse(const std::string& why);

  bool Usable() const { return handle_ != nullptr && error_.empty(); }
  // Why it is not usable ("libcurl.so.4: cannot open shared object file ..."); empty when it is.
  const std::string& Error() const { return error_; }
  const char* Name() const { return name_; }

 private:
  void* Symbol(const char* name);

  const char* name_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace platform
