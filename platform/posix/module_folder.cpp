// Where the program is: its name, and the working folder it resolves every file against.
#include "platform/application_name.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "platform/services.h"

namespace plat {

std::string ApplicationName() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "Boomvale";
  std::string name(path, static_cast<size_t>(length));
  name = name.substr(name.find_last_of('/') + 1);
  return name.substr(0, name.find('.'));
}

std::string GetCurrentFolder() {
  std::vector<char> buffer(256);
  while (!getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return std::string();
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

}  // namespace plat
