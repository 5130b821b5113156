# Installs Debian packages for the scripts that need them; sourced, so that `apt-get update` runs
# at most once a script, and only when something is missing.
# Usage: source scripts/apt.sh; install_missing PACKAGE...
# Only the missing packages are installed. An install that holds the package system's lock (an
# unattended upgrade, a second build) is waited for, up to 15 minutes, instead of failing at once.

apt_updated=""
install_missing() {
  local missing=() p sudo=""
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  # Through env: sudo would drop an exported variable.
  local apt_get=($sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 -q)
  if [ -z "$apt_updated" ]; then
    "${apt_get[@]}" update
    apt_updated=1
  fi
  "${apt_get[@]}" install -y --no-install-recommends "${missing[@]}"
}
