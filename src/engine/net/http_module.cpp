/*
 * Finds the HTTP client's shared library, loads it and looks up its factory function, through
 * which `open` makes connections. A failed load or lookup leaves `open_` null and the reason in
 * `error_`, and `open` then returns null.
 */
#include "engine/net/http_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kModuleName = "libblobfall_http.so";

std::filesystem::path findModule() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path beside = executable.parent_path() / kModuleName;
    if (std::filesystem::is_regular_file(beside, error)) return beside;
  }
  return BLOBFALL_HTTP_MODULE;
}

}  // namespace

HttpModule::HttpModule() {
  const std::filesystem::path path = findModule();
  // RTLD_NOW makes an unresolved symbol fail here, where it can be reported, and not in a later
  // call.
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = "cannot open the HTTP client (" + std::string(why ? why : path.string()) + ")";
    return;
  }
  open_ = reinterpret_cast<OpenHttpConnection>(dlsym(handle_, kOpenHttpConnectionSymbol));
  if (!open_) error_ = "the HTTP client at " + path.string() + " has no entry point";
}

HttpModule::~HttpModule() {
  // The connections' code lives in the library, so they must all be destroyed before this.
  if (handle_) dlclose(handle_);
}

std::unique_ptr<HttpConnection> HttpModule::open(const std::string& host, int port,
                                                 std::chrono::milliseconds timeout) const {
  return std::unique_ptr<HttpConnection>(open_ ? open_(host, port, timeout) : nullptr);
}

}  // namespace engine
