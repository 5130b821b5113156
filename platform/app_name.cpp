/*
 * Names the program after the file that /proc/self/exe links to.
 */
#include <unistd.h>

#include <climits>

#include "platform/gl_window.h"

namespace plat {

std::string ApplicationName() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "Boomvale";
  std::string name(path, static_cast<size_t>(length));
  // With no slash, npos + 1 wraps to 0 and the whole path is kept.
  name = name.substr(name.find_last_of('/') + 1);
  return name.substr(0, name.find('.'));
}

}  // namespace plat
