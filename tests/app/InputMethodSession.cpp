#include "InputMethodSession.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "ProgramRun.h"
#include "desktop/XvfbSession.h"

extern char** environ;

namespace apptest {

namespace fs = std::filesystem;

namespace {

// Bounds of the start on a loaded machine; the input methods come up in a second or two.
constexpr int kStartMs = 60000;
// Loading a pinyin dictionary on the first key takes seconds under load.
constexpr int kWarmUpMs = 60000;
constexpr guint32 kKeyA = 'a';

bool Installed(const std::string& program) {
  for (const char* folder : {"/usr/bin/", "/usr/local/bin/"})
    if (access((folder + program).c_str(), X_OK) == 0) return true;
  return false;
}

template <typename Test>
bool WaitFor(Test test, int timeoutMs) {
  for (int waited = 0;; waited += 50) {
    if (test()) return true;
    if (waited >= timeoutMs) return false;
    usleep(50000);
  }
}

// A D-Bus connection to an address; null when it cannot be made now.
GDBusConnection* Connect(const std::string& address) {
  GError* error = nullptr;
  GDBusConnection* c = g_dbus_connection_new_for_address_sync(
      address.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  if (error) g_error_free(error);
  return c;
}

// A method call; its reply (null on an error, whose text goes to *failure).
GVariant* Call(GDBusConnection* c, const char* service, const char* path, const char* interface, const char* method,
               GVariant* args, const char* replyType, int timeoutMs, std::string* failure) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(c, service, path, interface, method, args,
                                                replyType ? G_VARIANT_TYPE(replyType) : nullptr,
                                                G_DBUS_CALL_FLAGS_NO_AUTO_START, timeoutMs, nullptr, &error);
  if (error) {
    if (failure) *failure = std::string(method) + ": " + error->message;
    g_error_free(error);
  }
  return reply;
}

bool Owned(GDBusConnection* bus, const char* name) {
  GVariant* reply = Call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                         g_variant_new("(s)", name), "(b)", 2000, nullptr);
  if (!reply) return false;
  gboolean owned = FALSE;
  g_variant_get(reply, "(b)", &owned);
  g_variant_unref(reply);
  return owned;
}

}  // namespace

InputMethodSession::InputMethodSession(Kind kind, const std::string& display) : kind_(kind) {
  // A folder of its own with a short name: socket paths are short (108 bytes).
  char folder[] = "/tmp/almanac-im-XXXXXX";
  if (mkdtemp(folder) != nullptr) folder_ = folder;
  // SDL2 finds IBus by the address file the daemon writes under the configuration folder, the
  // program's: the input method shares it (SDL2 2.26 takes IBUS_ADDRESS for a file name).
  const char* programConfig = std::getenv("XDG_CONFIG_HOME");
  const fs::path config = kind == Kind::kIBus && programConfig ? fs::path(programConfig) : folder_ / "config";
  for (const char* sub : {"home", "config", "data", "cache"}) fs::create_directories(folder_ / sub);
  busAddress_ = "unix:path=" + (folder_ / "bus").string();
  ibusAddress_ = "unix:path=" + (folder_ / "ibus").string();
  for (char** e = environ; *e; ++e) env_.emplace_back(*e);
  std::vector<std::string> own = {"DISPLAY=" + display,
                                  "HOME=" + (folder_ / "home").string(),
                                  "XDG_CONFIG_HOME=" + config.string(),
                                  "XDG_DATA_HOME=" + (folder_ / "data").string(),
                                  "XDG_CACHE_HOME=" + (folder_ / "cache").string(),
                                  "XDG_RUNTIME_DIR=" + folder_.string(),  // made 0700 by mkdtemp
                                  "DBUS_SESSION_BUS_ADDRESS=" + busAddress_};
  SetEnvironmentEntries(env_, own);
  ready_ = StartBus() && (kind_ == Kind::kFcitx5 ? StartFcitx5() : StartIBus());
}

InputMethodSession::~InputMethodSession() {
  for (auto it = pids_.rbegin(); it != pids_.rend(); ++it) desktoptest::XvfbSession::EndProgram(*it);
  // Its log beside the test's pictures.
  std::error_code ignored;
  const fs::path log = folder_ / (kind_ == Kind::kFcitx5 ? "fcitx5.log" : "ibus.log");
  fs::copy_file(log, fs::path(ALMANAC_TEST_ARTIFACTS) / "app" / (std::string("input-method-") + Name(kind_) + ".log"),
                fs::copy_options::overwrite_existing, ignored);
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

std::string InputMethodSession::MissingPrograms(Kind kind) {
  std::string missing;
  const std::vector<std::string> programs =
      kind == Kind::kFcitx5 ? std::vector<std::string>{"dbus-daemon", "fcitx5"}
                            : std::vector<std::string>{"dbus-daemon", "ibus-daemon"};
  for (const std::string& p : programs)
    if (!Installed(p)) missing += (missing.empty() ? "" : " ") + p;
  // The pinyin of each: fcitx5-chinese-addons and ibus-libpinyin.
  const char* pinyin = kind == Kind::kFcitx5 ? "/usr/share/fcitx5/addon/pinyin.conf"
                                              : "/usr/share/ibus/component/libpinyin.xml";
  if (access(pinyin, R_OK) != 0) missing += std::string(missing.empty() ? "" : " ") + pinyin;
  return missing;
}

std::vector<std::string> InputMethodSession::ProgramEnvironment() const {
  std::vector<std::string> out = {"DBUS_SESSION_BUS_ADDRESS=" + busAddress_};
  if (kind_ == Kind::kFcitx5) {
    out.emplace_back("XMODIFIERS=@im=fcitx");
  } else {
    out.emplace_back("XMODIFIERS=@im=ibus");
  }
  return out;
}

void InputMethodSession::WaitIdle() const {
  usleep(1500000);  // the moment after which fcitx5 starts that work
  GDBusConnection* c = Connect(kind_ == Kind::kFcitx5 ? busAddress_ : ibusAddress_);
  if (!c) return;
  const char* service = kind_ == Kind::kFcitx5 ? "org.fcitx.Fcitx5" : "org.freedesktop.IBus";
  const char* path = kind_ == Kind::kFcitx5 ? "/controller" : "/org/freedesktop/IBus";
  GVariant* reply = Call(c, service, path, "org.freedesktop.DBus.Peer", "Ping", nullptr, nullptr, 10000, nullptr);
  if (reply) g_variant_unref(reply);
  g_object_unref(c);
}

pid_t InputMethodSession::Spawn(const std::vector<std::string>& argv, const fs::path& log) const {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& e : env_) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), envp.data()) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  // SDL2 waits 300 ms for the input method's answer to a key, then takes the key as plain typing
  // while the input method composes it too. On a desktop the input method answers at once; on a
  // test machine busy with builds it is put ahead of them where the test may (as root).
  if (pid != 0) setpriority(PRIO_PROCESS, static_cast<id_t>(pid), -10);
  return pid;
}

bool InputMethodSession::StartBus() {
  const pid_t bus = Spawn({"dbus-daemon", "--session", "--nofork", "--nosyslog", "--address=" + busAddress_},
                          folder_ / "bus.log");
  if (bus == 0) {
    error_ = "dbus-daemon did not start";
    return false;
  }
  pids_.push_back(bus);
  GDBusConnection* c = nullptr;
  WaitFor([&] { return (c = Connect(busAddress_)) != nullptr; }, kStartMs);
  if (!c) {
    error_ = "the session bus did not come up";
    return false;
  }
  g_object_unref(c);
  return true;
}

bool InputMethodSession::StartFcitx5() {
  // Pinyin in the one group, after the keyboard, and on from the start in every field, as a
  // Chinese user sets it up.
  fs::create_directories(folder_ / "config" / "fcitx5");
  std::ofstream(folder_ / "config" / "fcitx5" / "profile")
      << "[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=pinyin\n\n"
         "[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n[Groups/0/Items/1]\nName=pinyin\nLayout=\n\n"
         "[GroupOrder]\n0=Default\n";
  std::ofstream(folder_ / "config" / "fcitx5" / "config") << "[Behavior]\nActiveByDefault=True\nShareInputState=No\n";
  // Without what the test has no use for and that makes each key slower on a loaded machine: the
  // candidate window's drawing, the cloud lookups (no network), the desktop's other front ends.
  const pid_t im = Spawn({"fcitx5", "-D", "--verbose=key_trace=5",
                          "--disable=classicui,kimpanel,cloudpinyin,notificationitem,notifications,clipboard,"
                          "wayland,waylandim,xim,fcitx4frontend,ibusfrontend"},
                         folder_ / "fcitx5.log");
  if (im == 0) {
    error_ = "fcitx5 did not start";
    return false;
  }
  pids_.push_back(im);
  GDBusConnection* bus = Connect(busAddress_);
  if (!bus) {
    error_ = "no session bus";
    return false;
  }
  // Its front end that SDL2 speaks to, then a key through a context of its own: the pinyin loads.
  bool ok = WaitFor([&] { return Owned(bus, "org.freedesktop.portal.Fcitx"); }, kStartMs);
  if (!ok) error_ = "fcitx5 took no name on the bus";
  GVariant* reply = nullptr;
  if (ok) {
    GVariantBuilder info;
    g_variant_builder_init(&info, G_VARIANT_TYPE("a(ss)"));
    g_variant_builder_add(&info, "(ss)", "program", "warm-up");
    reply = Call(bus, "org.freedesktop.portal.Fcitx", "/org/freedesktop/portal/inputmethod",
                 "org.fcitx.Fcitx.InputMethod1", "CreateInputContext", g_variant_new("(a(ss))", &info), "(oay)",
                 kStartMs, &error_);
    ok = reply != nullptr;
  }
  if (ok) {
    const gchar* path = nullptr;
    g_variant_get(reply, "(&o@ay)", &path, nullptr);
    const std::string context = path;
    g_variant_unref(reply);
    const char* ic = "org.fcitx.Fcitx.InputContext1";
    auto call = [&](const char* method, GVariant* args, const char* type, int timeoutMs) {
      GVariant* r = Call(bus, "org.freedesktop.portal.Fcitx", context.c_str(), ic, method, args, type, timeoutMs, &error_);
      if (r) g_variant_unref(r);
      return r != nullptr;
    };
    ok = call("FocusIn", nullptr, nullptr, kStartMs) &&
         call("ProcessKeyEvent", g_variant_new("(uuubu)", kKeyA, 0u, 0u, FALSE, 0u), "(b)", kWarmUpMs) &&
         call("Reset", nullptr, nullptr, kStartMs) && call("DestroyIC", nullptr, nullptr, kStartMs);
  }
  g_object_unref(bus);
  return ok;
}

bool InputMethodSession::StartIBus() {
  const pid_t im = Spawn({"ibus-daemon", "--panel=disable", "--emoji-extension=disable",
                          "--config=/usr/libexec/ibus-memconf", "--address=" + ibusAddress_},
                         folder_ / "ibus.log");
  if (im == 0) {
    error_ = "ibus-daemon did not start";
    return false;
  }
  pids_.push_back(im);
  GDBusConnection* ibus = nullptr;
  WaitFor([&] { return (ibus = Connect(ibusAddress_)) != nullptr; }, kStartMs);
  if (!ibus) {
    error_ = "ibus-daemon did not listen";
    return false;
  }
  // A context of its own with the pinyin engine, and a key through it: the engine starts and loads.
  GVariant* reply = Call(ibus, "org.freedesktop.IBus", "/org/freedesktop/IBus", "org.freedesktop.IBus",
                         "CreateInputContext", g_variant_new("(s)", "warm-up"), "(o)", kStartMs, &error_);
  bool ok = reply != nullptr;
  if (ok) {
    const gchar* path = nullptr;
    g_variant_get(reply, "(&o)", &path);
    const std::string context = path;
    g_variant_unref(reply);
    auto call = [&](const char* iface, const char* method, GVariant* args, const char* type, int timeoutMs) {
      GVariant* r = Call(ibus, "org.freedesktop.IBus", context.c_str(), iface, method, args, type, timeoutMs, &error_);
      if (r) g_variant_unref(r);
      return r != nullptr;
    };
    const char* ic = "org.freedesktop.IBus.InputContext";
    // The composition and the focus, as SDL2 asks.
    ok = call(ic, "SetCapabilities", g_variant_new("(u)", 0x9u), nullptr, kStartMs) &&
         call(ic, "FocusIn", nullptr, nullptr, kStartMs);
    if (ok) {
      GVariant* r = Call(ibus, "org.freedesktop.IBus", "/org/freedesktop/IBus", "org.freedesktop.IBus",
                         "SetGlobalEngine", g_variant_new("(s)", "libpinyin"), nullptr, kWarmUpMs, &error_);
      ok = r != nullptr;
      if (r) g_variant_unref(r);
    }
    ok = ok && call(ic, "ProcessKeyEvent", g_variant_new("(uuu)", kKeyA, 0u, 0u), "(b)", kWarmUpMs) &&
         call(ic, "Reset", nullptr, nullptr, kStartMs) &&
         call("org.freedesktop.IBus.Service", "Destroy", nullptr, nullptr, kStartMs);
  }
  g_object_unref(ibus);
  return ok;
}

}  // namespace apptest
