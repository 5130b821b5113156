# Packages are installed in one place, scripts/apt.sh: only the missing ones, `apt-get update` at
# most once a script and only when something is missing, and every apt-get waiting for another
# install's lock. Stand-ins for dpkg-query and apt-get record the calls; nothing is installed.
# Usage: apt_install_test.sh SOURCE_DIR
source "$(dirname "$0")/script_test.sh"
source_dir="$1"

bin="$scratch/bin"
mkdir -p "$bin"
# Installed: cmake only.
cat >"$bin/dpkg-query" <<'EOS'
#!/bin/sh
for p; do :; done
[ "$p" = cmake ] && printf 'install ok installed'
exit 0
EOS
printf '#!/bin/sh\necho "apt-get $*" >>"%s/calls"\n' "$scratch" >"$bin/apt-get"
printf '#!/bin/sh\nexec "$@"\n' >"$bin/sudo"
printf '#!/bin/sh\necho 14.0.6\n' >"$bin/clang"
chmod +x "$bin"/*
lock="-o DPkg::Lock::Timeout=900"

# Two calls in one script: one update, each install of only what is missing.
PATH="$bin:$PATH" bash -c "source '$source_dir/scripts/apt.sh'; install_missing cmake ninja-build;
  install_missing cmake; install_missing wine" >/dev/null
expected="apt-get $lock -q update
apt-get $lock -q install -y --no-install-recommends ninja-build
apt-get $lock -q install -y --no-install-recommends wine"
[ "$(cat "$scratch/calls")" = "$expected" ] || fail "two calls made: $(cat "$scratch/calls")"
rm "$scratch/calls"

# scripts/deps.sh installs through it.
PATH="$bin:$PATH" bash "$source_dir/scripts/deps.sh" --test >/dev/null
grep -q "^apt-get $lock -q install -y --no-install-recommends build-essential" "$scratch/calls" &&
  grep -q "install -y --no-install-recommends libclang-rt-14-dev$" "$scratch/calls" &&
  [ "$(grep -c update "$scratch/calls")" = 1 ] || fail "deps.sh called: $(cat "$scratch/calls")"
grep -v -- "$lock" "$scratch/calls" && fail "an apt-get call of deps.sh sets no lock timeout"

# No other script installs a package by itself.
others="$(grep -l 'apt-get.* install' "$source_dir"/scripts/*.sh | grep -v '/apt.sh$' || true)"
[ -z "$others" ] || fail "installing packages outside scripts/apt.sh: $others"

finish "apt: one helper installs the missing packages, waiting for the lock"
