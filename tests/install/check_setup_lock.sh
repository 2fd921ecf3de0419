#!/usr/bin/env bash
# The set-up's package installation while another apt holds the package
# manager's lock: with stand-ins for apt-get and dpkg-query on the PATH, an
# apt-get that fails twice on the lock is tried again until it goes through,
# every try told to wait for dpkg's lock; a failure of another kind ends the
# set-up at once.
# Usage: check_setup_lock.sh SETUP_SH
set -euo pipefail
setup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "set-up lock check: $*"; cat "$work/calls" 2>/dev/null; exit 1; }

mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'STANDIN'
#!/bin/sh
exit 1
STANDIN
# Fails on the lock LOCKED_TRIES times, then succeeds, or fails otherwise
# when OTHER_FAILURE is set.
cat >"$work/bin/apt-get" <<'STANDIN'
#!/bin/sh
echo "$*" >>"$CALLS"
tries=$(cat "$TRIES" 2>/dev/null || echo 0)
echo $((tries + 1)) >"$TRIES"
if [ -n "${OTHER_FAILURE:-}" ]; then
  echo "E: Unable to locate package nothing" >&2
  exit 100
fi
if [ "$tries" -lt "$LOCKED_TRIES" ]; then
  echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt-get)" >&2
  exit 100
fi
exit 0
STANDIN
chmod +x "$work/bin/dpkg-query" "$work/bin/apt-get"

install_with() {
  rm -f "$work/calls" "$work/tries"
  env PATH="$work/bin:$PATH" CALLS="$work/calls" TRIES="$work/tries" ZAM_APT_LOCK_PAUSE=0 \
    "$@" bash -c 'source "$0" && zam_install_packages' "$setup" >"$work/out" 2>&1
}

install_with LOCKED_TRIES=2 || fail "the set-up failed while the lock was held"
[ "$(grep -c '^-o DPkg::Lock::Timeout=[0-9]* update' "$work/calls")" = 3 ] ||
  fail "update was not tried until the lock was free"
grep -q '^-o DPkg::Lock::Timeout=[0-9]* install -y' "$work/calls" || fail "install does not wait for dpkg's lock"
grep -q "Waiting for the package manager's lock" "$work/out" || fail "the wait is not told"

if install_with LOCKED_TRIES=0 OTHER_FAILURE=1; then fail "another failure did not end the set-up"; fi
[ "$(wc -l <"$work/calls")" = 1 ] || fail "another failure was tried again"
echo "set-up lock check: ok"
